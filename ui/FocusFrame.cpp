#include "ui/FocusFrame.h"

#include "ui/ContrastColours.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int kPenWidth = 2;
constexpr int kOutset = kPenWidth + 1;  // around a widget, the frame keeps one pixel off it

}  // namespace

FocusFrame::FocusFrame(QWidget* window, Placement placement) : QWidget(window), m_placement(placement)
{
    setObjectName(QStringLiteral("AdvFocusHelper1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    followFocus(QApplication::focusWidget());
}

void FocusFrame::excludeAncestor(QWidget* ancestor)
{
    m_excluded.append(ancestor);
    if (m_target && !isFramable(m_target))
        followFocus(nullptr);
}

QWidget* FocusFrame::framedWidget() const { return m_target; }

bool FocusFrame::isFramable(const QWidget* widget) const
{
    if (!widget || widget == this || !parentWidget()->isAncestorOf(widget))
        return false;
    for (const QPointer<QWidget>& ancestor : m_excluded) {
        if (ancestor && (ancestor == widget || ancestor->isAncestorOf(widget)))
            return false;
    }
    return true;
}

void FocusFrame::followFocus(QWidget* focused)
{
    watchGeometryOf(m_target, false);
    m_target = isFramable(focused) ? focused : nullptr;
    watchGeometryOf(m_target, true);
    placeAroundTarget();
}

/// The frame must move when the widget or any of its ancestors below the
/// window moves, resizes, shows or hides, so all of them are watched.
void FocusFrame::watchGeometryOf(QWidget* widget, bool watch)
{
    for (QWidget* w = widget; w && w != parentWidget(); w = w->parentWidget()) {
        if (watch)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        placeAroundTarget();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::placeAroundTarget()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    const QRect visible = visibleTargetRect();
    if (visible.isEmpty()) {
        hide();
        return;
    }
    const int outset = m_placement == Placement::Around ? kOutset : 0;
    setGeometry(visible.adjusted(-outset, -outset, outset, outset));
    show();
    raise();
    update();
}

/// The part of the target that its ancestors leave visible, in the window's
/// coordinates: a widget scrolled partly out of a scroll area gets a frame
/// around what can be seen, not one drawn over its neighbours.
QRect FocusFrame::visibleTargetRect() const
{
    QRect visible(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    for (QWidget* ancestor = m_target->parentWidget(); ancestor && ancestor != parentWidget();
         ancestor = ancestor->parentWidget())
        visible &= QRect(ancestor->mapTo(parentWidget(), QPoint(0, 0)), ancestor->size());
    return visible;
}

/// What the frame is drawn on: the parent's background, which the target's
/// edge and the room around it show.
QColor FocusFrame::backgroundBehindTarget() const
{
    const QWidget* behind = m_target->parentWidget() ? m_target->parentWidget() : parentWidget();
    return behind->palette().color(behind->backgroundRole());
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_target ? focusFrameColour(backgroundBehindTarget()) : QColor(Qt::black);
    painter.setPen(QPen(colour, kPenWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kPenWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
}

}  // namespace quorvel::ui
