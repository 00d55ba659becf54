#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace quorvel::ui {

/// AdvFocusHelper1: a translucent orange frame around the widget of \a window
/// that has the keyboard focus. It is a child of the window laid over the
/// other children, lets every mouse event through and never takes focus.
class FocusFrame : public QWidget {
    Q_OBJECT

public:
    explicit FocusFrame(QWidget* window);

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

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_excluded;
};

}  // namespace quorvel::ui
