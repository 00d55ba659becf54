/*
 * Checks the start-up splash, the frame around the focused widget and the status clock on real
 * widgets. The splash is tested on its own through isShowing() and remainingMs(), and once as part
 * of the main window's start-up. The frame tests share a small window and wait until it is active,
 * since keyboard focus depends on that. Where exact clock values are compared, a function passed
 * to the clock supplies the time, which makes both the text and the delay to the next tick
 * predictable.
 */
#include "ui/FocusFrame.h"
#include "ui/ProgramInfo.h"
#include "ui/SplashScreen.h"
#include "ui/StatusClock.h"
#include "ui/fMain.h"
#include "ui/fPick.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quorvel::ui::FocusFrame;
using quorvel::ui::ProgramInfo;
using quorvel::ui::SplashScreen;
using quorvel::ui::StatusClock;

namespace {

/// A window with a ribbon-like strip holding a button, and two fields.
struct FramedWindow {
    // Comes first because the other members need it as their ancestor while they are initialised;
    // as the root of the tree it also deletes them.
    QWidget window;
    QWidget* ribbon = new QWidget(&window);
    QPushButton* ribbonButton = new QPushButton(QStringLiteral("New"), ribbon);
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);

    // The layout sets the three widgets side by side, so a frame around one field does not have to
    // cover the other.
    FramedWindow()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(ribbon);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(400, 80);
    }
};

}  // namespace

class TestSplashAndFrame : public QObject {
    Q_OBJECT

private slots:
    void splashIsBorderlessTopMostCard();
    void splashShowsProgramInfoAsText();
    void splashShowsCentred();
    void splashCornersAreOpaqueCardColour_data();
    void splashCornersAreOpaqueCardColour();
    void splashStepsAsideForModalDialogsOnly_data();
    void splashStepsAsideForModalDialogsOnly();
    void pickerAtStartUpIsNotBehindTheSplash();
    void secondShowWhileShowingDoesNotRestartLifetime();
    void splashClosesByItself();
    void clickOnSplashDoesNothing();

    void frameFollowsFocus();
    void frameSkipsExcludedAncestor();
    void frameFollowsMovedWidget();

    void clockShowsTwentyFourHourTime_data();
    void clockShowsTwentyFourHourTime();
    void clockRenewsAtNextSecond();
    void clockReadsSystemTime();
};

void TestSplashAndFrame::splashIsBorderlessTopMostCard()
{
    SplashScreen splash;
    QCOMPARE(splash.size(), QSize(250, 160));
    QCOMPARE(splash.objectName(), QStringLiteral("MySplash"));
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    // Opaque: per-pixel translucency shows black where no compositor runs.
    QVERIFY(!splash.testAttribute(Qt::WA_TranslucentBackground));
}

void TestSplashAndFrame::splashCornersAreOpaqueCardColour_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("top left") << QPoint(0, 0);
    // The last pixel is the size minus one: for a width of 250 the right-hand column is x = 249.
    QTest::newRow("top right") << QPoint(SplashScreen::kWidth - 1, 0);
    QTest::newRow("bottom left") << QPoint(0, SplashScreen::kHeight - 1);
    QTest::newRow("bottom right") << QPoint(SplashScreen::kWidth - 1, SplashScreen::kHeight - 1);
}

void TestSplashAndFrame::splashCornersAreOpaqueCardColour()
{
    QFETCH(QPoint, corner);
    SplashScreen splash;
    // grab() renders the widget without showing it, so the test needs no wait for the screen.
    const QImage shown = splash.grab().toImage();
    // The corner pixel and the one diagonally inside it: the border and the card.
    for (const QPoint at : {corner, corner + QPoint(corner.x() ? -2 : 2, corner.y() ? -2 : 2)}) {
        // Scales widget coordinates to image pixels: at a ratio of 2, (249, 0) is read at (498,
        // 0). The second point for that corner is (247, 2), two pixels inwards on both axes.
        const QColor pixel = shown.pixelColor(at * shown.devicePixelRatio());
        // The lightness limit rules out black, and more blue than red ties the pixel to the tint
        // of the card.
        QVERIFY2(pixel.alpha() == 255 && pixel.lightness() > 100 && pixel.blue() > pixel.red(),
                 qPrintable(pixel.name(QColor::HexArgb)));
    }
}

void TestSplashAndFrame::splashStepsAsideForModalDialogsOnly_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal dialog: splash hides for good") << true;
    QTest::newRow("ordinary window: splash stays") << false;
}

