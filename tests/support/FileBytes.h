#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::testing {

/// The bytes of the file at \a path; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

/// Writes \a bytes as the whole file at \a path; false when that failed.
[[nodiscard]] bool writeFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace quorvel::testing
