/*
 * Turns sRGB channels into luminance, luminance into a contrast ratio, and tests candidate colours
 * by that ratio. Blending stands apart: it works on the encoded channel values, not on linear
 * light.
 */
#include "report/Contrast.h"

#include <algorithm>
#include <cmath>

namespace quorvel::report {

namespace {

// The sRGB transfer function undone, as WCAG 2 defines it.
double linearChannel(int channel)
{
    const double value = std::clamp(channel, 0, 255) / 255.0;
    // Channels up to 10 (10/255 is about 0.039) take the linear branch, 11 and above the power
    // curve.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

int mixedChannel(int from, int to, double fraction)
{
    // Halves round away from zero: 0 to 255 at 0.5 is 127.5 and gives 128.
    return int(std::lround(from + (to - from) * fraction));
}

}  // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green)
           + 0.0722 * linearChannel(colour.blue);
}

double contrastRatio(Rgb first, Rgb second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The lighter colour goes on top, so the ratio is never below 1; the 0.05 keeps the divisor
    // above zero for black: 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb mixed(Rgb from, Rgb to, double fraction)
{
    const double f = std::clamp(fraction, 0.0, 1.0);
    return {mixedChannel(from.red, to.red, f), mixedChannel(from.green, to.green, f),
            mixedChannel(from.blue, to.blue, f)};
}

Rgb firstReaching(std::span<const Rgb> candidates, Rgb background, double minimum)
{
    for (const Rgb& candidate : candidates) {
        if (contrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    // Also reached with no candidates. The result can miss the minimum, for instance when 7 is
    // asked against a mid grey; a tie gives black.
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

}  // namespace quorvel::report
