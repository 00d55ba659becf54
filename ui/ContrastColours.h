#pragma once

#include <QColor>

class QPalette;

namespace quorvel::ui {

/// The least contrast a text needs against what is behind it.
inline constexpr double kTextContrast = 4.5;
/// The least contrast a focus indicator, a mark or an icon needs.
inline constexpr double kGraphicContrast = 3.0;

/// WCAG 2 contrast ratio of two opaque colours (alpha is ignored).
double contrastRatio(const QColor& first, const QColor& second);

/// The ribbon's background: the palette's Window colour tinted slightly
/// towards its Highlight colour (within 1.25:1 of the Window colour), as far
/// as the palette's WindowText and ButtonText keep at least 4.5:1 against it;
/// the plain Window colour otherwise.
QColor ribbonBackground(const QPalette& palette);

/// An opaque focus-frame colour that reaches 3:1 against \a background:
/// orange where an orange does, black or white where none does.
QColor focusFrameColour(const QColor& background);

}  // namespace quorvel::ui