void TestSplashAndFrame::splashStepsAsideForModalDialogsOnly()
{
    QFETCH(bool, modal);
    SplashScreen splash;
    splash.showSplash();
    QDialog dialog;
    dialog.setModal(modal);
    dialog.show();
    // No wait precedes these checks, so the splash has to react while show() runs. With a modal
    // dialog both sides are false: the splash is hidden and has no time left to run.
    QCOMPARE(splash.isShowing(), !modal);
    QCOMPARE(splash.remainingMs() > 0, !modal);  // a hidden splash does not come back by itself
}

void TestSplashAndFrame::pickerAtStartUpIsNotBehindTheSplash()
{
    QTemporaryDir folder;
    // Two catalogues in the folder make start-up ask which one to use, and so bring up the picker.
    for (const char* name : {"a.dnfg", "b.dnfg"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<wai version=\"2.2\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>");
    }
    bool pickerShown = false;
    // Starts with the failing value; it is cleared only by a tick that has found the picker.
    bool splashShownWithPicker = true;
    // Fires inside the picker's modal loop, while the test function itself is blocked in start-up.
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* picker = qobject_cast<quorvel::ui::TMyPicker*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        watch.stop();
        pickerShown = true;
        splashShownWithPicker = false;
        // This splash is not created by the test, so it is found by object name among the
        // top-level widgets.
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"MySplash" && window->isVisible())
                splashShownWithPicker = true;
        // Ends the modal loop so that start-up can return; without a chosen catalogue it then
        // reports failure.
        picker->reject();
    });
    watch.start();
    TQVLMainForm window(nullptr, folder.path() + u'/');  // start-up asks with the real picker
    window.FormCreate();
    QVERIFY(pickerShown);
    QVERIFY(!splashShownWithPicker);
    QVERIFY(!window.startupSucceeded());
}

void TestSplashAndFrame::splashShowsProgramInfoAsText()
{
    SplashScreen splash;
    auto* name = splash.findChild<QLabel*>(QStringLiteral("splashProductName"));
    auto* version = splash.findChild<QLabel*>(QStringLiteral("splashVersion"));
    auto* notice = splash.findChild<QLabel*>(QStringLiteral("splashLegalNotice"));
    QVERIFY(name && version && notice);
    QCOMPARE(name->text(), ProgramInfo::productName());
    QVERIFY(name->font().bold());
    QCOMPARE(version->text(), ProgramInfo::version());
    QCOMPARE(notice->text(), ProgramInfo::legalNotice());
    // Two empty strings would satisfy the comparisons above, so the source texts are checked as
    // well.
    QVERIFY(!ProgramInfo::productName().isEmpty() && !ProgramInfo::version().isEmpty());
}

void TestSplashAndFrame::splashShowsCentred()
{
    SplashScreen splash;
    splash.showSplash();
    QVERIFY(splash.isShowing());
    const QPoint screenCentre = splash.screen()->availableGeometry().center();
    // Centres are whole pixels and can be off by one on each axis, which adds up to the permitted
    // 2.
    QVERIFY((splash.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
}

void TestSplashAndFrame::secondShowWhileShowingDoesNotRestartLifetime()
{
    SplashScreen splash;
    splash.showSplash();
    QTest::qWait(150);
    splash.showSplash();
    QVERIFY(splash.isShowing());
    // A restarted lifetime would leave nearly all of kLifetimeMs, while an untouched one has lost
    // at least the 150 ms waited.
    QVERIFY2(splash.remainingMs() > 0 && splash.remainingMs() <= SplashScreen::kLifetimeMs - 150,
             qPrintable(QString::number(splash.remainingMs())));
}

void TestSplashAndFrame::splashClosesByItself()
{
    SplashScreen splash(50);
    splash.showSplash();
    QVERIFY(splash.isShowing());
    QTRY_VERIFY(!splash.isShowing());
    // The value reported when no lifetime is running.
    QCOMPARE(splash.remainingMs(), -1);
    splash.showSplash();
    QVERIFY2(splash.isShowing(), "a closed splash shows again");
}

void TestSplashAndFrame::clickOnSplashDoesNothing()
{
    SplashScreen splash;
    splash.showSplash();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // Hits the middle of the 250 by 160 card, then a label, since a child receives the click
    // before its parent does.
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(125, 80));
    QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("splashProductName")), Qt::LeftButton);
    QVERIFY(splash.isShowing());
    QVERIFY(splash.remainingMs() > 0);
}

