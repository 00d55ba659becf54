#pragma once

// Contrast measured on rendered pixels, as a person sees a widget: the
// commonest colour of an area is its background, its boldest pixel the text.

#include "ui/ContrastColours.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace quorvel::testing {

using ui::contrastRatio;

/// The colour that most pixels of \a area have: the background of a text.
inline QColor commonest(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return QColor(best);
}

/// The highest contrast between \a against and a pixel of \a area.
inline double strongestContrast(const QImage& image, const QRect& area, const QColor& against)
{
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, contrastRatio(QColor(image.pixel(x, y)), against));
    return strongest;
}

/// A text's contrast: its boldest pixel against the commonest colour around it.
inline double textContrast(const QImage& image, const QRect& area)
{
    return strongestContrast(image, area, commonest(image, area));
}

inline int chroma(const QColor& c)
{
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
}

inline bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

struct MarkMeasure {
    double glyphAgainstBacking = 0;  // the tick or cross against what lies directly behind it
    double iconAgainstRow = 0;       // the whole picture against the row's background
};

/// Finds the status mark at the left of \a row: its glyph is its most colourful
/// pixel, what lies behind the glyph the commonest colour of the picture that
/// is not the glyph's own.
inline MarkMeasure measureMark(const QImage& image, const QRect& row)
{
    const QColor rowBackground(image.pixel(row.right() - 3, row.center().y()));
    const int top = row.top() + (row.height() - 16) / 2;
    int left = row.left() + 2;
    auto columnDiffers = [&](int x) {
        for (int y = top; y < top + 16; ++y)
            if (!near(QColor(image.pixel(x, y)), rowBackground))
                return true;
        return false;
    };
    while (left < row.left() + 40 && !columnDiffers(left))
        ++left;
    const QRect box(left, top, 16, 16);
    QColor glyph;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (!near(pixel, rowBackground) && (!glyph.isValid() || chroma(pixel) > chroma(glyph)))
                glyph = pixel;
        }
    if (!glyph.isValid())
        return {};
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (contrastRatio(QColor(image.pixel(x, y)), glyph) >= 1.5)
                ++counts[image.pixel(x, y)];
    QRgb backing = rowBackground.rgb();
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            backing = it.key();
            most = it.value();
        }
    return {contrastRatio(glyph, QColor(backing)), strongestContrast(image, box, rowBackground)};
}

/// A focus frame's contrast on its left side: its pen (two pixels wide) against
/// the pixels just outside and just inside it, whichever is lower.
inline double focusFrameContrast(const QImage& image, const QRect& frame)
{
    const int y = frame.top() + frame.height() / 3;
    double weakest = 21.0;
    for (int pen : {frame.left(), frame.left() + 1})
        for (int beside : {frame.left() - 2, frame.left() + 2})
            weakest =
                std::min(weakest, contrastRatio(QColor(image.pixel(pen, y)), QColor(image.pixel(beside, y))));
    return weakest;
}

}  // namespace quorvel::testing
