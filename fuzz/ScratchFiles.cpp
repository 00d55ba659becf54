#include "ScratchFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace quorvel::fuzz {

namespace {

/// In memory where the system offers it: saving syncs the file to disk,
/// which would otherwise cost more than everything else a session does.
std::unique_ptr<QTemporaryDir> makeScratchFolder()
{
    auto folder = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quorvel-fuzz-XXXXXX"));
    if (!folder->isValid())
        folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        std::abort();  // no check can run without somewhere to write
    return folder;
}

}  // namespace

QString freshScratchPath(const QString& name)
{
    static const std::unique_ptr<QTemporaryDir> folder = makeScratchFolder();
    const QString path = folder->filePath(name);
    QFile::remove(path);
    return path;
}

QString scratchFileWith(const QString& name, const QByteArray& bytes)
{
    const QString path = freshScratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

std::optional<QByteArray> fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool namesOneFile(const QString& first, const QString& second)
{
    const QString canonical = QFileInfo(first).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(second).canonicalFilePath();
}

}  // namespace quorvel::fuzz
