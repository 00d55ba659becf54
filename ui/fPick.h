#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QListWidget;
class QPushButton;

namespace quorvel::ui {

/// The guideline file picker: a list of file names with "&Ok" and "&Cancel".
///
/// "&Ok" is enabled only while an entry is selected, so an accepted dialog
/// always has a Selected name. Every way of ending it other than "&Ok" or a
/// double click on a selection counts as Cancel.
class TMyPicker : public QDialog {
    Q_OBJECT

public:
    explicit TMyPicker(QWidget* owner);

    /// Fills the list with \a names in the given order, none selected. Runs no handler.
    void setNames(const QStringList& names);

    /// Shows the picker modally, centred on the screen that shows its owner's
    /// window, like every dialog of the program; QDialog::Accepted or
    /// QDialog::Rejected.
    int exec() override;

    /// Fills a fresh picker with \a names, shows it and gives the chosen name,
    /// or nothing when it was cancelled.
    static std::optional<QString> choose(QWidget* owner, const QStringList& names);

    /// The text of the entry selected last; empty until an entry was
    /// selected, and never cleared afterwards.
    QString Selected;

    void FormCreate();
    /// Follows the list's selection; run it once after setNames() so that "&Ok"
    /// starts disabled.
    void TheListClick();
    /// A double click on an entry: ends the dialog with OK while an entry is selected.
    void TheListDblClick();

private:
    void createControls();
    void placeOnScreen();

    QWidget* pBackground = nullptr;
    QListWidget* TheList = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;
};

}  // namespace quorvel::ui
