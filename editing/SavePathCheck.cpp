#include "editing/SavePathCheck.h"

#include "resources/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel::editing {

std::optional<SavePathRefusal> refuseSavePath(const QString& path)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return SavePathRefusal{text(Str::SaveFolderMissingTitle),
                               text(Str::SaveFolderMissingText).arg(QDir::toNativeSeparators(folder))};
    // exists() follows a symbolic link: a link is judged by the file it names.
    // A file that nobody may write is read-only also for a user whom
    // permissions do not bind (root): it was marked so on purpose.
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & anyWrite)))
        return SavePathRefusal{text(Str::SaveFileReadOnlyTitle),
                               text(Str::SaveFileReadOnlyText).arg(QDir::toNativeSeparators(path))};
    return std::nullopt;
}

}  // namespace quorvel::editing
