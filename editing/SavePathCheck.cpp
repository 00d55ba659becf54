#include "SavePathCheck.h"

#include "Strings.h"

#include <QDir>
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
    if (target.exists() && (!target.isFile() || !target.isWritable()))
        return SavePathRefusal{text(Str::SaveFileReadOnlyTitle),
                               text(Str::SaveFileReadOnlyText).arg(QDir::toNativeSeparators(path))};
    return std::nullopt;
}

}  // namespace quorvel::editing
