#pragma once

#include <QString>

#include <optional>

namespace quorvel::editing {

/// Why the save dialog refuses a path: the message to show before it asks again.
struct SavePathRefusal {
    QString instruction;
    QString content;
};

/// Whether the save dialog may return \a path: its folder must exist, and an
/// existing file there must be a regular file that may be written. Nothing
/// when it may, otherwise the message that says why not. A file without any
/// write permission counts as read-only even for a user they do not bind.
std::optional<SavePathRefusal> refuseSavePath(const QString& path);

}  // namespace quorvel::editing
