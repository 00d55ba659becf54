#pragma once

#include "xml/Node.h"

#include <QByteArray>
#include <string>

namespace quorvel::xml::testing {

/// A one-line picture of a tree, for comparing trees in failure messages:
/// element(name attr=value ...)[text]{children} and kind:"content" leaves.
std::string dump(const Node& node);

/// Dump of all top-level nodes read from \a bytes, or "error: <message>".
std::string dumpParsed(const QByteArray& bytes);

}  // namespace quorvel::xml::testing
