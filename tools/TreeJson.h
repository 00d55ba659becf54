#pragma once

#include "xml/Node.h"

#include <QByteArray>

namespace quorvel::tools {

/// The nodes below \a top as {"nodes":[...]}; each node is
/// {"kind","name","attributes","text","children"}, where name, attributes and
/// children appear for elements only. Walks the tree without recursion, so
/// nesting depth costs no stack.
QByteArray documentTreeJson(const xml::Node& top);

}  // namespace quorvel::tools
