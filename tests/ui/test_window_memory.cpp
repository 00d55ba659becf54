/*
 * Checks how the main window's position, size, panel widths and maximised state are saved on
 * closing and taken up by the next window. Three data-driven tests call the fitting functions
 * directly with made-up screens; the others start real windows one after another and compare their
 * places. The settings location and the organisation and application names are global to the
 * process, so init() sets them before each test and cleanup() clears the organisation. The program
 * has its own main() because the screens must be described before the QApplication exists.
 */
#include "StartedWindow.h"
#include "ui/WindowMemory.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using quorvel::ui::FittedPlace;
using quorvel::ui::RememberedWindow;

// Needed for QMargins as a test data column. It has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(QMargins)

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

// The part of a window's state that the tests compare between one run and the next.
struct Place {
    QRect geometry;
    QList<int> splitterSizes;
    bool maximised;
};

// geometry() leaves out the window frame, so the result can be compared directly with a rectangle
// given to setGeometry().
Place placeOf(const quorvel::testing::StartedWindow& w)
{
    return {w.window->geometry(), w.window->findChild<QSplitter*>()->sizes(), w.window->isMaximized()};
}

/// Whether a settings file below \a folder holds the window's place (Qt's
/// own file dialogs keep their state beside it, in QtProject.conf).
bool settingsWritten(const QString& folder)
{
    // The search goes into subfolders because init() puts user and system settings in separate
    // ones. A file that can't be opened counts as not holding the place.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("MainWindow"))
            return true;
    }
    return false;
}

}  // namespace

/// Every test but the pure ones keeps its settings in a folder of its own;
/// the other test programs set no organisation, so they have no settings.
class WindowMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void titleBarOnAScreen_data();
    void titleBarOnAScreen();
    void fitRememberedPlace_data();
    void fitRememberedPlace();
    void fitSplitterSizes_data();
    void fitSplitterSizes();
    void init();
    void cleanup();
    void firstRunPlacesTheWindowAsWithoutSettings();
    void closingSavesAndTheNextWindowTakesTheSamePlace();
    void maximisedWindowStartsMaximised();
    void placeOffEveryScreenFallsBackToTheFirstPlacement();
    void autoCheckIsNotRemembered();
    void hostileSettingsGiveAWindowThatFits_data();
    void hostileSettingsGiveAWindowThatFits();

private:
    // Held by pointer so that init() can make a fresh folder for each test; destroying the object
    // removes the folder from disk.
    std::unique_ptr<QTemporaryDir> m_settingsFolder;
};

void WindowMemoryTest::titleBarOnAScreen_data()
{
    QTest::addColumn<QPoint>("framePosition");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("inside the first screen") << QPoint(100, 100) << 800 << true;
    // The title bar runs from -300 to 499, so 500 of its 800 pixels are still on the screen.
    QTest::newRow("left half off the screen") << QPoint(-300, 50) << 800 << true;
    QTest::newRow("on the second screen") << QPoint(2000, 100) << 800 << true;
    QTest::newRow("across both screens") << QPoint(1500, 0) << 800 << true;
    QTest::newRow("above the screens") << QPoint(100, -40) << 800 << false;
    // The first screen's usable rows are 0 to 1039, so 1040 is the first row outside.
    QTest::newRow("below the panel") << QPoint(100, 1040) << 800 << false;
    QTest::newRow("far left of every screen") << QPoint(-5000, 100) << 800 << false;
    // Column 2000 belongs to the second screen, whose rows end at 799, so row 900 lies on neither.
    QTest::newRow("in the gap below the smaller screen") << QPoint(2000, 900) << 800 << false;
    // Positions and widths read from a settings file may be anything an int holds.
    QTest::newRow("x at the int limit") << QPoint(INT_MAX, 100) << 800 << false;
    QTest::newRow("x and width at the int limit") << QPoint(INT_MAX, 100) << INT_MAX << false;
    QTest::newRow("y at the int limit") << QPoint(100, INT_MAX) << 800 << false;
    // The right edge would be 1073741824 + 2147483647 = 3221225471, which an int can't hold; the
    // sum must not wrap round to a place that seems visible.
    QTest::newRow("x mid-range, width at the int limit") << QPoint(INT_MAX / 2 + 1, 0) << INT_MAX << false;
    // INT_MIN + INT_MAX is -1, so even this widest bar ends just left of column 0.
    QTest::newRow("x at the lowest int, width at the limit") << QPoint(INT_MIN, 0) << INT_MAX << false;
    // Here the bar ends near 1000001000, well past the screens, so a far-off start alone must not
    // lead to a refusal.
    QTest::newRow("far left, wide enough to reach the screen")
        << QPoint(-1000000000, 10) << 2000001000 << true;
}

