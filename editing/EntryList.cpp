#include "editing/EntryList.h"

#include "editing/MiniHtml.h"
#include "xml/Node.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>

namespace quorvel::editing {

namespace {

/// The C and POSIX locales name no language, and ICU collates them by code
/// point: upper case before lower case, letters after "_" and digits in
/// between. Entry lists need a real linguistic order there as well.
QLocale collationLocaleFor(const QLocale& requested)
{
    if (requested.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return requested;
}

QCollator makeEntryCollator(const QLocale& requested)
{
    QCollator collator(collationLocaleFor(requested));
    // Tertiary strength: case decides only between texts that are otherwise
    // equal, lower case first. Punctuation stays significant so that symbols
    // sort before digits and digits before letters.
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setIgnorePunctuation(false);
    collator.setNumericMode(false);
    return collator;
}

/// The collator for the current default locale. Built once and kept; built
/// again only when the default locale has been changed in between (which the
/// program never does, but tests do to check the C-locale fallback).
/// Used on the user-interface thread only.
const QCollator& entryCollator()
{
    struct Cached {
        QLocale requested;
        QCollator collator;
    };
    static Cached cached{QLocale(), makeEntryCollator(QLocale())};
    const QLocale current;
    if (current != cached.requested)
        cached = Cached{current, makeEntryCollator(current)};
    return cached.collator;
}

bool isValidIndex(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

bool liesWithin(const xml::Node* node, const xml::Node* ancestor)
{
    for (; node != nullptr; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

}  // namespace

bool entryTextLess(const QString& a, const QString& b)
{
    return entryCollator().compare(entrySortText(a), entrySortText(b)) < 0;
}

EntryList::EntryList(const EntryList& other) : m_entries(other.m_entries), m_selected(other.m_selected) {}

EntryList& EntryList::operator=(const EntryList& other)
{
    if (this == &other)
        return *this;
    if (m_observer)
        m_observer->entriesAboutToBeReplaced();
    m_entries = other.m_entries;
    m_selected = other.m_selected;
    if (m_observer)
        m_observer->entriesReplaced();
    return *this;
}

EntryList::~EntryList()
{
    if (m_observer)
        m_observer->observationEnded();
}

void EntryList::setObserver(EntryListObserver* observer) const
{
    if (m_observer == observer)
        return;
    EntryListObserver* previous = std::exchange(m_observer, observer);
    if (previous)
        previous->observationEnded();
}

void EntryList::Clear()
{
    m_selected = -1;
    if (m_entries.empty())
        return;
    if (m_observer)
        m_observer->entriesAboutToBeReplaced();
    m_entries.clear();
    if (m_observer)
        m_observer->entriesReplaced();
}

void EntryList::Append(const QString& text, xml::Node* element)
{
    if (m_observer)
        m_observer->entryAboutToBeInserted(Count());
    m_entries.push_back(Entry{text, element});
    if (m_observer)
        m_observer->entryInserted();
}

void EntryList::Sort()
{
    m_selected = -1;
    // One sort key per entry instead of a full collation per comparison.
    const QCollator& collator = entryCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        keys.push_back(collator.sortKey(entrySortText(entry.text)));

    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    // Already in order: nothing moves, so there is nothing to tell.
    if (std::is_sorted(order.begin(), order.end()))
        return;

    if (m_observer)
        m_observer->entriesAboutToBeReordered();
    std::vector<Entry> sorted;
    sorted.reserve(m_entries.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(m_entries[index]));
    m_entries = std::move(sorted);
    if (m_observer)
        m_observer->entriesReordered(order);
}

void EntryList::SetText(int index, const QString& text)
{
    if (!isValidIndex(index, m_entries.size()))
        return;
    QString& current = m_entries[static_cast<std::size_t>(index)].text;
    // The completion check sets every text after each answer; most stay the same.
    if (current == text)
        return;
    current = text;
    if (m_observer)
        m_observer->entryTextChanged(index);
}

void EntryList::Remove(int index)
{
    if (!isValidIndex(index, m_entries.size()))
        return;
    if (m_observer)
        m_observer->entryAboutToBeRemoved(index);
    m_entries.erase(m_entries.begin() + index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    if (m_observer)
        m_observer->entryRemoved();
}

int EntryList::Find(const QString& text) const
{
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        if (m_entries[index].text.compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    }
    return -1;
}

void EntryList::Select(int index) { m_selected = isValidIndex(index, m_entries.size()) ? index : -1; }

xml::Node* EntryList::SelectedElement() const { return m_selected >= 0 ? Element(m_selected) : nullptr; }

void EntryList::removeEntriesWithin(const xml::Node* element)
{
    if (element == nullptr)
        return;
    // From the bottom up, so the indices still to visit stay valid.
    for (int index = Count() - 1; index >= 0; --index) {
        if (liesWithin(Element(index), element))
            Remove(index);
    }
}

}  // namespace quorvel::editing
