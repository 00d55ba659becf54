#pragma once

#include <QString>

#include <memory>
#include <optional>

class QThread;

namespace quorvel::ui {

/// Whether the desktop asks programs for high contrast, and which way round.
enum class HighContrast {
    Off,
    DarkOnLight,  // black on white (GNOME's "HighContrast")
    LightOnDark,  // white on black ("HighContrastInverse", or high contrast with a dark style)
};

/// What the desktop says about its theme, as far as a Qt 6.4 program can
/// read it: Qt itself reports no colour scheme and no high-contrast setting.
struct DesktopThemeHints {
    QString gtkThemeVariable;  // GTK_THEME, "Name" or "Name:variant"; it overrides the settings
    std::optional<bool> highContrastSetting;  // org.gnome.desktop.a11y.interface high-contrast
    QString gtkThemeSetting;                  // org.gnome.desktop.interface gtk-theme
    QString colourSchemeSetting;              // org.gnome.desktop.interface color-scheme
};

/// The high contrast that \a hints ask for. GTK_THEME, when set, decides
/// alone, as it does for GTK's own dialogs; otherwise GNOME's high-contrast
/// switch or a high-contrast GTK theme does. A theme whose name holds
/// "HighContrast" asks for it, light on dark when its name or variant says
/// "Inverse" or "dark" (or the colour scheme prefers dark).
HighContrast highContrastAsked(const DesktopThemeHints& hints);

/// Reads the hints from the environment and from GNOME's settings (see
/// GnomeSettings.h); a setting that cannot be read stays unset. The first
/// reading in a process loads GIO, some 5 ms.
DesktopThemeHints readDesktopThemeHints();

/// readDesktopThemeHints() on a thread of its own, begun when it is made, so
/// that the program does other work meanwhile; hints() waits for the answer.
class DesktopThemeReading {
public:
    DesktopThemeReading();
    ~DesktopThemeReading();
    DesktopThemeReading(const DesktopThemeReading&) = delete;
    DesktopThemeReading& operator=(const DesktopThemeReading&) = delete;

    /// The hints, as readDesktopThemeHints() gives them, once read.
    DesktopThemeHints hints();

private:
    DesktopThemeHints m_hints;  // written by the thread only, read once it has ended
    std::unique_ptr<QThread> m_thread;
};

}  // namespace quorvel::ui