void WindowMemoryTest::titleBarOnAScreen()
{
    QFETCH(QPoint, framePosition);
    QFETCH(int, width);
    QFETCH(bool, onScreen);
    // A 1920 x 1080 screen with a bottom panel, and a 1280 x 800 one right of it.
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 800)};
    QCOMPARE(quorvel::ui::titleBarOnAScreen(framePosition, width, screens), onScreen);
}

void WindowMemoryTest::fitRememberedPlace_data()
{
    QTest::addColumn<QPoint>("framePosition");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QPoint>("fittedPosition");
    QTest::addColumn<QSize>("fittedSize");
    const QMargins none;
    // The order is left, top, right, bottom: this frame adds 16 pixels to the width and 44 to the
    // height of the client area.
    const QMargins titleBar{8, 36, 8, 8};
    const QSize minimum{800, 600};
    QTest::newRow("on the first screen: kept") << QPoint(100, 100) << QSize(900, 650) << titleBar << minimum
                                               << true << QPoint(100, 100) << QSize(900, 650);
    QTest::newRow("40000 x 40000 from -20000: the whole first screen")
        << QPoint(-20000, 10) << QSize(40000, 40000) << none << minimum << true << QPoint(0, 0)
        << QSize(1920, 1040);
    // The client area gets what the frame leaves of the first screen: 1920 - 16 = 1904 wide and
    // 1040 - 44 = 996 high.
    QTest::newRow("40000 x 40000 from -20000 with a frame: the frame fills the screen")
        << QPoint(-20000, 10) << QSize(40000, 40000) << titleBar << minimum << true << QPoint(0, 0)
        << QSize(1904, 996);
    // The height becomes 800 - 44 = 756. With its frame the window is 1216 wide, and the second
    // screen ends at 3200, so the left edge moves to 3200 - 1216 = 1984.
    QTest::newRow("1200 x 900 on the 1280 x 800 screen: shorter, moved left")
        << QPoint(2000, 0) << QSize(1200, 900) << titleBar << minimum << true << QPoint(1984, 0)
        << QSize(1200, 756);
    QTest::newRow("left part off the first screen: moved right")
        << QPoint(-300, 50) << QSize(800, 600) << none << minimum << true << QPoint(0, 50) << QSize(800, 600);
    // The usable area ends at 1040, so a window 650 high can start no lower than 390.
    QTest::newRow("bottom below the panel: moved up")
        << QPoint(100, 900) << QSize(900, 650) << none << minimum << true << QPoint(100, 390)
        << QSize(900, 650);
    // The title bar covers 420 pixels of the first screen and 480 of the second, and the window is
    // expected on the second.
    QTest::newRow("title bar on the second screen: moved onto it")
        << QPoint(1500, 100) << QSize(900, 650) << none << minimum << true << QPoint(1920, 100)
        << QSize(900, 650);
    QTest::newRow("below the minimum: grown to it")
        << QPoint(100, 100) << QSize(300, 200) << none << minimum << true << QPoint(100, 100) << minimum;
    // The client width plus 16 for the frame is 2147483663, more than an int holds. The middle of
    // the frame lies near column 100, so the first screen is the expected one.
    QTest::newRow("frame wider than an int holds: the width of the screen")
        << QPoint(-1073741731, 10) << QSize(INT_MAX, 700) << titleBar << minimum << true << QPoint(0, 10)
        << QSize(1904, 700);
    QTest::newRow("title bar on no screen")
        << QPoint(-5000, 100) << QSize(900, 650) << none << minimum << false << QPoint() << QSize();
    QTest::newRow("empty size") << QPoint(100, 100) << QSize(0, 0) << none << minimum << false << QPoint()
                                << QSize();
    QTest::newRow("negative size") << QPoint(100, 100) << QSize(-900, -650) << none << minimum << false
                                   << QPoint() << QSize();
    QTest::newRow("position and size at the int limit")
        << QPoint(INT_MAX, INT_MAX) << QSize(INT_MAX, INT_MAX) << titleBar << minimum << false << QPoint()
        << QSize();
    QTest::newRow("lowest position, largest size") << QPoint(INT_MIN, INT_MIN) << QSize(INT_MAX, INT_MAX)
                                                   << none << minimum << false << QPoint() << QSize();
    // The second screen is 1280 wide and the minimum is 1300. The place is refused, although the
    // first screen would have room.
    QTest::newRow("minimum larger than the screen")
        << QPoint(2000, 0) << QSize(900, 650) << none << QSize(1300, 600) << false << QPoint() << QSize();
}

