#include "ui/EntryListView.h"

#include "editing/EntryList.h"
#include "editing/EntryListModel.h"
#include "ui/MiniHtmlDelegate.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace quorvel::ui {

namespace {

/// The keys that, with nothing selected, select the first row. The item view
/// alone would move on from its current row, which it sets without selecting
/// it, and so skip the first row (or not move at all).
bool startsAtFirstRow(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        return true;
    default:
        return false;
    }
}

}  // namespace

EntryListView::EntryListView(QWidget* parent)
    : QListView(parent), m_model(new editing::EntryListModel(this)), m_delegate(new MiniHtmlDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EntryListView::showList(const editing::EntryList* list) { m_model->setList(list); }

QStringList EntryListView::rows() const
{
    QStringList html;
    if (const editing::EntryList* list = m_model->list()) {
        html.reserve(list->Count());
        for (const editing::EntryList::Entry& entry : list->entries())
            html << entry.text;
    }
    return html;
}

int EntryListView::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void EntryListView::setSelectedRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

MiniHtmlDelegate* EntryListView::rowDelegate() const { return m_delegate; }

void EntryListView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects: the right one opens the context menu on
    // whatever is selected, and the others do nothing.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_leftPressedOnRow = indexAt(event->position().toPoint()).isValid();
    QListView::mousePressEvent(event);
}

void EntryListView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        QListView::mouseMoveEvent(event);
    else
        event->accept();
}

void EntryListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
    // Reported on release so that a press dragged to another row reports the
    // row where the user let go.
    const bool clickedRow = std::exchange(m_leftPressedOnRow, false);
    if (clickedRow && selectedRow() >= 0)
        emit userSelected(selectedRow());
}

void EntryListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_leftPressedOnRow = indexAt(event->position().toPoint()).isValid();
    QListView::mouseDoubleClickEvent(event);
}

void EntryListView::keyPressEvent(QKeyEvent* event)
{
    if (selectsFirstRowFromNothing(event)) {
        event->accept();
        emit userSelected(0);
        return;
    }
    const int before = selectedRow();
    QListView::keyPressEvent(event);
    const int after = selectedRow();
    if (after >= 0 && after != before)
        emit userSelected(after);
}

bool EntryListView::selectsFirstRowFromNothing(const QKeyEvent* event)
{
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (selectedRow() >= 0 || m_model->rowCount() == 0 || !plainKey || !startsAtFirstRow(event->key()))
        return false;
    setSelectedRow(0);
    return true;
}

void EntryListView::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint globalPos = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex selected = m_model->index(selectedRow(), 0);
        const QRect anchor = selected.isValid() ? visualRect(selected) : viewport()->rect();
        globalPos = viewport()->mapToGlobal(selected.isValid() ? anchor.bottomLeft() : anchor.center());
    }
    event->accept();
    emit contextMenuRequested(globalPos);
}

QItemSelectionModel::SelectionFlags EntryListView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    // The user never takes the selection away: a click below the rows, a
    // Ctrl+click or Ctrl+Space on the selected row leave it selected.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void EntryListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The list view tells assistive technology that its new current row has
    // the focus, even when the list has none: a screen reader would then
    // read this list when the program selects a row in it (the page list
    // following the site the user arrows to) instead of the list the user
    // moves in. Without the focus the row changes silently.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

}  // namespace quorvel::ui
