/*
 * Keeps the whole text in m_fullText and its cut form in the QLabel, and cuts it afresh after a
 * new text, a resize or a font change.
 */
#include "ui/ElidedLabel.h"

#include "ui/PlainToolTip.h"

#include <QEvent>

#include <algorithm>

namespace quorvel::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    showElided();
}

QString ElidedLabel::fullText() const { return m_fullText; }

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showElided();
}

void ElidedLabel::showElided()
{
    // A contents width of 100 with margin 4 and indent 6 leaves 86 pixels; a negative indent,
    // QLabel's default, counts as 0 here.
    const int room = std::max(0, contentsRect().width() - 2 * margin() - std::max(0, indent()));
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, room);
    if (shown != text())
        setText(shown);
    // Only a cut text needs its whole form in a tool tip.
    setToolTip(shown == m_fullText ? QString() : plainToolTip(m_fullText));
}

}  // namespace quorvel::ui