void WindowMemoryTest::fitRememberedPlace()
{
    QFETCH(QPoint, framePosition);
    QFETCH(QSize, clientSize);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);
    QFETCH(bool, fits);
    QFETCH(QPoint, fittedPosition);
    QFETCH(QSize, fittedSize);
    const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 800)};
    const std::optional<FittedPlace> fitted =
        quorvel::ui::fitRememberedPlace(framePosition, clientSize, minimum, frame, screens);
    QCOMPARE(fitted.has_value(), fits);
    // Rows that expect no fit carry empty placeholders for position and size, so there is nothing
    // further to compare.
    if (!fitted)
        return;
    QCOMPARE(fitted->framePosition, fittedPosition);
    QCOMPARE(fitted->clientSize, fittedSize);
    // Whatever the row expects, the window together with its frame must lie wholly on one screen.
    // A client area of 1904 x 996 grows back to exactly 1920 x 1040.
    const QRect frameRect(fitted->framePosition, fitted->clientSize.grownBy(frame));
    QVERIFY(screens[0].contains(frameRect) || screens[1].contains(frameRect));
}

void WindowMemoryTest::fitSplitterSizes_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QList<int>>("fitted");
    QTest::newRow("within the room: kept")
        << QList<int>{150, 170, 680} << 1000 << true << QList<int>{150, 170, 680};
    QTest::newRow("less than the room: kept")
        << QList<int>{120, 170, 400} << 1000 << true << QList<int>{120, 170, 400};
    // The sum is 1300, which is 300 too many, and the last panel can give all of it: 900 becomes
    // 600, still above its minimum of 300.
    QTest::newRow("saved wider: the details give way")
        << QList<int>{220, 180, 900} << 1000 << true << QList<int>{220, 180, 600};
    // The sum is 1800. The last panel drops to its minimum of 300 and frees 600; the remaining 200
    // come from the middle one, 400 to 200. The first stays as it was.
    QTest::newRow("saved much wider: the pages give way too")
        << QList<int>{500, 400, 900} << 1000 << true << QList<int>{500, 200, 300};
    QTest::newRow("details at the int limit")
        << QList<int>{150, 170, INT_MAX} << 1000 << false << QList<int>{};
    // A single size larger than the room makes the whole list unusable; it is not cut down.
    QTest::newRow("sites wider than the room") << QList<int>{1001, 170, 300} << 1000 << false << QList<int>{};
    // No size is larger than the room here, so the list is accepted, though the sum of the three
    // overflows an int. The later panels shrink to 160 and 300, and the first keeps INT_MAX - 460.
    QTest::newRow("every panel and the room at the int limit: the later panels give way")
        << QList<int>{INT_MAX, INT_MAX, INT_MAX} << INT_MAX << true << QList<int>{INT_MAX - 460, 160, 300};
    QTest::newRow("negative sites") << QList<int>{-150, 170, 680} << 1000 << false << QList<int>{};
    QTest::newRow("lowest int for the details")
        << QList<int>{150, 170, INT_MIN} << 1000 << false << QList<int>{};
    QTest::newRow("pages collapsed to nothing") << QList<int>{150, 0, 680} << 1000 << false << QList<int>{};
    QTest::newRow("pages below their minimum") << QList<int>{150, 100, 680} << 1000 << false << QList<int>{};
    QTest::newRow("two sizes for three panels") << QList<int>{150, 850} << 1000 << false << QList<int>{};
    QTest::newRow("four sizes for three panels")
        << QList<int>{150, 170, 300, 300} << 1000 << false << QList<int>{};
    QTest::newRow("nothing stored") << QList<int>{} << 1000 << false << QList<int>{};
    // The stored sizes equal the minimums, but these add up to 560, so nothing can be taken away
    // to reach 500.
    QTest::newRow("minimums wider than the room")
        << QList<int>{100, 160, 300} << 500 << false << QList<int>{};
}

