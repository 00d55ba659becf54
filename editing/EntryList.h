#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace quorvel::xml {
class Node;
}

namespace quorvel::editing {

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
};

/// The order of Sort, applied to entrySortText of each text (the mark as
/// written, the name as typed): a linguistic collation (ICU through QCollator) with
/// letter case significant only to break ties, lower case first; symbols and
/// punctuation before digits, digits before letters. In the C or POSIX
/// locale, where the system names no language, a real linguistic locale
/// (English) is used instead so the order is the same on a bare machine.
bool entryTextLess(const QString& a, const QString& b);

}  // namespace quorvel::editing