void TestSplashAndFrame::frameFollowsFocus()
{
    FramedWindow ui;
    FocusFrame frame(&ui.window);
    ui.window.show();
    ui.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ui.window));

    ui.first->setFocus();
    QTRY_COMPARE(frame.framedWidget(), ui.first);
    QVERIFY(frame.isVisible());
    // geometry() is relative to the parent, so this comparison relies on the frame and the field
    // both being placed in the window's coordinates.
    QVERIFY(frame.geometry().contains(ui.first->geometry()));
    QVERIFY(frame.testAttribute(Qt::WA_TransparentForMouseEvents));

    ui.second->setFocus();
    QTRY_COMPARE(frame.framedWidget(), ui.second);
    QVERIFY(frame.geometry().contains(ui.second->geometry()));
    // Shows that the frame moved on and did not just grow around both fields.
    QVERIFY(!frame.geometry().contains(ui.first->geometry()));
}

void TestSplashAndFrame::frameSkipsExcludedAncestor()
{
    FramedWindow ui;
    FocusFrame frame(&ui.window);
    // The exclusion has to reach descendants: the button that takes focus below is a child of the
    // ribbon.
    frame.excludeAncestor(ui.ribbon);
    ui.window.show();
    ui.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ui.window));

    // A field is framed first, so the null below means a frame that was withdrawn, not one that
    // never appeared.
    ui.first->setFocus();
    QTRY_COMPARE(frame.framedWidget(), ui.first);
    ui.ribbonButton->setFocus();
    QTRY_VERIFY(ui.ribbonButton->hasFocus());
    QCOMPARE(frame.framedWidget(), nullptr);
    QVERIFY(!frame.isVisible());
}

void TestSplashAndFrame::frameFollowsMovedWidget()
{
    FramedWindow ui;
    FocusFrame frame(&ui.window);
    ui.window.show();
    ui.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ui.window));
    ui.second->setFocus();
    QTRY_COMPARE(frame.framedWidget(), ui.second);

    // Outside the layout the field keeps the geometry set next; a later layout pass could
    // otherwise move it back.
    ui.window.layout()->removeWidget(ui.second);
    ui.second->setGeometry(10, 40, 60, 20);
    // Checked without a wait, so the frame has to follow while setGeometry() runs.
    QVERIFY(frame.geometry().contains(QRect(10, 40, 60, 20)));
    // The field is 60 wide, which leaves fewer than 20 pixels for both side margins together.
    QVERIFY(frame.geometry().width() < 80);
}

void TestSplashAndFrame::clockShowsTwentyFourHourTime_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("nextTickMs");
    // The delay is 1000 minus the milliseconds of the time: 250 gives 750, 999 gives 1, and an
    // exact second gives a full 1000, not 0.
    QTest::newRow("leading zeros") << QTime(9, 5, 7, 250) << QStringLiteral("09:05:07") << 750;
    QTest::newRow("afternoon in 24 hours") << QTime(23, 59, 59, 999) << QStringLiteral("23:59:59") << 1;
    QTest::newRow("midnight") << QTime(0, 0, 0, 0) << QStringLiteral("00:00:00") << 1000;
}

void TestSplashAndFrame::clockShowsTwentyFourHourTime()
{
    QFETCH(QTime, now);
    QFETCH(QString, shown);
    QFETCH(int, nextTickMs);
    StatusClock clock([now] { return now; });
    QCOMPARE(clock.text(), shown);
    QCOMPARE(clock.msUntilNextTick(), nextTickMs);
}

void TestSplashAndFrame::clockRenewsAtNextSecond()
{
    QTime now(10, 0, 0, 950);
    // Captured by reference, so assigning to now changes what the clock reads next; now is
    // declared first and outlives the clock.
    StatusClock clock([&now] { return now; });
    QCOMPARE(clock.text(), QStringLiteral("10:00:00"));
    now = QTime(10, 0, 1, 2);
    // From 950 ms the next tick is 50 ms away; it then reads 10:00:01.002 and has to renew the
    // text.
    QTRY_COMPARE(clock.text(), QStringLiteral("10:00:01"));
}

void TestSplashAndFrame::clockReadsSystemTime()
{
    StatusClock clock;
    // The real time is not known in advance, so the pattern of the text is all that can be
    // checked.
    static const QRegularExpression hhmmss(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(hhmmss.match(clock.text()).hasMatch(), qPrintable(clock.text()));
    QCOMPARE(clock.accessibleName(), QStringLiteral("Current time"));
    QCOMPARE(clock.width(), 208);
}

QTEST_MAIN(TestSplashAndFrame)
#include "test_splash_and_frame.moc"