void WindowMemoryTest::fitSplitterSizes()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, room);
    QFETCH(bool, fits);
    QFETCH(QList<int>, fitted);
    const QList<int> minimumSizes{100, 160, 300};
    const std::optional<QList<int>> sizes = quorvel::ui::fitSplitterSizes(stored, minimumSizes, room);
    QCOMPARE(sizes.has_value(), fits);
    if (!sizes)
        return;
    QCOMPARE(*sizes, fitted);
    // Summed in 64 bits so that a wrong result near the int limit fails the check below instead of
    // overflowing.
    qint64 total = 0;
    for (qsizetype i = 0; i < sizes->size(); ++i) {
        QVERIFY(sizes->at(i) >= minimumSizes[i]);
        total += sizes->at(i);
    }
    QVERIFY(total <= room);
}

void WindowMemoryTest::init()
{
    m_settingsFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_settingsFolder->isValid());
    // Both scopes are redirected so that the settings of the person running the tests are neither
    // read nor changed. setPath() affects only QSettings objects created afterwards, so it has to
    // come before any window starts.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder->path() + "/user");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_settingsFolder->path() + "/system");
    // Set again each time because hostileSettingsGiveAWindowThatFits() leaves other names behind.
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("WindowMemory"));
}

void WindowMemoryTest::cleanup()
{
    QCoreApplication::setOrganizationName(QString());
    m_settingsFolder.reset();
}

void WindowMemoryTest::firstRunPlacesTheWindowAsWithoutSettings()
{
    // init() has just set a name; clearing it gives the reference window that runs without
    // settings.
    QCoreApplication::setOrganizationName(QString());
    Place withoutSettings;
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        withoutSettings = placeOf(w);
        // Closed explicitly, because closing is what would save the place; the check that follows
        // shows that it wrote nothing.
        QVERIFY(w.window->close());
    }
    QVERIFY2(!settingsWritten(m_settingsFolder->path()), "without an organisation nothing is written");
    QCoreApplication::setOrganizationName(QStringLiteral("QuorvelTest"));

    // Now there is an organisation, but its folder is still empty, which is the state of a first
    // run.
    quorvel::testing::StartedWindow w(kCatalogue);
    const Place firstRun = placeOf(w);

    QCOMPARE(firstRun.geometry, withoutSettings.geometry);
    QCOMPARE(firstRun.splitterSizes, withoutSettings.splitterSizes);
    QCOMPARE(firstRun.maximised, false);
}

void WindowMemoryTest::closingSavesAndTheNextWindowTakesTheSamePlace()
{
    Place closed;
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->setGeometry(QRect(30, 40, 900, 650));
        auto* splitter = w.window->findChild<QSplitter*>();
        splitter->setSizes({220, 180, 500});
        // Lets the pending resize and layout events run, so that the sizes read next are the
        // settled ones.
        QCoreApplication::processEvents();
        closed = placeOf(w);
        QVERIFY(w.window->close());
    }
    QVERIFY(QFileInfo::exists(m_settingsFolder->path() + "/user/QuorvelTest/WindowMemory.conf"));

    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const Place reopened = placeOf(w);
    QCOMPARE(reopened.geometry, QRect(30, 40, 900, 650));
    // Compared with the sizes read back before closing, since a splitter may adjust the numbers it
    // is given. The first panel must still be exactly 220.
    QCOMPARE(reopened.splitterSizes, closed.splitterSizes);
    QCOMPARE(reopened.splitterSizes.first(), 220);
    QCOMPARE(reopened.maximised, false);
}

