#pragma once

#include "xml/Node.h"

#include <QByteArray>

namespace quorvel::xml {

/// Writes the top-level nodes below \a top in the readable layout. A tree
/// read from a file writes to about that file's size, \a readSize bytes:
/// given, it saves a walk over the tree to guess the size of the output.
QByteArray writeDocument(const Node& top, qsizetype readSize = 0);

}  // namespace quorvel::xml
