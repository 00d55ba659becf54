#pragma once

#include "xml/Node.h"
#include "xml/TreeBudget.h"

#include <QByteArray>

namespace quorvel::xml {

/// The deepest level of elements a document may have, the root element
/// being level 1; an element below it makes reading fail. The program's own
/// surveys reach level 5. The limit keeps the readable layout, which indents
/// every level by two more blanks, within a constant factor of the size of
/// the file read, and every walk over the tree within a constant factor of
/// its size.
inline constexpr std::size_t kMaxNestingDepth = 256;

/// Reads \a bytes by the reading rules and appends the top-level nodes to
/// \a top. Throws XmlError with one of the reader's failure texts, among
/// them one for an element nested deeper than kMaxNestingDepth, and its
/// place: the "<" of the tag at fault; the end of the file for a close tag or
/// root element it lacks; the start of the file for a refused encoding.
/// Texts read from a UTF-8 file stay runs of \a bytes (see NodeText): the
/// characters of \a bytes must outlive the nodes.
///
/// The strings made for the tree and the reader's own lists are charged to
/// \a budget, which the arena of \a top must be charging its blocks to as
/// well. Once the budget is passed, reading stops with a failure that says
/// so, at the place reached.
void readDocument(const QByteArray& bytes, Node& top, TreeBudget& budget);

}  // namespace quorvel::xml
