#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::fuzz {

/// Builds a tree deeper than kDeepestSerializedNesting straight in memory
/// (the first two bytes give the depth beyond it, the rest the shape of each
/// level: attributes, texts, comments, siblings) and writes it. Writing must
/// not fail and its size must stay linear in the tree's: a fixed amount per
/// node beside its content. Returns what went wrong, or a null string.
QString deepWriterFailure(const QByteArray& bytes);

}  // namespace quorvel::fuzz
