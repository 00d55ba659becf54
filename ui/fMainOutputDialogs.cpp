// The dialogs that choose where an output goes and in which format: the
// report's (Export) and the comparison's (Compare). Both offer their formats'
// filters, give a name typed without a suffix the chosen format's suffix, and
// come back with a path that cannot be written until one can or the person
// cancels.

#include "ui/fMain.h"

#include "editing/SavePathCheck.h"
#include "report/CompareWriters.h"
#include "report/Report.h"
#include "resources/Strings.h"
#include "ui/FileDialog.h"
#include "ui/WindowPlacement.h"

using quorvel::Str;
using quorvel::text;
using quorvel::editing::DialogIcon;

namespace {

/// The row of \a formats whose filter is \a filter; the first otherwise.
template <typename Format>
const Format& formatOfFilter(std::span<const Format> formats, const QString& filter)
{
    for (const Format& format : formats)
        if (text(format.filter) == filter)
            return format;
    return formats.front();
}

template <typename Format>
QFileDialog* makeOutputDialog(QWidget* owner, const QString& folder, const char* name, quorvel::Str title,
                              std::span<const Format> formats)
{
    QStringList filters;
    for (const Format& format : formats)
        filters.append(text(format.filter));
    auto* dialog = new quorvel::ui::FileDialog(owner, QString(), folder);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(text(title));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(formats.front().suffix.toString());
    // A name typed without a suffix gets the one of the format chosen.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog, formats](const QString& filter) {
        dialog->setDefaultSuffix(formatOfFilter(formats, filter).suffix.toString());
    });
    quorvel::ui::keepCentredOnOwnersScreen(dialog);
    return dialog;
}

/// Runs \a dialog until it gives a path that may be written or is cancelled;
/// \a fileFor turns the name and filter chosen into the output's file and
/// format, \a refuse tells why a path cannot be written.
template <typename Choice, typename Format, typename FileFor, typename Refuse>
std::optional<Choice> chooseOutput(QFileDialog* dialog, const QString& proposedName,
                                   std::span<const Format> formats, FileFor fileFor, Refuse refuse)
{
    if (!proposedName.isEmpty())
        quorvel::ui::startDialogAt(dialog, proposedName);
    // Refused paths come back to the dialog, as in the survey's save dialog.
    while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        const auto file = fileFor(dialog->selectedFiles().constFirst(),
                                  formatOfFilter(formats, dialog->selectedNameFilter()));
        quorvel::ui::startDialogAt(dialog, file.path);
        const std::optional<quorvel::editing::SavePathRefusal> refusal =
            quorvel::editing::refuseSavePath(file.path);
        if (!refusal)
            return Choice{file.path, file.format};
        refuse(*refusal);
    }
    return std::nullopt;
}

}  // namespace

std::optional<quorvel::editing::ExportChoice> TQVLMainForm::chooseExport(const QString& proposedName)
{
    const auto formats = quorvel::report::reportFormats();
    if (!MyExportDlg)
        MyExportDlg = makeOutputDialog(this, m_dialogFolder, "MyExportDlg", Str::CmdExport, formats);
    return chooseOutput<quorvel::editing::ExportChoice>(
        MyExportDlg, proposedName, formats, quorvel::report::reportFileFor,
        [this](const quorvel::editing::SavePathRefusal& refusal) {
            ShowInfo(refusal.instruction, refusal.content, text(Str::ButtonOk), DialogIcon::Warning);
        });
}

std::optional<quorvel::editing::ComparisonChoice> TQVLMainForm::chooseComparison(const QString& proposedName)
{
    const auto formats = quorvel::report::compareFormats();
    if (!MyCompareDlg)
        MyCompareDlg = makeOutputDialog(this, m_dialogFolder, "MyCompareDlg", Str::CmdCompare, formats);
    return chooseOutput<quorvel::editing::ComparisonChoice>(
        MyCompareDlg, proposedName, formats, quorvel::report::comparisonFileFor,
        [this](const quorvel::editing::SavePathRefusal& refusal) {
            ShowInfo(refusal.instruction, refusal.content, text(Str::ButtonOk), DialogIcon::Warning);
        });
}
