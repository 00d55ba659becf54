/*
 * Replaces the application's palette with a two-colour one when the desktop asks for high contrast
 * and the palette in use was not already that stark. The start call parks a reading, together with
 * a verdict on the palette of that moment, in a single process-wide slot. The use call empties the
 * slot, turns the reading's hints into a contrast kind and builds the palette from a fixed colour
 * scheme. Calling start early lets the desktop's answer arrive while other work goes on.
 */
#include "ui/HighContrastPalette.h"

#include "ui/ContrastColours.h"

#include <QApplication>

#include <memory>

namespace quorvel::ui {

namespace {

// What the platform theme's own high-contrast palette would reach.
constexpr double kBlackAndWhite = 20.0;

bool paletteIsBlackAndWhite(const QPalette& palette)
{
    return contrastRatio(palette.color(QPalette::Window), palette.color(QPalette::WindowText))
           >= kBlackAndWhite;
}

/// A reading of the desktop's request begun with the palette the platform theme gave.
struct PendingReading {
    DesktopThemeReading reading;
    bool platformIsBlackAndWhite = paletteIsBlackAndWhite(QApplication::palette());
};

// Null while no reading is under way; built on first use.
std::unique_ptr<PendingReading>& pendingReading()
{
    static std::unique_ptr<PendingReading> pending;
    return pending;
}

// schemeFor() fills this by position, so the order of the fields matters.
struct Scheme {
    QColor background;
    QColor text;
    QColor selection;
    QColor selectedText;
    QColor link;
    QColor visitedLink;
    QColor placeholder;
    QColor disabledText;
};

// Anything but LightOnDark gets the dark-on-light colours, Off included, so callers must rule Off
// out first.
Scheme schemeFor(HighContrast contrast)
{
    if (contrast == HighContrast::LightOnDark)
        return {Qt::black,           Qt::white,           QColor(255, 255, 0), Qt::black,
                QColor(0, 255, 255), QColor(255, 150, 255), QColor(200, 200, 200), QColor(160, 160, 160)};
    return {Qt::white,        Qt::black,         QColor(0, 0, 140),  Qt::white,
            QColor(0, 0, 200), QColor(100, 0, 140), QColor(70, 70, 70), QColor(100, 100, 100)};
}

}  // namespace

QPalette highContrastPalette(HighContrast contrast)
{
    const Scheme scheme = schemeFor(contrast);
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? scheme.disabledText : scheme.text;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase,
                                         QPalette::Button, QPalette::ToolTipBase, QPalette::Light,
                                         QPalette::Midlight})
            palette.setColor(group, role, scheme.background);
        // Dark, Mid and Shadow take the text colour while Light and Midlight take the background,
        // so bevels drawn with them stand out as lines.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::ToolTipText, QPalette::BrightText, QPalette::Dark,
                                         QPalette::Mid, QPalette::Shadow})
            palette.setColor(group, role, text);
        // A disabled selection loses its hue: for LightOnDark it is black text on grey 160 instead
        // of on yellow.
        palette.setColor(group, QPalette::Highlight, disabled ? scheme.disabledText : scheme.selection);
        palette.setColor(group, QPalette::HighlightedText, scheme.selectedText);
        palette.setColor(group, QPalette::Link, scheme.link);
        palette.setColor(group, QPalette::LinkVisited, scheme.visitedLink);
        palette.setColor(group, QPalette::PlaceholderText, scheme.placeholder);
    }
    return palette;
}

void startReadingSystemHighContrast()
{
    // A repeated call keeps the first reading and its palette verdict.
    if (!pendingReading())
        pendingReading() = std::make_unique<PendingReading>();
}

void useSystemHighContrast()
{
    // Guarantees that the slot is filled, so pending can be dereferenced below.
    startReadingSystemHighContrast();
    // Moving out leaves the slot null, so a later call begins a fresh reading; this one ends with
    // the function.
    const std::unique_ptr<PendingReading> pending = std::move(pendingReading());
    const HighContrast asked = highContrastAsked(pending->reading.hints());
    if (asked == HighContrast::Off)
        return;
    if (pending->platformIsBlackAndWhite)
        return;  // the platform theme has brought the desktop's high-contrast colours
    QApplication::setPalette(highContrastPalette(asked));
}

}  // namespace quorvel::ui
