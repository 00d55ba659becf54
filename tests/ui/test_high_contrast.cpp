// The desktop's request for high contrast: how it is read from GTK's and
// GNOME's settings, the colours it gives, and the window that follows it.

#include "StartedWindow.h"
#include "ui/ContrastColours.h"
#include "ui/HighContrastPalette.h"
#include "ui/SystemHighContrast.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

using quorvel::ui::contrastRatio;
using quorvel::ui::DesktopThemeHints;
using quorvel::ui::HighContrast;

// Lets a QVariant hold the enum, which is how Qt Test stores the values of its data columns.
Q_DECLARE_METATYPE(HighContrast)

namespace {

// One checkpoint is enough: the window only has to start and accept a page.
const QByteArray kCatalogue = "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

// The values are passed on in the order of the fields of DesktopThemeHints. Leaving out
// highContrast means that the switch gave no answer, which is not the same as a switch that is
// off.
DesktopThemeHints hints(const QString& variable, std::optional<bool> highContrast = std::nullopt,
                        const QString& theme = {}, const QString& scheme = {})
{
    return {variable, highContrast, theme, scheme};
}

}  // namespace

class HighContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Fusion paints from the palette, so the colours and pixels checked below do not depend on the
    // style of the desktop the test runs on.
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void desktopAsks_data();
    void desktopAsks();
    void coloursReachSevenToOne_data();
    void coloursReachSevenToOne();
    void windowFollowsGtkTheme();
};

// The rows set out the precedence: a GTK_THEME variable decides by itself, and without one either
// GNOME's switch or a high-contrast theme name is enough. The dark variant comes from the name in
// the variable or, with the switch on, from the colour scheme.
void HighContrastTest::desktopAsks_data()
{
    QTest::addColumn<DesktopThemeHints>("desktop");
    QTest::addColumn<HighContrast>("asked");
    QTest::newRow("nothing set") << hints({}) << HighContrast::Off;
    QTest::newRow("GTK_THEME=HighContrast") << hints(QStringLiteral("HighContrast")) << HighContrast::DarkOnLight;
    QTest::newRow("GTK_THEME=HighContrastInverse")
        << hints(QStringLiteral("HighContrastInverse")) << HighContrast::LightOnDark;
    QTest::newRow("GTK_THEME=HighContrast:dark")
        << hints(QStringLiteral("HighContrast:dark")) << HighContrast::LightOnDark;
    // Both other sources ask for high contrast here, and the variable still turns it off.
    QTest::newRow("GTK_THEME=Adwaita overrides the switch")
        << hints(QStringLiteral("Adwaita"), true, QStringLiteral("HighContrast")) << HighContrast::Off;
    QTest::newRow("GNOME's switch on") << hints({}, true, QStringLiteral("Adwaita")) << HighContrast::DarkOnLight;
    // The scheme is given with its GVariant quotes, while the settings test gets prefer-dark
    // without them; both spellings have to lead to light on dark.
    QTest::newRow("GNOME's switch on, dark style")
        << hints({}, true, QStringLiteral("Adwaita"), QStringLiteral("'prefer-dark'")) << HighContrast::LightOnDark;
    QTest::newRow("GNOME's switch off") << hints({}, false, QStringLiteral("Adwaita")) << HighContrast::Off;
    // A switch that is off does not veto the theme: its name alone brings dark on light.
    QTest::newRow("high-contrast GTK theme set")
        << hints({}, false, QStringLiteral("HighContrast")) << HighContrast::DarkOnLight;
    QTest::newRow("dark theme is not high contrast")
        << hints({}, std::nullopt, QStringLiteral("Adwaita-dark")) << HighContrast::Off;
}

void HighContrastTest::desktopAsks()
{
    QFETCH(DesktopThemeHints, desktop);
    QFETCH(HighContrast, asked);
    QCOMPARE(quorvel::ui::highContrastAsked(desktop), asked);
}

void HighContrastTest::coloursReachSevenToOne_data()
{
    QTest::addColumn<HighContrast>("contrast");
    QTest::newRow("dark on light") << HighContrast::DarkOnLight;
    QTest::newRow("light on dark") << HighContrast::LightOnDark;
}

void HighContrastTest::coloursReachSevenToOne()
{
    QFETCH(HighContrast, contrast);
    const QPalette p = quorvel::ui::highContrastPalette(contrast);
    // Each entry holds the front role, the back role and the least ratio between them. 7:1 is
    // WCAG's enhanced level for normal text and 4.5:1 its minimum level, which is accepted for
    // placeholders only.
    const std::tuple<QPalette::ColorRole, QPalette::ColorRole, double> pairs[] = {
        {QPalette::WindowText, QPalette::Window, 7.0}, {QPalette::Text, QPalette::Base, 7.0},
        {QPalette::ButtonText, QPalette::Button, 7.0}, {QPalette::HighlightedText, QPalette::Highlight, 7.0},
        {QPalette::Link, QPalette::Base, 7.0},         {QPalette::PlaceholderText, QPalette::Base, 4.5},
        {QPalette::ToolTipText, QPalette::ToolTipBase, 7.0}};
    // The inactive group is checked as well, so that the window stays readable while another one
    // has the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const auto& [front, back, least] : pairs)
            QVERIFY2(contrastRatio(p.color(group, front), p.color(group, back)) >= least,
                     qPrintable(QStringLiteral("roles %1 on %2").arg(front).arg(back)));
    // Disabled text may be weaker than active text, but must still reach the minimum level.
    QVERIFY(contrastRatio(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base))
            >= 4.5);
    // The edges of fields and boxes are as strong as the text.
    QCOMPARE(quorvel::ui::boundaryColour(p), p.color(QPalette::WindowText));
}

/// Qt 6.4's GTK platform theme leaves the palette light; the window follows
/// the theme GTK's own dialogs use.
void HighContrastTest::windowFollowsGtkTheme()
{
    // Set before the window is built, so that it is in place when the window reads the desktop's
    // wishes. It stays set for the rest of the process; this is the last test function, and
    // desktopAsks takes its hints from the rows rather than from the environment.
    qputenv("GTK_THEME", "HighContrastInverse");
    quorvel::testing::StartedWindow w(kCatalogue);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.button("bNewFile")->click();  // a page, so that its comment field is enabled
    // The answer is queued before the click, because the prompt is raised and answered while the
    // click is being handled.
    w.prompts.answerInput(true, QStringLiteral("Shop"));
    w.button("bNewSite")->click();
    w.prompts.answerInput(true, QStringLiteral("/a"));
    w.button("bAddPage")->click();
    const QPalette p = w.window->palette();
    QCOMPARE(p.color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(p.color(QPalette::WindowText), QColor(Qt::white));
    // The palette alone does not prove what is drawn, so the border of a real field is checked in
    // the rendered picture.
    const QImage image = w.window->grab().toImage();
    const auto* field = w.window->findChild<QLineEdit*>(QStringLiteral("PageComment"));
    // The field's leftmost pixel column at half its height, in window coordinates. Two pixels
    // further left lies the window's black background; the pixel itself belongs to the border.
    const QPoint edge = field->mapTo(w.window.get(), QPoint(0, field->height() / 2));
    QCOMPARE(QColor(image.pixel(edge - QPoint(2, 0))), QColor(Qt::black));
    QVERIFY(contrastRatio(QColor(image.pixel(edge)), Qt::black) >= 7.0);
}

QTEST_MAIN(HighContrastTest)
#include "test_high_contrast.moc"
