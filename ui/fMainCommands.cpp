// The survey, site and page commands of the main window. Each handler is a
// thin forward to the session; the window then shows the session's state.

#include "fMain.h"

#include "EntryListView.h"
#include "Strings.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

using quorvel::Str;
using quorvel::text;
using quorvel::editing::EntryList;
using quorvel::editing::Session;

namespace {

QStringList rowsOf(const EntryList& list)
{
    QStringList rows;
    rows.reserve(list.Count());
    for (const EntryList::Entry& entry : list.entries())
        rows << entry.text;
    return rows;
}

void showEntries(quorvel::ui::EntryListView* view, const EntryList& list)
{
    const QStringList rows = rowsOf(list);
    if (view->rows() != rows)
        view->setRows(rows);
    view->setSelectedRow(list.Selected());
}

}  // namespace

template <typename Command>
void TQVLMainForm::run(Command command)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    (m_session.*command)(m_prompts);
    render();
    keepFocusInPlace(focused);
}

void TQVLMainForm::bNewFileClick() { run(&Session::bNewFileClick); }
void TQVLMainForm::bOpenFileClick() { run(&Session::bOpenFileClick); }
void TQVLMainForm::bSaveFileClick() { run(&Session::bSaveFileClick); }
void TQVLMainForm::bCloseFileClick() { run(&Session::bCloseFileClick); }
void TQVLMainForm::bNewSiteClick() { run(&Session::bNewSiteClick); }
void TQVLMainForm::bDelSiteClick() { run(&Session::bDelSiteClick); }
void TQVLMainForm::bEditSiteClick() { run(&Session::bEditSiteClick); }
void TQVLMainForm::bAddPageClick() { run(&Session::bAddPageClick); }
void TQVLMainForm::bDelPageClick() { run(&Session::bDelPageClick); }
void TQVLMainForm::bEditPageClick() { run(&Session::bEditPageClick); }

void TQVLMainForm::lSitesClick(int row)
{
    m_session.lSites.Select(row);
    m_session.lSitesClick();
    render();
}

void TQVLMainForm::lPagesClick(int row)
{
    m_session.lPages.Select(row);
    m_session.lPagesClick();
    render();
}

void TQVLMainForm::connectCommands()
{
    const std::pair<QToolButton*, void (TQVLMainForm::*)()> buttons[] = {
        {bNewFile, &TQVLMainForm::bNewFileClick},   {bOpenFile, &TQVLMainForm::bOpenFileClick},
        {bSaveFile, &TQVLMainForm::bSaveFileClick}, {bCloseFile, &TQVLMainForm::bCloseFileClick},
        {bNewSite, &TQVLMainForm::bNewSiteClick},   {bDelSite, &TQVLMainForm::bDelSiteClick},
        {bEditSite, &TQVLMainForm::bEditSiteClick}, {bAddPage, &TQVLMainForm::bAddPageClick},
        {bDelPage, &TQVLMainForm::bDelPageClick},   {bEditPage, &TQVLMainForm::bEditPageClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    // A ribbon button and its menu item run the same handler.
    const std::pair<QAction*, void (TQVLMainForm::*)()> items[] = {
        {puAddSites, &TQVLMainForm::bNewSiteClick}, {puDelSites, &TQVLMainForm::bDelSiteClick},
        {puEditSites, &TQVLMainForm::bEditSiteClick}, {puAddPage, &TQVLMainForm::bAddPageClick},
        {puDelPage, &TQVLMainForm::bDelPageClick},   {puEditPage, &TQVLMainForm::bEditPageClick},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
    connect(lSites, &quorvel::ui::EntryListView::userSelected, this, &TQVLMainForm::lSitesClick);
    connect(lPages, &quorvel::ui::EntryListView::userSelected, this, &TQVLMainForm::lPagesClick);
    connect(cAutoCheck, &QCheckBox::toggled, this, [this](bool ticked) { m_session.autoCheck = ticked; });
}

void TQVLMainForm::render()
{
    showEntries(lSites, m_session.lSites);
    showEntries(lPages, m_session.lPages);
    showDetails();
    applyCommandStates();
}

void TQVLMainForm::buildFileDialogs()
{
    MyOpenDlg = new QFileDialog(this, QString(), QString(), text(Str::SurveyFilter));
    MyOpenDlg->setObjectName(QStringLiteral("MyOpenDlg"));
    MyOpenDlg->setAcceptMode(QFileDialog::AcceptOpen);
    MyOpenDlg->setFileMode(QFileDialog::ExistingFile);
    MyOpenDlg->setDefaultSuffix(QStringLiteral("xml"));
    MySaveDlg = new QFileDialog(this, QString(), QString(), text(Str::SurveyFilter));
    MySaveDlg->setObjectName(QStringLiteral("MySaveDlg"));
    MySaveDlg->setAcceptMode(QFileDialog::AcceptSave);
    MySaveDlg->setFileMode(QFileDialog::AnyFile);
    MySaveDlg->setDefaultSuffix(QStringLiteral("xml"));  // added to a name typed without one
}

std::optional<QString> TQVLMainForm::chooseSurveyToOpen()
{
    if (MyOpenDlg->exec() != QDialog::Accepted || MyOpenDlg->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = MyOpenDlg->selectedFiles().constFirst();
    MyOpenDlg->selectFile(path);  // the next Open starts from the name chosen last
    return path;
}

std::optional<QString> TQVLMainForm::chooseSurveySavePath()
{
    // The dialog asks before an existing file is replaced; a read-only file is
    // not accepted, so the dialog comes back until the user picks another
    // name or cancels.
    while (MySaveDlg->exec() == QDialog::Accepted && !MySaveDlg->selectedFiles().isEmpty()) {
        const QString path = MySaveDlg->selectedFiles().constFirst();
        const QFileInfo target(path);
        if (target.exists() && !target.isWritable())
            continue;
        MySaveDlg->selectFile(path);
        return path;
    }
    return std::nullopt;
}
