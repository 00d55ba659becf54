#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace quorvel::ui {

/// AdvFocusHelper1: an orange frame around the widget of \a window that has
/// the keyboard focus. It is a child of the window laid over the other
/// children, lets every mouse event through and never takes focus. Its colour
/// is chosen against the background it is drawn on, so that it reaches 3:1
/// there in light, dark and high-contrast palettes alike.
class FocusFrame : public QWidget {
    Q_OBJECT

public:
    /// Around: the frame lies just outside the widget, over its parent's
    /// background. Inside: it lies on the widget's own edge, for widgets that
    /// are packed too tightly, or sit too close to the window's edge, for a
    /// frame around them.
    enum class Placement { Around, Inside };

    explicit FocusFrame(QWidget* window, Placement placement = Placement::Around);

    /// Widgets inside \a ancestor (and \a ancestor itself) get no frame.
    void excludeAncestor(QWidget* ancestor);

    /// The widget the frame is drawn around, or null when none is framed.
    QWidget* framedWidget() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFocus(QWidget* focused);
    bool isFramable(const QWidget* widget) const;
    void watchGeometryOf(QWidget* widget, bool watch);
    void placeAroundTarget();
    QRect visibleTargetRect() const;
    QColor backgroundBehindTarget() const;

    Placement m_placement;
    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_excluded;
};

}  // namespace quorvel::ui
