/*
 * Reads an EntryList through its const interface into plain values that tests can compare.
 */
#include "support/EntryListProbe.h"

#include <algorithm>

namespace quorvel::testing {

std::vector<QString> entryTexts(const editing::EntryList& list)
{
    std::vector<QString> texts;
    for (const editing::EntryList::Entry& entry : list.entries())
        texts.push_back(entry.text);
    return texts;
}

QString selectedEntryText(const editing::EntryList& list)
{
    // A negative Selected() means no selection, so it is tested before Text() is called.
    return list.Selected() < 0 ? kNoSelection : list.Text(list.Selected());
}

bool listsElement(const editing::EntryList& list, const xml::Node* element, const QString& text)
{
    const auto& entries = list.entries();
    return std::any_of(entries.begin(), entries.end(), [&](const editing::EntryList::Entry& entry) {
        // The element is compared by address, and one entry has to match both.
        return entry.element == element && entry.text == text;
    });
}

}  // namespace quorvel::testing
