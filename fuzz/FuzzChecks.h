#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::xml {
class Node;
}

/// The checks behind the fuzz targets, shared with the test that replays the
/// inputs they once failed on. Each takes any bytes; a crash, a hang or a
/// sanitizer report is a failure, and so is a non-null string returned.
namespace quorvel::fuzz {

/// Deeper documents are not written by the idempotency check: the readable
/// layout indents every level, so its size grows with the square of the depth.
constexpr int kDeepestSerializedNesting = 2000;

/// Reads the bytes as a document: a tree or an XmlError, nothing else.
void readAnyBytes(const QByteArray& bytes);

/// Reads the bytes, checks them as an opened survey against several
/// catalogue versions and walks and edits the sites of every accepted one.
void checkAsSurvey(const QByteArray& bytes);

/// For bytes that load: whether writing, reading and writing again changes
/// nothing. Returns what differs, or a null string.
QString saveIdempotenceFailure(const QByteArray& bytes);

/// How the tree read back from a saved file differs from the tree in memory
/// it was written from, or a null string. An element's character data is
/// compared as one text: tree operations may leave it split into runs that
/// the file cannot tell apart.
QString readBackDifference(const xml::Node& inMemory, const xml::Node& readBack);

}  // namespace quorvel::fuzz
