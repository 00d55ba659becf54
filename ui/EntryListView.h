#pragma once

#include <QListView>
#include <QStringList>

namespace quorvel::editing {
class EntryList;
class EntryListModel;
}  // namespace quorvel::editing

namespace quorvel::ui {

class MiniHtmlDelegate;

/// A single-selection list of mini-HTML rows, one line each: the entries of
/// an EntryList, followed row by row as the list changes. It reports only
/// the user's selections (userSelected); everything the program does through
/// its API stays silent. A right click leaves the selection alone and asks for
/// the context menu instead (contextMenuRequested).
class EntryListView : public QListView {
    Q_OBJECT

public:
    explicit EntryListView(QWidget* parent = nullptr);

    /// Shows the entries of \a list from now on (nullptr: none). A text
    /// changed in place keeps the selection and the scroll position; a Clear
    /// leaves nothing selected.
    void showList(const editing::EntryList* list);
    /// The rows' entry texts, top to bottom.
    QStringList rows() const;

    /// The selected row, or -1.
    int selectedRow() const;
    /// Selects \a row (-1 for none; out of range counts as none) and scrolls
    /// it into view. Emits no userSelected.
    void setSelectedRow(int row);

    MiniHtmlDelegate* rowDelegate() const;

signals:
    /// The user chose \a row with the mouse (the selected row included) or
    /// moved the selection there with the keyboard.
    void userSelected(int row);
    /// The context menu was asked for, by the mouse or the keyboard.
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool selectsFirstRowFromNothing(const QKeyEvent* event);

    editing::EntryListModel* m_model;
    MiniHtmlDelegate* m_delegate;
    bool m_leftPressedOnRow = false;
};

}  // namespace quorvel::ui
