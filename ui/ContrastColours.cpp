#include "ui/ContrastColours.h"

#include "report/Contrast.h"

#include <QPalette>

#include <array>

namespace quorvel::ui {

namespace {

using report::Rgb;

Rgb toRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

QColor toColour(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

// From the most tinted to the plain Window colour.
constexpr std::array kRibbonTints{0.18, 0.12, 0.06, 0.03};
// A tint stays subtle: a high-contrast palette keeps its black or white.
constexpr double kMostTintContrast = 1.25;

// From bright to dark: a dark background keeps the bright orange, a light one
// needs a darker, burnt one.
constexpr std::array kFocusOranges{Rgb{255, 140, 0}, Rgb{230, 115, 0}, Rgb{192, 86, 0}, Rgb{150, 62, 0},
                                   Rgb{115, 46, 0}};

}  // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    return report::contrastRatio(toRgb(first), toRgb(second));
}

QColor ribbonBackground(const QPalette& palette)
{
    const Rgb window = toRgb(palette.color(QPalette::Window));
    const Rgb highlight = toRgb(palette.color(QPalette::Highlight));
    const Rgb windowText = toRgb(palette.color(QPalette::WindowText));
    const Rgb buttonText = toRgb(palette.color(QPalette::ButtonText));
    for (double tint : kRibbonTints) {
        const Rgb tinted = report::mixed(window, highlight, tint);
        if (report::contrastRatio(tinted, window) <= kMostTintContrast
            && report::contrastRatio(windowText, tinted) >= kTextContrast
            && report::contrastRatio(buttonText, tinted) >= kTextContrast)
            return toColour(tinted);
    }
    return palette.color(QPalette::Window);
}

QColor focusFrameColour(const QColor& background)
{
    return toColour(report::firstReaching(kFocusOranges, toRgb(background), kGraphicContrast));
}

}  // namespace quorvel::ui
