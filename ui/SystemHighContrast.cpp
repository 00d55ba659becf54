/*
 * Works out from the desktop's theme hints whether high contrast is wanted and which way round.
 * readDesktopThemeHints() gathers the hints and highContrastAsked() judges them, both looking at
 * the environment variable before the settings. DesktopThemeReading does the gathering on a thread
 * and hands out the result after that thread has ended.
 */
#include "ui/SystemHighContrast.h"

#include "ui/GnomeSettings.h"

#include <QThread>

namespace quorvel::ui {

namespace {

bool namesHighContrast(const QString& theme) { return theme.contains(u"HighContrast", Qt::CaseInsensitive); }

bool namesDark(const QString& text)
{
    return text.contains(u"Inverse", Qt::CaseInsensitive) || text.contains(u"dark", Qt::CaseInsensitive);
}

HighContrast fromTheme(const QString& theme, bool prefersDark)
{
    // Darkness alone is not high contrast: "Adwaita:dark" gives Off, whatever prefersDark says.
    if (!namesHighContrast(theme))
        return HighContrast::Off;
    return namesDark(theme) || prefersDark ? HighContrast::LightOnDark : HighContrast::DarkOnLight;
}

constexpr char kA11ySchema[] = "org.gnome.desktop.a11y.interface";
constexpr char kDesktopSchema[] = "org.gnome.desktop.interface";

}  // namespace

HighContrast highContrastAsked(const DesktopThemeHints& hints)
{
    const bool prefersDark = hints.colourSchemeSetting.contains(u"dark", Qt::CaseInsensitive);
    // The colour scheme is left out here by passing false: "HighContrast:dark" gives LightOnDark,
    // plain "HighContrast" gives DarkOnLight.
    if (!hints.gtkThemeVariable.isEmpty())
        return fromTheme(hints.gtkThemeVariable, false);
    // A switch that is off or could not be read does not settle the matter; the theme's name still
    // can.
    if (hints.highContrastSetting.value_or(false))
        return prefersDark || namesDark(hints.gtkThemeSetting) ? HighContrast::LightOnDark
                                                               : HighContrast::DarkOnLight;
    return fromTheme(hints.gtkThemeSetting, prefersDark);
}

DesktopThemeHints readDesktopThemeHints()
{
    DesktopThemeHints hints;
    hints.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    if (!hints.gtkThemeVariable.isEmpty())
        return hints;  // it decides alone; no need to ask the settings
    hints.highContrastSetting = gnomeBooleanSetting(kA11ySchema, "high-contrast");
    hints.gtkThemeSetting = gnomeStringSetting(kDesktopSchema, "gtk-theme").value_or(QString());
    // The colour scheme only turns high contrast around; without it, it is not asked.
    if (hints.highContrastSetting.value_or(false) || namesHighContrast(hints.gtkThemeSetting))
        hints.colourSchemeSetting = gnomeStringSetting(kDesktopSchema, "color-scheme").value_or(QString());
    return hints;
}

DesktopThemeReading::DesktopThemeReading()
    : m_thread(QThread::create([this] { m_hints = readDesktopThemeHints(); }))
{
    m_thread->start();
}

// The thread writes into this object, so it must have ended before the members are destroyed, even
// if hints() was never called.
DesktopThemeReading::~DesktopThemeReading() { m_thread->wait(); }

DesktopThemeHints DesktopThemeReading::hints()
{
    m_thread->wait();
    return m_hints;
}

}  // namespace quorvel::ui
