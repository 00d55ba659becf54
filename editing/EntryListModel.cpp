/*
 * Turns the change notices of an EntryList into the signals an item view expects, and answers the
 * view's queries from the list itself, so no copy of the entries can fall out of step. A notice
 * before a change opens a Qt begin/end or layout pair which the notice after it closes, so both
 * must arrive, in that order. While m_list is null there are no rows and no data.
 */
#include "editing/EntryListModel.h"

#include "editing/MiniHtml.h"

#include <utility>

namespace quorvel::editing {

EntryListModel::EntryListModel(QObject* parent) : QAbstractListModel(parent) {}

EntryListModel::~EntryListModel()
{
    // m_list is emptied first because setObserver calls observationEnded on this model, which then
    // finds no list and starts no reset during destruction.
    if (const EntryList* list = std::exchange(m_list, nullptr))
        list->setObserver(nullptr);
}

void EntryListModel::setList(const EntryList* list)
{
    if (list == m_list)
        return;
    beginResetModel();
    // Forgotten first, so that the end of the observation the old list tells
    // this model about finds nothing left to reset.
    if (const EntryList* previous = std::exchange(m_list, nullptr))
        previous->setObserver(nullptr);
    m_list = list;
    // Another model that observed this list until now hears observationEnded from this call and
    // loses its rows.
    if (m_list)
        m_list->setObserver(this);
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() || !m_list ? 0 : m_list->Count();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // Also turns away a row outside the list, for which Text would throw.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_list)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_list->Text(index.row());
    case Qt::AccessibleTextRole:
        return plainTextForAssistiveTech(m_list->Text(index.row()));
    default:
        return {};
    }
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

void EntryListModel::entryAboutToBeInserted(int row) { beginInsertRows(QModelIndex(), row, row); }

void EntryListModel::entryInserted() { endInsertRows(); }

void EntryListModel::entryAboutToBeRemoved(int row) { beginRemoveRows(QModelIndex(), row, row); }

void EntryListModel::entryRemoved() { endRemoveRows(); }

void EntryListModel::entryTextChanged(int row)
{
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole, Qt::AccessibleTextRole});
}

void EntryListModel::entriesAboutToBeReordered()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EntryListModel::entriesReordered(const std::vector<std::size_t>& previousIndex)
{
    // The views' selection and current row follow their entries.
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // previousIndex leads from new row to old, but persistent indexes need old to new, so it
        // is inverted: {2, 0, 1} gives rowNow {1, 2, 0}, and an index on row 2 moves to row 0.
        std::vector<int> rowNow(previousIndex.size());
        for (std::size_t row = 0; row < previousIndex.size(); ++row)
            rowNow[previousIndex[row]] = static_cast<int>(row);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& moved : before)
            after << index(rowNow[static_cast<std::size_t>(moved.row())], moved.column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EntryListModel::entriesAboutToBeReplaced() { beginResetModel(); }

void EntryListModel::entriesReplaced() { endResetModel(); }

void EntryListModel::observationEnded()
{
    // Null when this model ended the observation itself, in setList or the destructor.
    if (!m_list)
        return;
    beginResetModel();
    m_list = nullptr;
    endResetModel();
}

}  // namespace quorvel::editing
