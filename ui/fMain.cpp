#include "fMain.h"

#include "CommandStates.h"
#include "EntryListView.h"
#include "SplashScreen.h"
#include "Startup.h"
#include "Strings.h"
#include "TaskDialog.h"
#include "fPick.h"
#include "Ribbon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using quorvel::Str;
using quorvel::text;
using quorvel::editing::DialogIcon;

TQVLMainForm::TQVLMainForm(quorvel::editing::Prompts* prompts, const QString& programFolder)
    : m_prompts(prompts ? *prompts : static_cast<quorvel::editing::Prompts&>(*this))
{
    setObjectName(QStringLiteral("QVLMainForm"));
    fMyPath = programFolder.isEmpty() ? quorvel::editing::programFolder(QCoreApplication::applicationFilePath())
                                      : programFolder;
    buildWindow();
    MySplash->showSplash();
    FormCreate();
}

TQVLMainForm::~TQVLMainForm()
{
    FormDestroy();
}

void TQVLMainForm::FormCreate()
{
    fMyWAI = std::make_unique<quorvel::guideline::GuidelineCatalogue>();
    const quorvel::editing::StartupOutcome outcome =
        quorvel::editing::runGuidelineStartup(fMyPath, m_prompts, *fMyWAI);
    m_startupSucceeded = outcome.result == quorvel::editing::StartupResult::Ready;
    if (!m_startupSucceeded) {
        setEnabled(false);  // a failed start-up ends the program: the window takes no input
        return;
    }
    fMyWAIVer = outcome.version;
    LinkPrefix = outcome.linkPrefix;
    m_session.fMyWAIVer = fMyWAIVer;
    m_session.catalogue = fMyWAI.get();
    AdvToolBarPager1->setCaption(quorvel::editing::ribbonCaption(AdvToolBarPager1->caption(), fMyWAIVer));
    setWindowTitle(AdvToolBarPager1->caption());
    applyCommandStates();
}

bool TQVLMainForm::FormClose()
{
    return m_session.FormCloseMayClose(m_prompts);
}

void TQVLMainForm::FormDestroy()
{
    m_session.discardSurvey();  // the list entries go first: they refer into the survey
    fMyWAI.reset();
}

void TQVLMainForm::closeEvent(QCloseEvent* event)
{
    if (!m_startupSucceeded || FormClose())
        event->accept();
    else
        event->ignore();
}

void TQVLMainForm::keyPressEvent(QKeyEvent* event)
{
    // bNext is the window's default button: Enter in any field or list that
    // leaves the key unhandled presses it while it can be pressed.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && bNext->isVisible() && bNext->isEnabled()) {
        bNext->animateClick();
        return;
    }
    QMainWindow::keyPressEvent(event);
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
    return quorvel::ui::TaskDialog(this, instruction, content, DialogIcon::Question, {first, second}).run() == 100;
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
        m_session.conditions(fMyWAI ? fMyWAI->CheckpointCount() : 0));
    for (QToolButton* button : {bSaveFile, bCloseFile, bCheck, bNewSite})
        button->setEnabled(states.saveCloseCheckAddSite);
    puAddSites->setEnabled(states.saveCloseCheckAddSite);
    for (QToolButton* button : {bDelSite, bEditSite, bAddPage})
        button->setEnabled(states.deleteEditSiteAddPage);
    for (QAction* item : {puDelSites, puEditSites, puAddPage})
        item->setEnabled(states.deleteEditSiteAddPage);
    for (QToolButton* button : {bDelPage, bEditPage})
        button->setEnabled(states.deleteEditPage);
    for (QAction* item : {puDelPage, puEditPage})
        item->setEnabled(states.deleteEditPage);
    for (QWidget* detail : {static_cast<QWidget*>(lPageScreenshot), PageScreenshotBox,
                            static_cast<QWidget*>(lPageComment), static_cast<QWidget*>(PageComment),
                            static_cast<QWidget*>(gbCheckDetail)})
        detail->setVisible(states.detailsVisible);
    bFirst->setEnabled(states.firstPreviousEnabled);
    bPrev->setEnabled(states.firstPreviousEnabled);
    bNext->setEnabled(states.nextLastEnabled);
    bLast->setEnabled(states.nextLastEnabled);
}
