/*
 * Keeps a content widget at one height and lets it scroll sideways when the area is too narrow for
 * it. The constructor takes the content over and fits the height once; later every resize fits it
 * again. Both size hints report the height that fitHeight() last settled, so a layout follows it.
 */
#include "ui/SidewaysScrollArea.h"

#include <QScrollBar>

namespace quorvel::ui {

SidewaysScrollArea::SidewaysScrollArea(QWidget* content, int contentHeight, QWidget* parent)
    : QScrollArea(parent), m_contentHeight(contentHeight)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // its content's controls take the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false);  // the owner's background shows through
    fitHeight();
}

QSize SidewaysScrollArea::sizeHint() const { return {widget()->sizeHint().width(), height()}; }

// Any width will do: what does not fit scrolls.
QSize SidewaysScrollArea::minimumSizeHint() const { return {0, height()}; }

void SidewaysScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void SidewaysScrollArea::fitHeight()
{
    const bool scrolls = widget()->minimumSizeHint().width() > width();
    const int bar = scrolls ? horizontalScrollBar()->sizeHint().height() : 0;
    // The setFixedHeight() call resizes the area and leads back here through resizeEvent(); a
    // height that is already right is left alone, which ends the round.
    if (height() != m_contentHeight + bar)
        setFixedHeight(m_contentHeight + bar);
}

}  // namespace quorvel::ui
