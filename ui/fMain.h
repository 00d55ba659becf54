#pragma once

#include "FocusKeepingPrompts.h"
#include "editing/Prompts.h"
#include "editing/Session.h"
#include "editing/Startup.h"
#include "guideline/GuidelineCatalogue.h"
#include "ui/CommandTable.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <span>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShortcutEvent;
class QToolButton;

namespace quorvel::ui {
class ElidedLabel;
class EntryListView;
class FocusFrame;
class HtmlLabel;
class Ribbon;
class ScreenReaderNotice;
class SplashScreen;
}  // namespace quorvel::ui

/// The main window: the ribbon with every command, the Sites, Pages and Page
/// Details panels, and the status bar. After a successful start-up it owns
/// the guideline catalogue and the survey session built from it; its
/// handlers forward to the session and re-render.
class TQVLMainForm : public QMainWindow, private quorvel::editing::Prompts {
    Q_OBJECT

public:
    /// Creates the window in its no-survey state, without a catalogue yet.
    /// \a prompts answers the user's part of every dialog (the window's own
    /// dialogs when null); \a programFolder is where guideline files are
    /// looked for (the folder of the running executable when empty).
    explicit TQVLMainForm(quorvel::editing::Prompts* prompts = nullptr, const QString& programFolder = {});
    ~TQVLMainForm() override;

    /// Start-up: shows the splash, then finds, chooses and loads the
    /// guideline catalogue, telling the user why none can be used. Ready
    /// gives the window its catalogue and session; every other result means
    /// the program ends, and the window then takes no input.
    quorvel::editing::StartupResult FormCreate();

    /// Whether start-up ended Ready.
    bool startupSucceeded() const { return m_session != nullptr; }

    /// Opens the survey at \a path as Open does once its file is chosen,
    /// with Open's questions and messages; nothing before a Ready start-up.
    void openSurveyFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shutdown.
    bool FormClose();
    void FormDestroy();

    // The three dialog operations.
    void ShowInfo(const QString& instruction, const QString& content, const QString& button,
                  quorvel::editing::DialogIcon icon);
    bool AskYesNo(const QString& instruction, const QString& content, const QString& first,
                  const QString& second);
    bool AskInput(const QString& instruction, const QString& content, QString& text);

    // Prompts, answered with the window's own dialogs.
    void showInfo(const QString& instruction, const QString& content, const QString& button,
                  quorvel::editing::DialogIcon icon) override;
    bool askYesNo(const QString& instruction, const QString& content, const QString& first,
                  const QString& second) override;
    bool askInput(const QString& instruction, const QString& content, QString& text) override;
    std::optional<QString> chooseGuideline(const QStringList& names) override;
    std::optional<QString> chooseSurveyToOpen() override;
    std::optional<QString> chooseSurveySavePath(const QString& proposed) override;
    std::optional<QString> chooseScreenshot(const QString& proposed) override;
    std::optional<quorvel::editing::ExportChoice> chooseExport(const QString& proposedName) override;
    std::optional<quorvel::editing::ComparisonChoice> chooseComparison(const QString& proposedName) override;

public:
    /// The screenshot browse dialog with its settings, proposing \a proposed.
    static std::unique_ptr<QFileDialog> makeScreenshotDialog(QWidget* owner, const QString& proposed);

private:
    void AdvShapeButton1Click();

    // Survey, site and page commands: each forwards to the session and re-renders.
    void bNewFileClick();
    void bOpenFileClick();
    void bSaveFileClick();
    void bCloseFileClick();
    void bMergeFileClick();
    void bImportFileClick();
    void lSitesClick(int row);
    void bNewSiteClick();
    void bDelSiteClick();
    void bEditSiteClick();
    void lPagesClick(int row);
    void bAddPageClick();
    void bDelPageClick();
    void bEditPageClick();
    void bExportClick();
    void bCompareClick();
    /// Runs a command that writes a file in the background (Export, Compare)
    /// and, once it has, tells where in the status bar: \a written with the path.
    void
    runWritingCommand(const std::function<std::optional<QString>(quorvel::editing::BackgroundWork&)>& command,
                      quorvel::Str written);
    void connectCommands();
    /// Runs one handler of a control, then shows the new state. A failure in
    /// either is shown as the command's message and the program goes on: no
    /// exception leaves a handler into the toolkit.
    void guarded(const std::function<void()>& handler);
    /// Where the focus goes after a command that changed the survey or what is
    /// shown: where a person goes on with the work.
    enum class FocusAfter { InPlace, Sites, Pages, Details };
    /// Runs one session command with the window's prompts, then shows the new
    /// state; when the command changed anything, the focus moves to \a next.
    template <typename Command>
    void run(Command command, FocusAfter next);
    /// Gives the focus to \a next when it can take it; false when it cannot.
    bool moveFocusTo(FocusAfter next);
    void render();

