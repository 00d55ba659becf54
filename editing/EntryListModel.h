#pragma once

#include "editing/EntryList.h"

#include <QAbstractListModel>

namespace quorvel::editing {

/// The rows of an EntryList for an item view, read from the list itself and
/// reported as they change: an appended entry as an inserted row, a removed
/// one as a removed row, a new text (a rename, a changed status mark) as
/// changed data, a Sort as a layout change and a Clear as a reset.
///
/// Each row gives the entry text (see MiniHtml.h) as its display text and
/// the plain text read to a screen reader as its accessible text. The rows
/// can be selected but not edited. The list's selection is not presented:
/// the view keeps its own, set from the list's by the window.
///
/// Lives in the editing layer as it needs QtCore only; so the list and its
/// model are tested together without widgets.
class EntryListModel : public QAbstractListModel, private EntryListObserver {
    Q_OBJECT

public:
    explicit EntryListModel(QObject* parent = nullptr);
    ~EntryListModel() override;

    /// Presents \a list from now on (nullptr: no rows). The list must either
    /// outlive this model or tell it that it goes, which it does itself when
    /// destroyed. A list is presented by one model at a time.
    void setList(const EntryList* list);
    const EntryList* list() const { return m_list; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void entryAboutToBeInserted(int row) override;
    void entryInserted() override;
    void entryAboutToBeRemoved(int row) override;
    void entryRemoved() override;
    void entryTextChanged(int row) override;
    void entriesAboutToBeReordered() override;
    void entriesReordered(const std::vector<std::size_t>& previousIndex) override;
    void entriesAboutToBeReplaced() override;
    void entriesReplaced() override;
    void observationEnded() override;

    const EntryList* m_list = nullptr;
};

}  // namespace quorvel::editing
