#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace quorvel::xml {
class Node;
}

namespace quorvel::editing {

/// Told of every change to an EntryList's entries, so that a view of the
/// list can follow row by row instead of being rebuilt. A change the list
/// does not make (an equal text, a Sort that moves nothing, a Clear of an
/// empty list) is not told. The selection is no part of it.
///
/// Each change comes as a pair (about to / done) around the change itself,
/// except a text change, told once it is made.
class EntryListObserver {
public:
    virtual void entryAboutToBeInserted(int index) = 0;
    virtual void entryInserted() = 0;
    virtual void entryAboutToBeRemoved(int index) = 0;
    virtual void entryRemoved() = 0;
    virtual void entryTextChanged(int index) = 0;
    virtual void entriesAboutToBeReordered() = 0;
    /// \a previousIndex holds, for each entry now in the list, the index it
    /// had before.
    virtual void entriesReordered(const std::vector<std::size_t>& previousIndex) = 0;
    /// Every entry is about to be replaced (by none, or by another list's).
    virtual void entriesAboutToBeReplaced() = 0;
    virtual void entriesReplaced() = 0;
    /// The list no longer tells this observer anything: it is being destroyed,
    /// or another observer took its place.
    virtual void observationEnded() = 0;

protected:
    ~EntryListObserver() = default;
};

/// The list behind the site list and the page list: entries of a display
/// text (a status mark, if any, and a name written with entryTextOfName; see
/// MiniHtml.h) and a reference to the survey element the entry stands for,
/// plus one selected index or none (-1).
///
/// The list never owns an element. Whoever removes an element from the
/// survey, or discards the survey, removes the entries that refer to it at
/// the same time (removeEntriesWithin, Clear).
///
/// None of the operations counts as the user's selection: the window's
/// selection handlers run only for the user's clicks and key moves.
class EntryList {
public:
    struct Entry {
        QString text;
        xml::Node* element = nullptr;
    };

    EntryList() = default;
    /// A copy has the entries and the selection, but no observer.
    EntryList(const EntryList& other);
    /// Tells this list's observer that every entry was replaced.
    EntryList& operator=(const EntryList& other);
    ~EntryList();

    /// Tells \a observer (nullptr: nobody) of every change from now on; an
    /// observer told so far hears observationEnded. Observing changes nothing
    /// in the list, so a const list can be observed.
    void setObserver(EntryListObserver* observer) const;

    /// Removes every entry; nothing is selected.
    void Clear();
    /// Adds an entry at the end, whatever the order of the others; the
    /// selection stays on the same entry.
    void Append(const QString& text, xml::Node* element);
    /// Orders all entries by their whole text with the linguistic collation
    /// (see entryTextLess) and leaves nothing selected. Sorts every time.
    void Sort();
    /// Replaces the text of entry \a index in place: position, element and
    /// selection stay, nothing is re-sorted.
    void SetText(int index, const QString& text);
    /// Removes entry \a index; the entries below move up; when it was the
    /// selected one, nothing is selected (otherwise the selection stays on
    /// the same entry).
    void Remove(int index);
    /// The first index, from the top, whose whole text equals \a text ignoring
    /// letter case; -1 when there is none.
    int Find(const QString& text) const;
    /// Selects entry \a index, or nothing for -1 (or any index out of range).
    void Select(int index);

    int Count() const { return static_cast<int>(m_entries.size()); }
    const QString& Text(int index) const { return m_entries.at(static_cast<std::size_t>(index)).text; }
    xml::Node* Element(int index) const { return m_entries.at(static_cast<std::size_t>(index)).element; }
    int Selected() const { return m_selected; }
    /// The selected entry's element, or nullptr.
    xml::Node* SelectedElement() const;

    /// Removes every entry whose element is \a element or lies below it, as
    /// Remove does for each (so the selection follows Remove's rule).
    void removeEntriesWithin(const xml::Node* element);

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    int m_selected = -1;
    mutable EntryListObserver* m_observer = nullptr;
};

/// The order of Sort, applied to entrySortText of each text (the mark as
/// written, the name as typed): a linguistic collation (ICU through QCollator) with
/// letter case significant only to break ties, lower case first; symbols and
/// punctuation before digits, digits before letters. In the C or POSIX
/// locale, where the system names no language, a real linguistic locale
/// (English) is used instead so the order is the same on a bare machine.
bool entryTextLess(const QString& a, const QString& b);

}  // namespace quorvel::editing