    // The Page Details panel (fMainDetails.cpp).
    void connectDetails();
    void navigate(void (quorvel::editing::Session::*step)());
    /// Enter pressed in \a receiver, a widget of this window: true when handled.
    bool handleEnter(QWidget* receiver, const QKeyEvent* key);
    /// What Enter does in a field or list: bNext's handler, at once, while bNext can be pressed.
    void pressNext();
    /// After a command that hid or disabled \a focused, the control that had
    /// the focus, gives the focus to the lists instead of leaving it where
    /// Qt's fallback put it (the first control of the window, the
    /// application button, where Enter would show the splash).
    void keepFocusInPlace(QWidget* focused);
    /// An access letter of a verdict or navigation button (\a watched) clicks
    /// it at once instead of after Qt's click animation.
    bool clickDetailAtOnce(QObject* watched, const QShortcutEvent* shortcut);
    void answerToggled(int answer, bool checked);
    void answerClicked(int answer);
    void rgFulfilledClick();
    void PageCommentChange(const QString& comment);
    void PageScreenshotChange(const QString& typed);
    void browseScreenshot();
    void lCheckAnchorClick(const QString& target);
    void bCheckClick();
    /// Ctrl+Enter: the next counted checkpoint the page has no verdict for.
    void showNextUnanswered();
    /// The page heading and the status bar's progress, from the session.
    void showProgress();
    /// The target choice, from the session.
    void showTarget();
    /// Fills the detail controls from the session when it shows something new.
    void showDetails();
    /// Tells assistive technology which checkpoint the panel now shows.
    void announceCheckpoint(const QString& caption);
    /// Shows \a message in the status bar and has a screen reader speak it.
    void showStatusMessage(const QString& message);
    int m_shownRevision = -1;
    int m_shownCheckpoint = -2;
    /// The answer whose toggle was recorded; the click that caused it records nothing more.
    int m_recordedToggle = -1;

    // Layout (fMainLayout.cpp).
    void buildWindow();
    void buildRibbon();
    QWidget* buildPanel(const QString& objectName, const QString& caption, QWidget* content);
    QWidget* buildPageDetails();
    QWidget* buildScreenshotField();
    QWidget* buildCheckDetail();
    QWidget* buildNavigationButtons();
    void buildContextMenus();
    void buildStatusBar();
    /// The file dialogs are made when first used: making one lists its folder,
    /// which would hold up the window's first showing.
    QFileDialog* openDialog();
    QFileDialog* saveDialog();
    void setTabOrderOfDetails();

    // The ribbon commands, one row each (fMainCommandTable.cpp).
    static std::span<const quorvel::ui::CommandGroup> commandGroups();
    static std::span<const quorvel::ui::Command<TQVLMainForm>> commandRows();
    quorvel::ui::CommandTable<TQVLMainForm> m_commands{commandGroups(), commandRows()};
    void applyCommandStates();

    /// Every prompt goes through it, so the focus returns to its control afterwards.
    quorvel::ui::FocusKeepingPrompts m_focusKeepingPrompts;
    quorvel::editing::Prompts& m_prompts;
    QString fMyPath;
    /// Both exist only after a successful start-up; the session refers to the catalogue.
    std::unique_ptr<quorvel::guideline::GuidelineCatalogue> fMyWAI;
    std::unique_ptr<quorvel::editing::Session> m_session;

    // Controls, named as the window's design names them. The ribbon's
    // command buttons and their menu items are built and kept by m_commands.
    quorvel::ui::Ribbon* AdvToolBarPager1 = nullptr;
    QCheckBox* cAutoCheck = nullptr;
    QComboBox* cbTarget = nullptr;
    QLabel* lPageHeading = nullptr;
    quorvel::ui::ElidedLabel* lProgress = nullptr;
    QLabel* lStatusMessage = nullptr;
    quorvel::ui::ScreenReaderNotice* m_notice = nullptr;
    quorvel::ui::EntryListView* lSites = nullptr;
    quorvel::ui::EntryListView* lPages = nullptr;
    QWidget* PageScreenshotBox = nullptr;
    QLineEdit* PageScreenshot = nullptr;
    QToolButton* PageScreenshotBrowse = nullptr;
    QLabel* lPageScreenshot = nullptr;
    QLineEdit* PageComment = nullptr;
    QLabel* lPageComment = nullptr;
    QGroupBox* gbCheckDetail = nullptr;
    quorvel::ui::HtmlLabel* lCheck = nullptr;
    QButtonGroup* rgFulfilled = nullptr;
    QWidget* rgFulfilledBox = nullptr;
    QLineEdit* ePComment = nullptr;
    QWidget* gbDirButtons = nullptr;
    QPushButton* bFirst = nullptr;
    QPushButton* bPrev = nullptr;
    QPushButton* bNext = nullptr;
    QPushButton* bLast = nullptr;
    QMenu* puSites = nullptr;
    QMenu* puPages = nullptr;
    QFileDialog* MyOpenDlg = nullptr;
    QFileDialog* MySaveDlg = nullptr;
    QFileDialog* MyExportDlg = nullptr;
    QFileDialog* MyCompareDlg = nullptr;
    /// Where the file dialogs start: the working folder when the window was made.
    QString m_dialogFolder;
    quorvel::ui::SplashScreen* MySplash = nullptr;
    quorvel::ui::FocusFrame* AdvFocusHelper1 = nullptr;
};
