#pragma once

#include "xml/Node.h"

#include <QByteArray>

namespace quorvel::xml {

/// Writes the top-level nodes below \a top in the readable layout.
QByteArray writeDocument(const Node& top);

}  // namespace quorvel::xml
