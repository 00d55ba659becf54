/*
 * Checks that the application's icon shows up on the application object, the main window and task
 * dialogs. The icon is set once before the first test, and the tests then read back what each
 * object reports. They share one check, which looks at the opacity of two pixels instead of
 * comparing with a stored picture.
 */
#include "StartedWindow.h"
#include "ui/ApplicationIcon.h"
#include "ui/TaskDialog.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

/// The application picture: a filled disc, transparent in its corners.
void verifyIsTheApplicationPicture(const QIcon& icon)
{
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    QVERIFY(!image.isNull());
    // The middle pixel must be fully opaque and the corner fully transparent, so neither a blank
    // picture nor a filled square passes.
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

}  // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, which rely on the icon being in place.
    void initTestCase() { quorvel::ui::setApplicationIcon(); }
    void applicationCarriesTheIconAndDesktopId();
    void mainWindowCarriesTheIcon();
    void dialogsCarryTheIcon_data();
    void dialogsCarryTheIcon();
};

void WindowIconTest::applicationCarriesTheIconAndDesktopId()
{
    verifyIsTheApplicationPicture(QApplication::windowIcon());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.quorvel.Quorvel"));
}

void WindowIconTest::mainWindowCarriesTheIcon()
{
    quorvel::testing::StartedWindow w(kCatalogue);
    verifyIsTheApplicationPicture(w.window->windowIcon());
}

void WindowIconTest::dialogsCarryTheIcon_data()
{
    QTest::addColumn<bool>("owned");
    QTest::newRow("owned by the main window") << true;
    QTest::newRow("without owner") << false;
}

void WindowIconTest::dialogsCarryTheIcon()
{
    QFETCH(bool, owned);
    quorvel::testing::StartedWindow w(kCatalogue);
    // With a null owner the dialog has no parent to take an icon from, so that row covers a dialog
    // standing on its own.
    quorvel::ui::TaskDialog dialog(owned ? w.window.get() : nullptr, QStringLiteral("Instruction"),
                                   QStringLiteral("Content"), quorvel::editing::DialogIcon::Warning,
                                   {QStringLiteral("&Ok")});
    verifyIsTheApplicationPicture(dialog.windowIcon());
}

QTEST_MAIN(WindowIconTest)
#include "test_window_icon.moc"
