// The Page Details panel of the main window: showing the selected page's
// checkpoint, recording what the user enters, the navigation buttons, the
// screenshot browser, the checkpoint link and the completion check.

#include "ui/fMain.h"

#include "editing/CheckpointDetail.h"
#include "editing/LinkSafety.h"
#include "editing/ProgressStatus.h"
#include "resources/Strings.h"
#include "ui/CheckpointAnnouncement.h"
#include "ui/ElidedLabel.h"
#include "ui/FileDialog.h"
#include "ui/HtmlLabel.h"
#include "ui/ScreenReaderNotice.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <limits>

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
    using quorvel::editing::Session;
    connect(bFirst, &QPushButton::clicked, this, [this] { navigate(&Session::showFirstCheckpoint); });
    connect(bPrev, &QPushButton::clicked, this, [this] { navigate(&Session::showPreviousCheckpoint); });
    connect(bNext, &QPushButton::clicked, this, [this] { navigate(&Session::showNextCheckpoint); });
    connect(bLast, &QPushButton::clicked, this, [this] { navigate(&Session::showLastCheckpoint); });
    // Every change counts, also one made through assistive technology (a
    // Toggle or Set Text action emits no clicked or textEdited); showing
    // stored data blocks these signals, so it records nothing.
    connect(rgFulfilled, &QButtonGroup::idToggled, this, &TQVLMainForm::answerToggled);
    connect(rgFulfilled, &QButtonGroup::idClicked, this, &TQVLMainForm::answerClicked);
    connect(ePComment, &QLineEdit::textChanged, this, [this] { rgFulfilledClick(); });
    connect(PageComment, &QLineEdit::textChanged, this, &TQVLMainForm::PageCommentChange);
    connect(PageScreenshot, &QLineEdit::textChanged, this, &TQVLMainForm::PageScreenshotChange);
    // A field shows whatever the survey holds; Qt's default of 32767
    // characters would cut a longer text and write the cut text back.
    for (QLineEdit* field : {ePComment, PageComment, PageScreenshot})
        field->setMaxLength(std::numeric_limits<int>::max());
    connect(PageScreenshotBrowse, &QToolButton::clicked, this, &TQVLMainForm::browseScreenshot);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), PageScreenshot, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f4, &QShortcut::activated, this, &TQVLMainForm::browseScreenshot);
    connect(lCheck, &quorvel::ui::HtmlLabel::linkClicked, this, &TQVLMainForm::lCheckAnchorClick);
    // Anywhere in the window while a checkpoint is shown, the comment field
    // included: the shortcut's owner is the checkpoint group, so it is off
    // while the group is hidden.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        auto* nextUnanswered = new QShortcut(QKeySequence(keys), gbCheckDetail);
        nextUnanswered->setObjectName(QStringLiteral("NextUnansweredShortcut"));
        connect(nextUnanswered, &QShortcut::activated, this, &TQVLMainForm::showNextUnanswered);
    }
    connect(cbTarget, &QComboBox::currentIndexChanged, this, [this](int index) {
        const std::span<const quorvel::survey::ConformanceTarget> targets =
            quorvel::survey::conformanceTargets();
        if (index < 0 || index >= int(targets.size()))
            return;
        guarded([this, target = targets[std::size_t(index)]] { m_session->setConformanceTarget(target); });
        // A screen reader speaks no change of a combo box's value (nor of its
        // description, which Qt sends without the new text).
        m_notice->announce(cbTarget->currentText());
    });
}

bool TQVLMainForm::clickDetailAtOnce(QObject* watched, const QShortcutEvent* shortcut)
{
    // Qt presses a button for its access letter through a 100 ms click
    // animation: an Enter or a letter typed meanwhile would act before the
    // click and the verdict would land on the next checkpoint.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || shortcut->isAmbiguous() || !gbCheckDetail->isAncestorOf(button))
        return false;
    if (button->isEnabled()) {
        if (button->isCheckable())
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    }
    return true;
}

void TQVLMainForm::answerToggled(int answer, bool checked)
{
    if (!checked)
        return;  // the answer that was selected before; its successor records
    m_recordedToggle = answer;
    rgFulfilledClick();
}

void TQVLMainForm::answerClicked(int answer)
{
    // A click that selected the answer was recorded by its toggle; a click
    // on the answer already selected toggles nothing and is recorded here.
    if (m_recordedToggle == answer) {
        m_recordedToggle = -1;
        return;
    }
    rgFulfilledClick();
}

void TQVLMainForm::navigate(void (quorvel::editing::Session::*step)())
{
    guarded([this, step] { (m_session.get()->*step)(); });
}

void TQVLMainForm::rgFulfilledClick()
{
    guarded([this] { m_session->recordVerdict(rgFulfilled->checkedId(), ePComment->text()); });
}

void TQVLMainForm::PageCommentChange(const QString& comment)
{
    guarded([this, &comment] { m_session->recordPageComment(comment); });
}

