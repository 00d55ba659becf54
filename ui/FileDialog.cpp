/*
 * Hides visible completion popups before a dialog finishes, and finds an existing folder for a
 * dialog to start in.
 */
#include "ui/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>

namespace quorvel::ui {

void FileDialog::done(int result)
{
    for (const QCompleter* completer : findChildren<QCompleter*>())
        if (completer->popup() && completer->popup()->isVisible())
            completer->popup()->hide();
    QFileDialog::done(result);
}

void startDialogAt(QFileDialog* dialog, const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    // If only /a exists, /a/b/c.txt climbs from /a/b to /a and leaves b/c.txt as the name; a
    // folder that is its own parent ends the climb.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    dialog->setDirectory(folder);
    dialog->selectFile(QDir(folder).relativeFilePath(path));
}

}  // namespace quorvel::ui
