/*
 * Wraps a content widget in a frameless area that asks for the content's full height and scrolls
 * vertically when it gets less. An event filter on the content serves both: its resizes and layout
 * requests have the area's size hints asked for again, and its navigation keys move the scroll
 * bar. With a QTextEdit as content, cursor moves scroll the area too.
 */
#include "FittedScrollArea.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int kMinimumLines = 3;

}  // namespace

FittedScrollArea::FittedScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A content that takes the focus is the one stop for the keyboard; the area
    // itself would be a second, silent one. Otherwise the area takes the focus.
    setFocusPolicy(content->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus : Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    content->setAutoFillBackground(false);  // setWidget() switched it on; the group shows through
    content->installEventFilter(this);
    // A link reached with Tab may lie below what is shown.
    if (auto* text = qobject_cast<QTextEdit*>(content))
        connect(text, &QTextEdit::cursorPositionChanged, this, &FittedScrollArea::keepTextCursorVisible);
}

int FittedScrollArea::contentHeight() const
{
    const QWidget* content = widget();
    if (!content)
        return 0;
    // Wrapped content grows taller as the viewport narrows, so its height is taken for the present
    // width and not from its size hint.
    if (content->hasHeightForWidth())
        return content->heightForWidth(viewport()->width());
    return std::max(content->sizeHint().height(), content->minimumHeight());
}

QSize FittedScrollArea::sizeHint() const
{
    return {QScrollArea::sizeHint().width(), contentHeight() + 2 * frameWidth()};
}

QSize FittedScrollArea::minimumSizeHint() const
{
    const int lines = kMinimumLines * fontMetrics().lineSpacing();
    // With a line spacing of 16 the limit is 48: content 200 high asks for at least 48, content 30
    // high for just 30, plus the frame.
    return {QScrollArea::minimumSizeHint().width(), std::min(contentHeight(), lines) + 2 * frameWidth()};
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            updateGeometry();  // the content's height is what this area asks for
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A key that scrolls stops here, so the content does not act on it as well. Keys with
            // a modifier, KeypadModifier included, go on to the content.
            if (key->modifiers() == Qt::NoModifier && scrollFor(key->key()))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// Returns true for a navigation key even when the bar is already at its end, so the content does
// not get that key either.
bool FittedScrollArea::scrollFor(int key)
{
    QScrollBar* bar = verticalScrollBar();
    switch (key) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return false;
    }
}

void FittedScrollArea::keepTextCursorVisible()
{
    const auto* text = qobject_cast<const QTextEdit*>(widget());
    if (!text)
        return;
    const QRect cursor = text->cursorRect();
    // cursorRect() counts from the text's own viewport, ensureVisible() from the content widget.
    // The margin is measured from the cursor's centre: a cursor 16 high keeps 16 pixels above and
    // below it, which covers the whole line.
    const QPoint inContent = text->viewport()->mapTo(widget(), cursor.center());
    ensureVisible(inContent.x(), inContent.y(), 0, cursor.height());
}

}  // namespace quorvel::ui
