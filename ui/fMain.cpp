#include "ui/fMain.h"

#include "editing/CommandStates.h"
#include "editing/Startup.h"
#include "resources/Strings.h"
#include "ui/EntryListView.h"
#include "ui/KeyTips.h"
#include "ui/Ribbon.h"
#include "ui/SplashScreen.h"
#include "ui/TaskDialog.h"
#include "ui/fPick.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTextBrowser>
#include <QToolButton>

using quorvel::Str;
using quorvel::text;
using quorvel::editing::DialogIcon;

TQVLMainForm::TQVLMainForm(quorvel::editing::Prompts* prompts, const QString& programFolder)
    : m_focusKeepingPrompts(prompts ? *prompts : static_cast<quorvel::editing::Prompts&>(*this)),
      m_prompts(m_focusKeepingPrompts)
{
    setObjectName(QStringLiteral("QVLMainForm"));
    fMyPath = programFolder.isEmpty()
                  ? quorvel::editing::programFolder(QCoreApplication::applicationFilePath())
                  : programFolder;
    buildWindow();
    qApp->installEventFilter(this);  // Enter, before the focused widget sees it
}

TQVLMainForm::~TQVLMainForm()
{
    qApp->removeEventFilter(this);
    FormDestroy();
}

quorvel::editing::StartupResult TQVLMainForm::FormCreate()
{
    MySplash->showSplash();
    quorvel::editing::StartupOutcome outcome = quorvel::editing::runGuidelineStartup(fMyPath, m_prompts);
    if (outcome.result != quorvel::editing::StartupResult::Ready) {
        setEnabled(false);  // a failed start-up ends the program: the window takes no input
        return outcome.result;
    }
    fMyWAI = std::move(outcome.catalogue);
    m_session = std::make_unique<quorvel::editing::Session>(*fMyWAI);
    m_session->setAutoCheck(cAutoCheck->isChecked());
    // The views follow the session's lists row by row from now on.
    lSites->showList(&m_session->lSites());
    lPages->showList(&m_session->lPages());
    AdvToolBarPager1->setCaption(
        quorvel::editing::ribbonCaption(AdvToolBarPager1->caption(), fMyWAI->version()));
    setWindowTitle(AdvToolBarPager1->caption());
    showTarget();
    applyCommandStates();
    return outcome.result;
}

bool TQVLMainForm::FormClose() { return m_session->mayClose(m_prompts); }

void TQVLMainForm::FormDestroy()
{
    m_session.reset();  // its list entries refer into its survey, and it into the catalogue
    fMyWAI.reset();
}

void TQVLMainForm::closeEvent(QCloseEvent* event)
{
    if (!m_session || FormClose())
        event->accept();
    else
        event->ignore();
}

namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

void TQVLMainForm::keyPressEvent(QKeyEvent* event)
{
    // Enter that a widget left unhandled, such as the description away from its link.
    if (isEnter(event)) {
        pressNext();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TQVLMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter is taken before the focused widget sees it: what a widget does
    // with Enter on its own depends on the platform theme (the GTK theme makes
    // Enter press a radio button or the application button, for instance).
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* receiver = static_cast<QWidget*>(watched);
        if (receiver->window() == this && handleEnter(receiver, static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::Shortcut && clickDetailAtOnce(watched, static_cast<QShortcutEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TQVLMainForm::handleEnter(QWidget* receiver, const QKeyEvent* key)
{
    if (!isEnter(key) || AdvToolBarPager1->keyTips()->active())
        return false;
    // A focused command button is the one Enter presses, as on Windows.
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (button && !qobject_cast<QRadioButton*>(button) && !qobject_cast<QCheckBox*>(button)) {
        if (!key->isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }
    // Enter on the description's focused link opens the link.
    if (qobject_cast<QTextBrowser*>(receiver))
        return false;
    pressNext();
    return true;
}

void TQVLMainForm::keepFocusInPlace(QWidget* focused)
{
    if (!focused || focused->window() != this || (focused->isVisible() && focused->isEnabled()))
        return;
    QWidget* list = lPages->model()->rowCount() > 0 ? static_cast<QWidget*>(lPages) : lSites;
    list->setFocus(Qt::OtherFocusReason);
}

void TQVLMainForm::pressNext()
{
    // bNext is the window's default button. Its handler runs at once, not
    // after a click animation, so every Enter moves one checkpoint and what
    // is typed next belongs to the checkpoint shown.
    if (bNext->isVisible() && bNext->isEnabled())
        navigate(&quorvel::editing::Session::showNextCheckpoint);
}

void TQVLMainForm::ShowInfo(const QString& instruction, const QString& content, const QString& button,
                            DialogIcon icon)
{
    const QString caption = button.isEmpty() ? text(Str::ButtonOk) : button;
    quorvel::ui::TaskDialog(this, instruction, content, icon, {caption}).run();
}

bool TQVLMainForm::AskYesNo(const QString& instruction, const QString& content, const QString& first,
                            const QString& second)
{
    return quorvel::ui::TaskDialog(this, instruction, content, DialogIcon::Question, {first, second}).run()
           == 100;
}

bool TQVLMainForm::AskInput(const QString& instruction, const QString& content, QString& inputText)
{
    quorvel::ui::TaskDialog dialog(this, instruction, content, DialogIcon::Question,
                                   {text(Str::ButtonOk), text(Str::ButtonCancel)}, inputText);
    const int pressed = dialog.run();
    inputText = dialog.inputText();  // handed back whichever button ended the prompt
    return pressed == 100;
}

void TQVLMainForm::showInfo(const QString& instruction, const QString& content, const QString& button,
                            DialogIcon icon)
{
    ShowInfo(instruction, content, button, icon);
}

bool TQVLMainForm::askYesNo(const QString& instruction, const QString& content, const QString& first,
                            const QString& second)
{
    return AskYesNo(instruction, content, first, second);
}

bool TQVLMainForm::askInput(const QString& instruction, const QString& content, QString& inputText)
{
    return AskInput(instruction, content, inputText);
}

std::optional<QString> TQVLMainForm::chooseGuideline(const QStringList& names)
{
    return quorvel::ui::TMyPicker::choose(this, names);
}

void TQVLMainForm::AdvShapeButton1Click()
{
    MySplash->showSplash();  // a splash that still shows is left alone
}

void TQVLMainForm::applyCommandStates()
{
    const quorvel::editing::CommandStates states = quorvel::editing::commandStates(
        m_session ? m_session->conditions(fMyWAI->CheckpointCount()) : quorvel::editing::CommandConditions());
    m_commands.applyStates(states);
    for (QWidget* detail : {static_cast<QWidget*>(lPageHeading), static_cast<QWidget*>(lPageScreenshot),
                            PageScreenshotBox, static_cast<QWidget*>(lPageComment),
                            static_cast<QWidget*>(PageComment), static_cast<QWidget*>(gbCheckDetail)})
        detail->setVisible(states.detailsVisible);
    bFirst->setEnabled(states.firstPreviousEnabled);
    bPrev->setEnabled(states.firstPreviousEnabled);
    bNext->setEnabled(states.nextLastEnabled);
    bLast->setEnabled(states.nextLastEnabled);
    cbTarget->setEnabled(states.check);  // the target belongs to a survey
}