void WindowMemoryTest::maximisedWindowStartsMaximised()
{
    QRect normal;
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.window->setGeometry(QRect(30, 40, 900, 650));
        // Must be read before showMaximized(), after which geometry() reports the maximised
        // rectangle.
        normal = w.window->geometry();
        w.window->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(w.window->close());
    }
    const std::optional<RememberedWindow> saved = quorvel::ui::loadRememberedWindow();
    QVERIFY(saved.has_value());
    QVERIFY(saved->maximised);
    QCOMPARE(saved->clientSize, normal.size());  // the size to go back to

    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(w.window->isMaximized());
    // Leaving the maximised state shows whether the second window also received the normal
    // geometry to return to.
    w.window->showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(w.window->geometry(), normal);
}

void WindowMemoryTest::placeOffEveryScreenFallsBackToTheFirstPlacement()
{
    Place firstRun;
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        // Measured before anything is stored; after the save below a new window would no longer be
        // a first run.
        firstRun = placeOf(w);
    }
    // Written directly, without moving a window there. The position lies on no screen while the
    // panel sizes are usable, so the two must be judged separately.
    quorvel::ui::saveRememberedWindow({QPoint(-5000, -5000), QSize(900, 650), false, {220, 180, 500}});

    quorvel::testing::StartedWindow w(kCatalogue);
    const Place reopened = placeOf(w);

    QCOMPARE(reopened.geometry, firstRun.geometry);
    QCOMPARE(reopened.splitterSizes.first(), 220);  // the panels keep their sizes all the same
}

void WindowMemoryTest::autoCheckIsNotRemembered()
{
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        w.get<QCheckBox>("cAutoCheck")->setChecked(true);
        QVERIFY(w.window->close());
    }
    // Shows that closing did save something; otherwise an unticked box in the next window would
    // prove nothing.
    QVERIFY(quorvel::ui::loadRememberedWindow().has_value());

    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(!w.get<QCheckBox>("cAutoCheck")->isChecked());
}

void WindowMemoryTest::hostileSettingsGiveAWindowThatFits_data()
{
    QTest::addColumn<QByteArray>("lines");
    // The two flags say which parts must fall back to the first-run state. When firstRunPlace is
    // false the exact place isn't compared, but the window must still fit its screen.
    QTest::addColumn<bool>("firstRunPlace");
    QTest::addColumn<bool>("firstRunPanels");
    const QByteArray place = "position=@Point(30 40)\nsize=@Size(900 650)\n";
    const QByteArray panels = "splitterSizes=220, 180, 500\n";
    QTest::newRow("40000 x 40000 from -20000")
        << "position=@Point(-20000 10)\nsize=@Size(40000 40000)\n" + panels << false << false;
    QTest::newRow("1200 x 900 on the 800 x 600 screen")
        << "position=@Point(1300 0)\nsize=@Size(1200 900)\n" + panels << false << false;
    // The position is on no screen, so the place falls back, but the entries are well formed and
    // the panel sizes still count.
    QTest::newRow("x and width at the int limit")
        << "position=@Point(2147483647 10)\nsize=@Size(2147483647 600)\n" + panels << true << false;
    // An unusable size discards the panel sizes too, unlike a position that is merely off the
    // screens.
    QTest::newRow("negative size") << "position=@Point(30 40)\nsize=@Size(-900 -650)\n" + panels << true
                                   << true;
    QTest::newRow("position as text") << "position=left\nsize=@Size(900 650)\n" + panels << true << true;
    QTest::newRow("size as a number") << "position=@Point(30 40)\nsize=900\n" + panels << true << true;
    QTest::newRow("size as a point") << "position=@Point(30 40)\nsize=@Point(900 650)\n" + panels << true
                                     << true;
    // QVariant turns a text such as "perhaps" into true, so a plain conversion would maximise the
    // window. The test expects it not to be maximised, with place and panels still used.
    QTest::newRow("maximised as text") << place + "maximised=perhaps\n" + panels << false << false;
    QTest::newRow("details panel at 2000000000") << place + "splitterSizes=220, 180, 2000000000\n"
                                                 << false << true;
    QTest::newRow("sites panel at the int limit") << place + "splitterSizes=2147483647, 180, 500\n"
                                                  << false << true;
    QTest::newRow("negative sites panel") << place + "splitterSizes=-220, 180, 500\n" << false << true;
    QTest::newRow("pages panel of no width") << place + "splitterSizes=220, 0, 500\n" << false << true;
    QTest::newRow("two panel sizes") << place + "splitterSizes=400, 500\n" << false << true;
    QTest::newRow("panel sizes as text") << place + "splitterSizes=wide\n" << false << true;
}

