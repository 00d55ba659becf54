#pragma once

#include <span>

namespace quorvel::report {

/// An sRGB colour with 8-bit channels (0 to 255).
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// WCAG 2 relative luminance: 0 for black, 1 for white.
double relativeLuminance(Rgb colour);

/// WCAG 2 contrast ratio of two colours: 1 for equal luminance, 21 for black
/// and white; the order of the two does not matter.
double contrastRatio(Rgb first, Rgb second);

/// \a from moved towards \a to by \a fraction, channel by channel: 0 gives
/// \a from, 1 gives \a to; fractions outside 0 to 1 are clamped.
Rgb mixed(Rgb from, Rgb to, double fraction);

/// The first of \a candidates whose contrast with \a background reaches
/// \a minimum. When none does, black or white, whichever contrasts more: one
/// of the two reaches at least 4.58:1 against any background.
Rgb firstReaching(std::span<const Rgb> candidates, Rgb background, double minimum);

}  // namespace quorvel::report
