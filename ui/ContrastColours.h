#pragma once

#include <QColor>
#include <QPalette>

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

/// \a palette with the colours that texts are drawn in, or drawn on, moved
/// just as far as they need to be readable, in the active and the inactive
/// group: the selection's background until the selected text reaches 4.5:1
/// on it, links and the placeholder text of empty fields towards the text
/// colour until they reach 4.5:1 against the window and the fields. Colours
/// that are readable already stay as they are; disabled ones too.
QPalette readablePalette(const QPalette& palette);

/// The colour for the edges of check boxes, radio buttons and text fields:
/// the Window colour moved towards the WindowText colour until it reaches
/// 4.5:1 against both the Window and the Base colour, so that even the partly
/// covered pixels of a smoothed circle reach 3:1; in a palette of black and
/// white, the WindowText colour itself.
QColor boundaryColour(const QPalette& palette, QPalette::ColorGroup group = QPalette::Active);

}  // namespace quorvel::ui
