#include "ui/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace quorvel::ui {

void FileDialog::done(int result)
{
    for (const QCompleter* completer : findChildren<QCompleter*>())
        if (completer->popup() && completer->popup()->isVisible())
            completer->popup()->hide();
    QFileDialog::done(result);
}

}  // namespace quorvel::ui
