#pragma once

#include <QRect>
#include <QString>

class QPoint;
class QWidget;

namespace quorvel::ui {

/// \a text as tool-tip markup that shows exactly \a text: QToolTip guesses
/// whether a text is rich text, and a name such as `<img src="/x">` would
/// otherwise be rendered and make Qt read the file. Blanks and line breaks
/// are kept; an empty text stays empty (no tool tip).
QString plainToolTip(const QString& text);

/// QToolTip::showText with plainToolTip(\a text).
void showPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect = {});

}  // namespace quorvel::ui
