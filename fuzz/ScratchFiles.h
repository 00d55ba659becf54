#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvel::fuzz {

/// The path of \a name in a folder of the process's own, which goes when the
/// process ends. Whatever an earlier input left at that path is removed, so
/// no input sees the files of another.
QString freshScratchPath(const QString& name);

/// freshScratchPath(\a name), holding \a bytes.
QString scratchFileWith(const QString& name, const QByteArray& bytes);

/// What the file at \a path holds; nothing when it cannot be read.
std::optional<QByteArray> fileBytes(const QString& path);

/// Whether both paths lead to one existing file, links followed.
bool namesOneFile(const QString& first, const QString& second);

}  // namespace quorvel::fuzz
