#pragma once

#include <QScrollArea>

namespace quorvel::ui {

/// A frameless, see-through scroll area that asks for its content's full
/// height, so that a short content takes no more room than it needs and what
/// is laid out below it follows right after it, while a long one scrolls
/// vertically instead of being drawn over its neighbours. A content that takes
/// the focus keeps it, and the scrolling keys pressed in it (arrows up and
/// down, Page Up, Page Down, Home, End) scroll the area; otherwise the area
/// takes the focus itself.
class FittedScrollArea : public QScrollArea {
    Q_OBJECT

public:
    /// Takes ownership of \a content, whose width follows the area's.
    explicit FittedScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    /// A few lines of text, or the content's height when that is less.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int contentHeight() const;
    bool scrollFor(int key);
    void keepTextCursorVisible();
};

}  // namespace quorvel::ui
