// Enter and the keyboard focus on a real X display under the GTK platform
// theme, the usual one on GNOME-like desktops. That theme makes Enter press
// the focused button, so what Enter does in the window must not depend on
// which widget has the focus. Run under xvfb-run with QT_QPA_PLATFORM=xcb and
// QT_QPA_PLATFORMTHEME=gtk3 and a window manager (see CMakeLists.txt).

#include "ui/fMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QByteArray kCatalogue = "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
                              "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">First</cp>"
                              "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">Second</cp>"
                              "<cp id=\"1.3.1\" priority=\"AAA\" name=\"three.html\">Third</cp></wai>";

/// Runs \a answer on the next modal dialog as soon as it shows.
void answerNextDialog(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start();
}

void typeIntoDialog(QWidget* dialog, const QString& text)
{
    auto* field = dialog->findChild<QLineEdit*>();
    field->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

/// The main window with the program's own dialogs, showing one page of one site.
struct DesktopWindow {
    QTemporaryDir dir;
    std::unique_ptr<TQVLMainForm> window;

    DesktopWindow()
    {
        QFile file(dir.filePath(QStringLiteral("test.dnfg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kCatalogue);
        file.close();
        window = std::make_unique<TQVLMainForm>(nullptr, dir.path() + u'/');
        window->FormCreate();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        get<QToolButton>("bNewFile")->click();
        answerNextDialog([](QWidget* dialog) { typeIntoDialog(dialog, QStringLiteral("Shop")); });
        get<QToolButton>("bNewSite")->click();
        answerNextDialog([](QWidget* dialog) { typeIntoDialog(dialog, QStringLiteral("/index.html")); });
        get<QToolButton>("bAddPage")->click();
        QTRY_VERIFY(window->isActiveWindow());
        QVERIFY(get<QLineEdit>("ePComment")->isVisible());
    }
    template <typename T>
    T* get(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString caption() const { return get<QGroupBox>("gbCheckDetail")->title(); }
};

}  // namespace

class XcbGtkKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enterPressesNext_data();
    void enterPressesNext();
    void focusReturnsAfterAPrompt();
    void focusStaysInTheWindowsListsWhenItsControlGoes();
    void windowIsActiveAgainWhenAnotherTookTheActivationDuringAPrompt();
};

void XcbGtkKeyboardTest::initTestCase()
{
    // Under the GTK theme Enter presses a focused button: without that, this
    // test would not show what it is about.
    QRadioButton probe(QStringLiteral("probe"));
    probe.show();
    probe.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&probe));
    probe.setFocus();
    QTest::keyClick(&probe, Qt::Key_Return);
    QVERIFY2(probe.isChecked(), "the GTK platform theme is not in use");
}

void XcbGtkKeyboardTest::enterPressesNext_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("checkpoint comment") << QStringLiteral("ePComment");
    QTest::newRow("verdict") << QStringLiteral("rgFulfilledItem1");
}

void XcbGtkKeyboardTest::enterPressesNext()
{
    QFETCH(QString, focused);
    DesktopWindow w;
    auto* control = w.window->findChild<QWidget*>(focused);
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 2/3 "));
    QVERIFY(!w.get<QRadioButton>("rgFulfilledItem1")->isChecked());  // Enter chose no verdict
}

void XcbGtkKeyboardTest::focusReturnsAfterAPrompt()
{
    DesktopWindow w;
    auto* comment = w.get<QLineEdit>("ePComment");
    comment->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), comment);

    // Edit site through its key tips; the prompt is cancelled.
    answerNextDialog(
        [](QWidget* dialog) { dialog->findChild<QAbstractButton*>(QStringLiteral("button101"))->click(); });
    QTest::keyClick(comment, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    QTRY_VERIFY(w.window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), comment);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 2/3 "));
}

void XcbGtkKeyboardTest::focusStaysInTheWindowsListsWhenItsControlGoes()
{
    DesktopWindow w;
    auto* comment = w.get<QLineEdit>("ePComment");
    comment->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), comment);

    // Delete page through its key tips, answered with Yes: the comment field goes.
    answerNextDialog(
        [](QWidget* dialog) { dialog->findChild<QAbstractButton*>(QStringLiteral("button100"))->click(); });
    QTest::keyClick(comment, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    QTRY_VERIFY(w.window->isActiveWindow());
    QVERIFY(!comment->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), w.get<QWidget>("lSites"));
}

void XcbGtkKeyboardTest::windowIsActiveAgainWhenAnotherTookTheActivationDuringAPrompt()
{
    DesktopWindow w;
    auto* comment = w.get<QLineEdit>("ePComment");
    comment->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), comment);

    // While the Edit site prompt is open another program's window becomes
    // active, so no window manager hands the activation back when the prompt
    // closes; the prompt is cancelled.
    QProcess other;
    answerNextDialog([&other](QWidget* dialog) {
        other.start(QStringLiteral("xmessage"), {QStringLiteral("another program")});
        QVERIFY(other.waitForStarted());
        QTRY_VERIFY(!QApplication::activeWindow());
        dialog->findChild<QAbstractButton*>(QStringLiteral("button101"))->click();
    });
    QTest::keyClick(comment, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    QTRY_VERIFY(w.window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), comment);
    other.kill();
    other.waitForFinished();
}

QTEST_MAIN(XcbGtkKeyboardTest)
#include "xcb_gtk_keyboard.moc"
