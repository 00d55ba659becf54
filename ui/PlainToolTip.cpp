/*
 * Escapes the text before wrapping it in a paragraph, leaving that as the only markup; empty text
 * makes QToolTip hide the current tip.
 */
#include "ui/PlainToolTip.h"

#include <QToolTip>

namespace quorvel::ui {

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void showPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect)
{
    QToolTip::showText(globalPos, plainToolTip(text), widget, rect);
}

}  // namespace quorvel::ui
