// The survey, site and page commands of the main window. Each handler is a
// thin forward to the session; the window then shows the session's state.

#include "ui/fMain.h"

#include "editing/CommandGuard.h"
#include "editing/SavePathCheck.h"
#include "resources/Strings.h"
#include "ui/EntryListView.h"
#include "ui/FileDialog.h"
#include "ui/WorkInBackground.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

using quorvel::Str;
using quorvel::text;
using quorvel::editing::DialogIcon;
using quorvel::editing::Session;

void TQVLMainForm::guarded(const std::function<void()>& handler)
{
    if (!m_session)
        return;  // nothing to act on before a successful start-up
    quorvel::editing::runCommand(m_prompts, handler);
    // Whatever the handler left behind is shown, also after a failure.
    quorvel::editing::runCommand(m_prompts, [this] { render(); });
}

namespace {

/// What a command can change that decides where the work goes on: a command
/// that was cancelled or refused leaves all of it as it was.
struct ShownState {
    const void* survey;
    int sites;
    int pages;
    int selectedSite;
    int selectedPage;

    explicit ShownState(const Session& session)
        : survey(session.fMyDoc()), sites(session.lSites().Count()), pages(session.lPages().Count()),
          selectedSite(session.lSites().Selected()), selectedPage(session.lPages().Selected())
    {
    }
    bool operator==(const ShownState&) const = default;
};

}  // namespace

template <typename Command>
void TQVLMainForm::run(Command command, FocusAfter next)
{
    if (!m_session)
        return;  // nothing to act on before a successful start-up
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const ShownState before(*m_session);
    guarded([this, command] { (m_session.get()->*command)(m_prompts); });
    const bool changed = !(before == ShownState(*m_session));
    if (!changed || !moveFocusTo(next))
        keepFocusInPlace(focused);
}

bool TQVLMainForm::moveFocusTo(FocusAfter next)
{
    QWidget* target = nullptr;
    switch (next) {
    case FocusAfter::InPlace:
        return false;
    case FocusAfter::Sites:
        target = lSites;
        break;
    case FocusAfter::Pages:
        target = lPages->model()->rowCount() > 0 ? static_cast<QWidget*>(lPages) : lSites;
        break;
    case FocusAfter::Details:
        // The answer given, or the first answer: the next letter or Enter acts on the checkpoint shown.
        target = rgFulfilled->checkedButton() ? rgFulfilled->checkedButton() : rgFulfilled->button(0);
        break;
    }
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void TQVLMainForm::bNewFileClick() { run(&Session::newSurvey, FocusAfter::Sites); }
void TQVLMainForm::bOpenFileClick() { run(&Session::openSurvey, FocusAfter::Sites); }
void TQVLMainForm::bSaveFileClick() { run(&Session::saveSurvey, FocusAfter::InPlace); }
void TQVLMainForm::bCloseFileClick() { run(&Session::closeSurvey, FocusAfter::Sites); }
void TQVLMainForm::bMergeFileClick() { run(&Session::mergeSurvey, FocusAfter::InPlace); }
void TQVLMainForm::bImportFileClick() { run(&Session::importSurvey, FocusAfter::Sites); }
void TQVLMainForm::bNewSiteClick() { run(&Session::addSite, FocusAfter::Sites); }
void TQVLMainForm::bDelSiteClick() { run(&Session::deleteSite, FocusAfter::Sites); }
void TQVLMainForm::bEditSiteClick() { run(&Session::renameSite, FocusAfter::InPlace); }
void TQVLMainForm::bAddPageClick() { run(&Session::addPage, FocusAfter::Details); }
void TQVLMainForm::bDelPageClick() { run(&Session::deletePage, FocusAfter::Pages); }
void TQVLMainForm::bEditPageClick() { run(&Session::renamePage, FocusAfter::InPlace); }

void TQVLMainForm::bExportClick()
{
    runWritingCommand([this](quorvel::editing::BackgroundWork& work) {
        return m_session->exportReport(m_prompts, work);
    }, Str::ReportWritten);
}

void TQVLMainForm::bCompareClick()
{
    runWritingCommand([this](quorvel::editing::BackgroundWork& work) {
        return m_session->compareWithSurvey(m_prompts, work);
    }, Str::ComparisonWritten);
}

void TQVLMainForm::runWritingCommand(
    const std::function<std::optional<QString>(quorvel::editing::BackgroundWork&)>& command, Str written)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    lStatusMessage->clear();  // an earlier output's place would pass for this one's
    lStatusMessage->hide();
    std::optional<QString> path;
    guarded([this, &command, &path] {
        quorvel::ui::WorkInBackground work(this);
        path = command(work);
    });
    keepFocusInPlace(focused);
    // Told once the focus is back, so that its own announcement comes first.
    if (path)
        showStatusMessage(text(written).arg(QDir::toNativeSeparators(*path)));
}

