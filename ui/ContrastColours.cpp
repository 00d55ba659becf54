#include "ui/ContrastColours.h"

#include "report/Contrast.h"

#include <QPalette>

#include <algorithm>
#include <array>
#include <initializer_list>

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

// Steps by which a colour moves towards one that contrasts more.
constexpr int kMixSteps = 40;
// An edge needs 3:1, but the pixels of a smoothed circle are only partly
// covered and show a mix of the edge and what lies around it; an edge of 4.5:1
// keeps those mixes at 3:1 or more.
constexpr double kBoundaryContrast = kTextContrast;
// Black and white only: such a palette asks for the strongest edges.
constexpr double kBlackAndWhiteContrast = 20.0;

/// \a colour as seen over \a background: a translucent placeholder colour
/// is mixed with the field's colour behind it.
Rgb over(const QColor& colour, const QColor& background)
{
    return report::mixed(toRgb(background), toRgb(colour), colour.alphaF());
}

bool reachesAll(Rgb colour, std::initializer_list<Rgb> against, double minimum)
{
    return std::all_of(against.begin(), against.end(),
                       [&](Rgb other) { return report::contrastRatio(colour, other) >= minimum; });
}

/// The least move of \a from towards \a to that reaches \a minimum against
/// each of \a against; \a to itself when no move does.
Rgb movedUntilReaching(Rgb from, Rgb to, std::initializer_list<Rgb> against, double minimum)
{
    for (int step = 0; step <= kMixSteps; ++step) {
        const Rgb candidate = report::mixed(from, to, static_cast<double>(step) / kMixSteps);
        if (reachesAll(candidate, against, minimum))
            return candidate;
    }
    return to;
}

void makeGroupReadable(QPalette& palette, QPalette::ColorGroup group)
{
    const Rgb window = toRgb(palette.color(group, QPalette::Window));
    const Rgb base = toRgb(palette.color(group, QPalette::Base));
    const Rgb text = toRgb(palette.color(group, QPalette::Text));
    const Rgb selectedText = toRgb(palette.color(group, QPalette::HighlightedText));
    // The selection darkens under a light text and lightens under a dark one.
    const Rgb away = report::relativeLuminance(selectedText) > 0.5 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    const Rgb selection = toRgb(palette.color(group, QPalette::Highlight));
    palette.setColor(group, QPalette::Highlight,
                     toColour(movedUntilReaching(selection, away, {selectedText}, kTextContrast)));
    for (QPalette::ColorRole link : {QPalette::Link, QPalette::LinkVisited}) {
        const Rgb shown = over(palette.color(group, link), palette.color(group, QPalette::Base));
        palette.setColor(group, link, toColour(movedUntilReaching(shown, text, {window, base}, kTextContrast)));
    }
    const Rgb placeholder =
        over(palette.color(group, QPalette::PlaceholderText), palette.color(group, QPalette::Base));
    palette.setColor(group, QPalette::PlaceholderText,
                     toColour(movedUntilReaching(placeholder, text, {base}, kTextContrast)));
}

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

namespace quorvel::ui {

QPalette readablePalette(const QPalette& palette)
{
    QPalette readable = palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        makeGroupReadable(readable, group);
    return readable;
}

QColor boundaryColour(const QPalette& palette, QPalette::ColorGroup group)
{
    const Rgb window = toRgb(palette.color(group, QPalette::Window));
    const Rgb windowText = toRgb(palette.color(group, QPalette::WindowText));
    if (report::contrastRatio(window, windowText) >= kBlackAndWhiteContrast)
        return toColour(windowText);
    const Rgb base = toRgb(palette.color(group, QPalette::Base));
    return toColour(movedUntilReaching(window, windowText, {window, base}, kBoundaryContrast));
}

}  // namespace quorvel::ui