/// The first-run place and panels come from a window started without
/// settings; then the hostile file is written where the program keeps its
/// settings, and a window started over it must fit its screen.
void WindowMemoryTest::hostileSettingsGiveAWindowThatFits()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, firstRunPlace);
    QFETCH(bool, firstRunPanels);
    QCoreApplication::setOrganizationName(QString());
    Place firstRun;
    {
        quorvel::testing::StartedWindow w(kCatalogue);
        firstRun = placeOf(w);
    }
    // The names decide which file is read, so they have to match the path written below and be set
    // before the next window starts.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    // Opening a file for writing doesn't create its folders.
    QVERIFY(QDir().mkpath(m_settingsFolder->path() + "/user/Quorvel"));
    QFile file(m_settingsFolder->path() + "/user/Quorvel/Quorvel.conf");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[MainWindow]\n" + lines);
    // Closing flushes the text to disk before the window reads it.
    file.close();

    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    const Place reopened = placeOf(w);
    // Unlike placeOf(), this includes the window frame, which must be on the screen as well.
    const QRect frame = w.window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    // screenAt() returns null when the corner lies on no screen, so that is tested first. The
    // message gives the rectangle that didn't fit.
    QVERIFY2(screen && screen->availableGeometry().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                   .arg(frame.x())
                                                                                   .arg(frame.y())
                                                                                   .arg(frame.width())
                                                                                   .arg(frame.height())));
    QVERIFY(w.window->width() >= w.window->minimumWidth() && w.window->height() >= w.window->minimumHeight());
    QCOMPARE(reopened.maximised, false);
    if (firstRunPlace)
        QCOMPARE(reopened.geometry, firstRun.geometry);
    // The third panel is left out, because its width may differ with the width of the window.
    if (firstRunPanels)
        QCOMPARE(reopened.splitterSizes.mid(0, 2), firstRun.splitterSizes.mid(0, 2));
    else
        QCOMPARE(reopened.splitterSizes.first(), 220);
    const auto* splitter = w.window->findChild<QSplitter*>();
    // Checks the widths the panels really have on screen, so none may end up collapsed, whatever
    // the file said.
    for (int i = 0; i < splitter->count(); ++i)
        QVERIFY(splitter->widget(i)->width() >= splitter->widget(i)->minimumSizeHint().width());
}

/// Runs on two offscreen screens side by side: a 1280 x 1024 one, where the
/// window has room to keep a place of its own, and an 800 x 600 one right of
/// it, which the window's minimum size just fills.
int main(int argc, char* argv[])
{
    // Declared first so that the folder outlives the application that is given the file in it.
    QTemporaryDir configFolder;
    const QString config = configFolder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
        {"name": "small", "x": 1280, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1}]})");
    // The content must be on disk before the QApplication is constructed.
    file.close();
    // The platform plugin is chosen while QApplication is being constructed, so setting this
    // afterwards would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication application(argc, argv);
    WindowMemoryTest test;
    // qExec() returns nonzero when tests fail, which becomes the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "test_window_memory.moc"
