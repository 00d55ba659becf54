// Runs on the xcb platform under a virtual X display: the title a window
// manager shows is the window's X property, which only a real platform sets.

#include "StartedWindow.h"
#include "ui/ApplicationTitle.h"
#include "ui/TaskDialog.h"
#include "ui/fPick.h"

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

using quorvel::editing::DialogIcon;

namespace {

// Turns an atom's name into the number the server knows it by. Without a reply it returns
// XCB_ATOM_NONE, so the caller has no null to deal with.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 (only_if_exists) lets the server create a name it does not know yet, so an unused name
    // still gets a number.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // The number is copied out first, because the reply belongs to the caller and is freed on the
    // next line; free() accepts a null reply.
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

/// The UTF-8 title of \a window as the X server holds it (_NET_WM_NAME).
QString titleOnTheServer(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The failure texts in angle brackets match no expected title, so a failed lookup shows up in
    // the comparison as what it is.
    if (!x11)
        return QStringLiteral("<no X11 connection>");
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, which gives a dialog that was never
    // shown an id to ask about.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // This goes over Qt's own connection, where the server handles requests in order, so a title
    // Qt sent earlier is already in place. The length counts 32-bit units: 1024 allows 4096 bytes.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, id, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return QStringLiteral("<no title property>");
    // The value has no terminating zero, so its length is passed along; fromUtf8 copies the bytes
    // before the reply is freed.
    const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                            xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

const QByteArray kCatalogue =
    "<wai version=\"2.2\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

}  // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the rows below as well.
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs the xcb platform and an X display");
        quorvel::ui::setApplicationTitle();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Quorvel"));
    }

    void titleIsExactlyTheWindowsOwn_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("title");
        // The 2.2 agrees with the version attribute in kCatalogue.
        QTest::newRow("main window after start-up") << 0 << QStringLiteral("Quorvel - WCAG V2.2");
        QTest::newRow("guideline picker") << 1 << QStringLiteral("Please choose a dcfg file");
        QTest::newRow("message dialog") << 2 << QStringLiteral("Quorvel");
    }

    void titleIsExactlyTheWindowsOwn()
    {
        QFETCH(int, window);
        QFETCH(QString, title);
        // These two own the window and subject only borrows it; each row fills one of them.
        std::unique_ptr<quorvel::testing::StartedWindow> started;
        std::unique_ptr<QWidget> shown;
        QWidget* subject = nullptr;
        if (window == 0) {
            started = std::make_unique<quorvel::testing::StartedWindow>(kCatalogue);
            subject = started->window.get();
        } else if (window == 1) {
            shown = std::make_unique<quorvel::ui::TMyPicker>(nullptr);
            subject = shown.get();
        } else {
            // "Close Program" is handed to the dialog, yet the row expects "Quorvel" as its window
            // title.
            shown = std::make_unique<quorvel::ui::TaskDialog>(nullptr, QStringLiteral("Close Program"),
                                                              QString(), DialogIcon::Question,
                                                              QStringList{QStringLiteral("&Yes")});
            subject = shown.get();
        }
        QCOMPARE(subject->windowTitle(), title);
        // Qt's platform code can add the application's display name to a title on its way to the
        // server; windowTitle() would not show that.
        QCOMPARE(titleOnTheServer(*subject), title);
    }
};

QTEST_MAIN(TestWindowTitles)
#include "xcb_window_titles.moc"
