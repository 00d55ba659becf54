#pragma once

#include "Node.h"

#include <QByteArray>

namespace quorvel::xml {

/// Reads \a bytes by the reading rules and appends the top-level nodes to
/// \a top. Throws XmlError with one of the reader's failure texts.
void readDocument(const QByteArray& bytes, Node& top);

}  // namespace quorvel::xml
