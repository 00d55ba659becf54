#pragma once

#include <QFileDialog>

namespace quorvel::ui {

/// A file dialog that closes its name completion before it closes itself.
/// Enter typed while the completion list shows reaches the name field through
/// that list; the dialog then closes but the list would stay open with the
/// keyboard grabbed, and the window underneath would take no key and not
/// become active again until a click.
class FileDialog : public QFileDialog {
    Q_OBJECT

public:
    using QFileDialog::QFileDialog;

    void done(int result) override;
};

/// Lets \a dialog start at \a path, also when its folder does not exist: the
/// dialog then shows the nearest folder that does, with the rest of the path
/// as the name (given whole, it would read that as a name inside its folder).
void startDialogAt(QFileDialog* dialog, const QString& path);

}  // namespace quorvel::ui
