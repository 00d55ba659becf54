#pragma once

#include "editing/EntryList.h"

#include <QString>

#include <vector>

namespace quorvel::testing {

/// What selectedEntryText() gives when no entry is selected.
inline const QString kNoSelection = QStringLiteral("<none>");

/// The entries' texts, in list order.
std::vector<QString> entryTexts(const editing::EntryList& list);

/// The selected entry's text, or kNoSelection.
QString selectedEntryText(const editing::EntryList& list);

/// True when an entry refers to \a element under the text \a text.
bool listsElement(const editing::EntryList& list, const xml::Node* element, const QString& text);

}  // namespace quorvel::testing
