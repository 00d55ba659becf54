// The Page Details panel of the main window: showing the selected page's
// checkpoint, recording what the user enters, the navigation buttons, the
// screenshot browser, the checkpoint link and the completion check.

#include "fMain.h"

#include "CheckpointDetail.h"
#include "HtmlLabel.h"
#include "LinkSafety.h"
#include "Strings.h"
#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>

using quorvel::Str;
using quorvel::text;

namespace {

/// Selects answer \a verdict, or none for -1, without it counting as the user's choice.
void selectAnswer(QButtonGroup* group, int verdict)
{
    if (QAbstractButton* answer = group->button(verdict)) {
        answer->setChecked(true);
        return;
    }
    group->setExclusive(false);  // an exclusive group cannot be emptied otherwise
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

void TQVLMainForm::connectDetails()
{
    connect(bFirst, &QPushButton::clicked, this, [this] { navigate(&quorvel::editing::Session::bFirstClick); });
    connect(bPrev, &QPushButton::clicked, this, [this] { navigate(&quorvel::editing::Session::bPrevClick); });
    connect(bNext, &QPushButton::clicked, this, [this] { navigate(&quorvel::editing::Session::bNextClick); });
    connect(bLast, &QPushButton::clicked, this, [this] { navigate(&quorvel::editing::Session::bLastClick); });
    // Only the user's own changes count: idClicked and textEdited never fire
    // for what the window fills in itself.
    connect(rgFulfilled, &QButtonGroup::idClicked, this, [this] { rgFulfilledClick(); });
    connect(ePComment, &QLineEdit::textEdited, this, [this] { rgFulfilledClick(); });
    connect(PageComment, &QLineEdit::textEdited, this, &TQVLMainForm::PageCommentChange);
    connect(PageScreenshot, &QLineEdit::textEdited, this, &TQVLMainForm::PageScreenshotChange);
    connect(PageScreenshotBrowse, &QToolButton::clicked, this, &TQVLMainForm::browseScreenshot);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), PageScreenshot, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f4, &QShortcut::activated, this, &TQVLMainForm::browseScreenshot);
    connect(lCheck, &quorvel::ui::HtmlLabel::linkClicked, this, &TQVLMainForm::lCheckAnchorClick);
    connect(bCheck, &QToolButton::clicked, this, &TQVLMainForm::bCheckClick);
}

void TQVLMainForm::navigate(void (quorvel::editing::Session::*step)())
{
    guarded([this, step] { (m_session.*step)(); });
}

void TQVLMainForm::rgFulfilledClick()
{
    guarded([this] { m_session.rgFulfilledClick(rgFulfilled->checkedId(), ePComment->text()); });
}

void TQVLMainForm::PageCommentChange(const QString& comment)
{
    guarded([this, &comment] { m_session.PageCommentChange(comment); });
}

void TQVLMainForm::PageScreenshotChange(const QString& typed)
{
    guarded([this, &typed] {
        const QString name = m_session.PageScreenshotChange(typed);
        if (PageScreenshot->text() != name)
            PageScreenshot->setText(name);  // not the user's change: runs nothing
    });
}

std::unique_ptr<QFileDialog> TQVLMainForm::makeScreenshotDialog(QWidget* owner, const QString& proposed)
{
    auto dialog = std::make_unique<QFileDialog>(owner, QString(), QString(), text(Str::ScreenshotFilter));
    dialog->setObjectName(QStringLiteral("ScreenshotDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);  // the folder and the file must exist
    dialog->setDefaultSuffix(QStringLiteral("png"));
    dialog->selectFile(proposed);
    quorvel::ui::keepCentredOnOwnersScreen(dialog.get());
    return dialog;
}

std::optional<QString> TQVLMainForm::chooseScreenshot(const QString& proposed)
{
    const std::unique_ptr<QFileDialog> dialog = makeScreenshotDialog(this, proposed);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

void TQVLMainForm::browseScreenshot()
{
    const std::optional<QString> chosen = m_prompts.chooseScreenshot(PageScreenshot->text());
    if (!chosen)
        return;
    // Only the bare file name is ever stored; the chosen file is the user's change.
    const QString name = QFileInfo(*chosen).fileName();
    PageScreenshot->setText(name);
    PageScreenshotChange(name);
}

void TQVLMainForm::lCheckAnchorClick(const QString& target)
{
    // Anything but a web address, mail address or plain document is ignored.
    if (const auto address = quorvel::editing::addressToOpen(quorvel::editing::linkToOpen(LinkPrefix, target)))
        QDesktopServices::openUrl(*address);
}

void TQVLMainForm::bCheckClick()
{
    guarded([this] { m_session.bCheckClick(); });
}

void TQVLMainForm::showDetails()
{
    const std::optional<quorvel::editing::CheckpointDisplay>& display = m_session.display;
    if (!display || m_session.displayRevision == m_shownRevision)
        return;
    m_shownRevision = m_session.displayRevision;
    gbCheckDetail->setTitle(display->caption);
    lCheck->setHtmlText(display->checkHtml);
    PageScreenshot->setText(display->screenshot);
    PageComment->setText(display->pageComment);
    selectAnswer(rgFulfilled, display->verdict);
    ePComment->setText(display->checkpointComment);
    const bool anyCheckpoint = fMyWAI && fMyWAI->CheckpointCount() > 0;
    rgFulfilledBox->setEnabled(anyCheckpoint);
    ePComment->setEnabled(anyCheckpoint);
    gbCheckDetail->update();
}