void TQVLMainForm::lSitesClick(int row)
{
    guarded([this, row] { m_session->selectSite(row); });
}

void TQVLMainForm::lPagesClick(int row)
{
    guarded([this, row] { m_session->selectPage(row); });
}

void TQVLMainForm::connectCommands()
{
    m_commands.connectTo(this);
    connect(lSites, &quorvel::ui::EntryListView::userSelected, this, &TQVLMainForm::lSitesClick);
    connect(lPages, &quorvel::ui::EntryListView::userSelected, this, &TQVLMainForm::lPagesClick);
    connect(cAutoCheck, &QCheckBox::toggled, this, [this](bool ticked) {
        if (m_session)
            m_session->setAutoCheck(ticked);
    });
}

void TQVLMainForm::render()
{
    // The rows follow the lists by themselves; the selections are set here.
    lSites->setSelectedRow(m_session->lSites().Selected());
    lPages->setSelectedRow(m_session->lPages().Selected());
    showDetails();
    showProgress();
    showTarget();
    applyCommandStates();
}

namespace {

/// A dialog for survey files; the suffix is added to a name typed without one.
QFileDialog* makeSurveyDialog(QWidget* parent, const QString& folder, const char* name,
                              QFileDialog::AcceptMode acceptMode, QFileDialog::FileMode fileMode)
{
    auto* dialog = new quorvel::ui::FileDialog(parent, QString(), folder, text(Str::SurveyFilter));
    dialog->setObjectName(QLatin1String(name));
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    dialog->setDefaultSuffix(QStringLiteral("xml"));
    quorvel::ui::keepCentredOnOwnersScreen(dialog);
    return dialog;
}

}  // namespace

QFileDialog* TQVLMainForm::openDialog()
{
    if (!MyOpenDlg)
        MyOpenDlg = makeSurveyDialog(this, m_dialogFolder, "MyOpenDlg", QFileDialog::AcceptOpen,
                                     QFileDialog::ExistingFile);
    return MyOpenDlg;
}

QFileDialog* TQVLMainForm::saveDialog()
{
    if (!MySaveDlg)
        MySaveDlg = makeSurveyDialog(this, m_dialogFolder, "MySaveDlg", QFileDialog::AcceptSave,
                                     QFileDialog::AnyFile);
    return MySaveDlg;
}

std::optional<QString> TQVLMainForm::chooseSurveyToOpen()
{
    QFileDialog* dialog = openDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    dialog->selectFile(path);  // the next Open starts from the name chosen last
    return path;
}


std::optional<QString> TQVLMainForm::chooseSurveySavePath(const QString& proposed)
{
    QFileDialog* dialog = saveDialog();
    if (!proposed.isEmpty())
        quorvel::ui::startDialogAt(dialog, proposed);  // where the last save failed
    // The dialog asks before an existing file is replaced. A path in a folder
    // that does not exist, or a read-only file, is refused with a message
    // that says why, and the dialog comes back with that path until the user
    // picks another one or cancels.
    while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        const QString path = dialog->selectedFiles().constFirst();
        quorvel::ui::startDialogAt(dialog, path);  // the next Save starts from the name chosen last
        const std::optional<quorvel::editing::SavePathRefusal> refusal =
            quorvel::editing::refuseSavePath(path);
        if (!refusal)
            return path;
        ShowInfo(refusal->instruction, refusal->content, text(Str::ButtonOk), DialogIcon::Warning);
    }
    return std::nullopt;
}
