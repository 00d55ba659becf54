#pragma once

#include <QScrollArea>

namespace quorvel::ui {

/// A frameless scroll area that scrolls only sideways: its content keeps a
/// fixed height, and where the area is narrower than the content needs, a
/// scroll bar below it shows the rest; the area grows by the bar's height
/// then, so that the bar covers none of the content.
class SidewaysScrollArea : public QScrollArea {
public:
    /// Takes ownership of \a content.
    SidewaysScrollArea(QWidget* content, int contentHeight, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    int m_contentHeight;
};

}  // namespace quorvel::ui
