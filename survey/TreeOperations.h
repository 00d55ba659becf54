#pragma once

#include "xml/Node.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

/// The operations through which the program reads and changes a survey tree.
/// Every lookup walks the children in order; nothing is indexed. Wherever
/// letter case is ignored, the comparison is Unicode-aware (Qt::CaseInsensitive),
/// except readAttribute, which follows the reader's ASCII-only attribute lookup.
namespace quorvel::survey {

/// True when \a a and \a b differ at most in upper and lower case letters.
using xml::sameIgnoringCase;

/// The element's name as stored.
const QString& elementName(const xml::Node& element);

/// Number of child nodes of every kind (comments, text runs... included).
std::size_t childCount(const xml::Node& element);
/// The child node at \a index in document order, or nullptr when out of range.
xml::Node* childAt(const xml::Node& element, std::size_t index);

/// The first direct child element named \a name (case ignored), or nullptr.
xml::Node* findChild(const xml::Node& element, QStringView name);
/// findChild, or a new last child element named \a name when there is none.
xml::Node* findOrAddChild(xml::Node& element, const QString& name);
/// Appends a new, empty element named \a name as the last child. Own text
/// of \a element that is only white space is dropped when this is its first
/// child, as reading the saved tree would drop it.
xml::Node* addChild(xml::Node& element, const QString& name);

/// The first child element named \a elementName that carries \a attributeName
/// with a value equal to \a value, all three compared ignoring case; nullptr
/// when none matches. With \a recursive, the whole subtree is searched
/// depth-first in document order. Never recurses on the call stack.
xml::Node* findChildByAttributeValue(const xml::Node& element, QStringView elementName,
                                     QStringView attributeName, QStringView value, bool recursive);

/// Replaces \a out by every element below \a element, at any depth, named
/// \a name (case ignored), in document order.
void findDescendants(const xml::Node& element, QStringView name, std::vector<xml::Node*>& out);

/// Removes \a element with its subtree from its parent, together with a run
/// of text that directly follows it among its siblings (in a file, such a run
/// trails the element); \a element and every reference into its subtree are
/// invalid afterwards. An element without a parent is left alone. The saved
/// and re-read tree equals the tree left behind.
void deleteElement(xml::Node& element);

/// Whether the element carries an attribute named \a name (case ignored).
bool hasAttribute(const xml::Node& element, QStringView name);
/// The attribute's value, or \a fallback when it is missing or empty.
QString readAttribute(const xml::Node& element, QStringView name, const QString& fallback = {});
/// Replaces the value of the attribute named \a name (case ignored), keeping
/// its place and its stored name, or appends a new one. An empty \a value is
/// stored as it is.
void writeAttribute(xml::Node& element, const QString& name, const QString& value);

/// Removes every attribute named \a name (case ignored); the others keep
/// their order. Nothing happens when there is none.
void removeAttribute(xml::Node& element, QStringView name);

/// The text of findChild(\a name), even when empty; \a fallback when there is no such child.
QString readChildText(const xml::Node& element, QStringView name, const QString& fallback = {});
/// Sets the text of findOrAddChild(\a name).
void writeChildText(xml::Node& element, const QString& name, const QString& text);

/// The element's own decoded text.
QString elementText(const xml::Node& element);
/// Replaces the element's text by \a value in plain decimal ("-1", "0", "2").
void setIntegerText(xml::Node& element, int value);
/// The element's text as a signed 32-bit number: leading blanks, an optional
/// sign, then decimal digits or hexadecimal digits after "$", "x" or "0x".
/// Nothing for any other text.
std::optional<int> readIntegerText(const xml::Node& element);
/// \a text read as readIntegerText reads an element's text.
std::optional<int> readWholeNumber(QStringView text);

}  // namespace quorvel::survey