void TQVLMainForm::PageScreenshotChange(const QString& typed)
{
    guarded([this, &typed] {
        const QString name = m_session->recordScreenshot(typed);
        if (PageScreenshot->text() != name) {
            const QSignalBlocker notTheUsers(
                PageScreenshot);  // keeping the file name is no change by the user
            PageScreenshot->setText(name);
        }
    });
}

std::unique_ptr<QFileDialog> TQVLMainForm::makeScreenshotDialog(QWidget* owner, const QString& proposed)
{
    auto dialog =
        std::make_unique<quorvel::ui::FileDialog>(owner, QString(), QString(), text(Str::ScreenshotFilter));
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
    {
        const QSignalBlocker once(PageScreenshot);  // recorded below, also when the name is unchanged
        PageScreenshot->setText(name);
    }
    PageScreenshotChange(name);
}

void TQVLMainForm::lCheckAnchorClick(const QString& target)
{
    if (!fMyWAI)
        return;
    // Anything but a web address, mail address or plain document is ignored.
    if (const auto address =
            quorvel::editing::addressToOpen(quorvel::editing::linkToOpen(fMyWAI->linkPrefix(), target)))
        QDesktopServices::openUrl(*address);
}

void TQVLMainForm::bCheckClick()
{
    guarded([this] { m_session->runCompletionCheck(); });
}

void TQVLMainForm::showNextUnanswered()
{
    navigate(&quorvel::editing::Session::showNextUnansweredCheckpoint);
}

void TQVLMainForm::showProgress()
{
    const quorvel::xml::Node* site = m_session->lSites().SelectedElement();
    const quorvel::xml::Node* page = m_session->lPages().SelectedElement();
    if (site && page) {
        const quorvel::editing::PageHeading heading = quorvel::editing::pageHeading(*site, *page);
        lPageHeading->setText(heading.text);
        lPageHeading->setAccessibleName(heading.accessibleName);
    }
    const QString status =
        quorvel::editing::progressStatus(site, page, *fMyWAI, m_session->conformanceTarget());
    if (lProgress->fullText() == status)
        return;  // unchanged: no event that would make a screen reader repeat it
    lProgress->setFullText(status);
    lProgress->setAccessibleName(status.isEmpty() ? text(Str::StatusProgressName) : status);
    lProgress->setAccessibleDescription(status);
}

void TQVLMainForm::showTarget()
{
    const std::span<const quorvel::survey::ConformanceTarget> targets = quorvel::survey::conformanceTargets();
    const auto shown = std::find(targets.begin(), targets.end(), m_session->conformanceTarget());
    const QSignalBlocker notTheUsers(cbTarget);  // showing the session's target changes nothing
    cbTarget->setCurrentIndex(int(shown - targets.begin()));
    // A screen reader names a combo box by its label and finds no value in
    // Qt's: the description carries the chosen target, spoken with the box
    // when it gets the focus.
    if (cbTarget->accessibleDescription() != cbTarget->currentText())
        cbTarget->setAccessibleDescription(cbTarget->currentText());
}

void TQVLMainForm::showDetails()
{
    const std::optional<quorvel::editing::CheckpointDisplay>& display = m_session->display();
    if (!display || m_session->displayRevision() == m_shownRevision)
        return;
    m_shownRevision = m_session->displayRevision();
    m_recordedToggle = -1;
    lCheck->setHtmlText(display->checkHtml);
    if (m_session->fCurrentDetail() != m_shownCheckpoint) {
        m_shownCheckpoint = m_session->fCurrentDetail();
        announceCheckpoint(display->caption);
    }
    gbCheckDetail->setTitle(display->caption);
    {
        // Showing stored data is not the user's change: no handler runs.
        const QSignalBlocker screenshot(PageScreenshot);
        const QSignalBlocker pageComment(PageComment);
        const QSignalBlocker answers(rgFulfilled);
        const QSignalBlocker checkpointComment(ePComment);
        PageScreenshot->setText(display->screenshot);
        PageComment->setText(display->pageComment);
        selectAnswer(rgFulfilled, display->verdict);
        ePComment->setText(display->checkpointComment);
    }
    const bool anyCheckpoint = fMyWAI->CheckpointCount() > 0;
    rgFulfilledBox->setEnabled(anyCheckpoint);
    ePComment->setEnabled(anyCheckpoint);
    gbCheckDetail->update();
}

void TQVLMainForm::announceCheckpoint(const QString& caption)
{
    // The group is named for its checkpoint, so that a screen reader entering
    // it says which one it is. Its renaming is spoken by no screen reader
    // when the focus is elsewhere (on a verdict, a field, a button), so the
    // notice says it wherever the focus is. Named before the caption
    // changes, so that the caption's own event carries the new name too.
    const QString announcement = quorvel::ui::checkpointAnnouncement(caption, lCheck->toPlainText());
    gbCheckDetail->setAccessibleName(announcement);
    m_notice->announce(announcement);
}

void TQVLMainForm::showStatusMessage(const QString& message)
{
    lStatusMessage->setText(message);
    lStatusMessage->setVisible(!message.isEmpty());
    m_notice->announce(message);
}
