/*
 * Drives the real main window through its start, its ribbon commands, its key tips and its menus,
 * with scripted answers in place of dialogs. Each test writes a small catalogue into a temporary
 * folder, builds the window on it and calls FormCreate, which loads the catalogue and makes the
 * window usable. Controls are looked up by object name, so renaming one in the window breaks the
 * tests that use it. Answers to prompts have to be queued before the command that asks for them.
 */
#include "resources/Strings.h"
#include "support/ScriptedPrompts.h"
#include "ui/EntryListView.h"
#include "ui/fMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using quorvel::Str;
using quorvel::text;
using quorvel::testing::ScriptedPrompts;

namespace {

// Writes the catalogue as the only file of the folder and returns the folder with a trailing
// slash, the form in which the window takes it. The caller keeps dir alive, since its destructor
// deletes the folder.
QString catalogueFolder(QTemporaryDir& dir, const QByteArray& catalogue)
{
    QFile file(dir.filePath(QStringLiteral("test.dnfg")));
    file.open(QIODevice::WriteOnly);
    file.write(catalogue);
    file.close();
    return dir.path() + u'/';
}

// Two checkpoints are the fewest that let a test tell moving on from staying: the detail caption
// reads 1/2 or 2/2. The version turns up in the window's caption as V2.0.
const QByteArray kTwoCheckpoints = "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp>"
                                   "<cp id=\"2\" priority=\"AA\" name=\"b.html\">Two</cp></wai>";

}  // namespace

// The tests share no state: each has its own folder, prompts and window. The window keeps a
// pointer to the prompts, so they are declared before it and destroyed after it.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startStatesOfEveryControl();
    void captionCarriesTheCatalogueVersion();
    void failedStartUpTakesNoInput();
    void constructionShowsNoSurveyAndAsksNothing();
    void closingWithoutSurveyAsksNothing();
    void contextMenusAreDisabledAtStart();
    void everyFocusableControlHasAnAccessibleName();
    void keyTipsReachACommand();
    void focusStartsInTheSitesList();
    void keyTipCommandsLeaveTheFocusWhereTheWorkGoesOn();
    void cancelledCommandLeavesTheFocusInPlace();
    void statusBarShowsTheClock();
    void rightClickOpensTheMenuAndKeepsTheSelection();
    void accessibilityTreeNamesEveryFocusableElement();
};

void MainWindowTest::startStatesOfEveryControl()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    QVERIFY(window.startupSucceeded());
    // A child of a window that is not shown reports isVisible() as false whatever its own state,
    // so the visibility checks below mean something only after this.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QStringList enabled{"bNewFile", "bOpenFile"};
    const QStringList disabled{"bSaveFile", "bCloseFile", "bNewSite",  "bDelSite", "bEditSite",
                               "bAddPage",  "bDelPage",   "bEditPage", "bCheck"};
    for (const QString& name : enabled)
        QVERIFY2(window.findChild<QToolButton*>(name)->isEnabled(), qPrintable(name));
    // Everything that needs an open survey, site or page starts disabled; only creating or opening
    // a survey is possible.
    for (const QString& name : disabled)
        QVERIFY2(!window.findChild<QToolButton*>(name)->isEnabled(), qPrintable(name));
    auto* autoCheck = window.findChild<QCheckBox*>("cAutoCheck");
    QVERIFY(autoCheck->isEnabled());
    QVERIFY(!autoCheck->isChecked());
    for (const char* name : {"PageScreenshot", "PageComment"})
        QVERIFY2(!window.findChild<QLineEdit*>(name)->isVisible(), name);
    QVERIFY(!window.findChild<QGroupBox*>("gbCheckDetail")->isVisible());
    // No page is chosen yet, so the title has no position such as 1/2 in it.
    QCOMPARE(window.findChild<QGroupBox*>("gbCheckDetail")->title(), QStringLiteral(" CheckPoint "));
    QVERIFY(prompts.calls().empty());
}

void MainWindowTest::captionCarriesTheCatalogueVersion()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    auto* caption = window.findChild<QLabel*>("RibbonCaption");
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Quorvel - WCAG V2.0"));
}

void MainWindowTest::failedStartUpTakesNoInput()
{
    QTemporaryDir dir;  // no catalogue at all
    ScriptedPrompts prompts;
    // Announced before FormCreate, because the message is raised during that call.
    prompts.expectInfo();
    TQVLMainForm window(&prompts, dir.path() + u'/');
    QVERIFY(window.FormCreate() == quorvel::editing::StartupResult::NoCandidate);
    QVERIFY(!window.startupSucceeded());
    // The window as a whole is disabled, which blocks every control in it at once.
    QVERIFY(!window.isEnabled());
    QCOMPARE(prompts.calls().size(), std::size_t(1));
    QCOMPARE(prompts.calls()[0].instruction, QStringLiteral("No dcfg found!"));
    QCOMPARE(prompts.calls()[0].icon, quorvel::editing::DialogIcon::Error);
}

// Separates what the constructor does from what FormCreate does: until the second call there is no
// catalogue, no version in the caption and no usable survey command.
void MainWindowTest::constructionShowsNoSurveyAndAsksNothing()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;  // answers nothing: a start-up dialog would fail the test
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));

    QVERIFY(prompts.calls().empty());
    QVERIFY(!window.startupSucceeded());
    QVERIFY(!window.findChild<QWidget*>("MySplash")->isVisible());
    QCOMPARE(window.findChild<QLabel*>("RibbonCaption")->text(), QStringLiteral("Quorvel"));
    for (const char* name : {"bSaveFile", "bCloseFile", "bNewSite", "bDelSite", "bEditSite", "bAddPage",
                             "bDelPage", "bEditPage", "bCheck"})
        QVERIFY2(!window.findChild<QToolButton*>(name)->isEnabled(), name);

    // The same object then starts normally, so the checks above did not merely look at a window
    // that could never work.
    QVERIFY(window.FormCreate() == quorvel::editing::StartupResult::Ready);
    QVERIFY(window.startupSucceeded());
    QCOMPARE(window.findChild<QLabel*>("RibbonCaption")->text(), QStringLiteral("Quorvel - WCAG V2.0"));
}

void MainWindowTest::closingWithoutSurveyAsksNothing()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    window.show();
    // close() returns false when the close event is refused, so this also shows that nothing held
    // the window back.
    QVERIFY(window.close());
    QVERIFY(prompts.calls().empty());
}

void MainWindowTest::contextMenusAreDisabledAtStart()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    for (const char* menuName : {"puSites", "puPages"}) {
        auto* menu = window.findChild<QMenu*>(menuName);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 3);
        for (QAction* item : menu->actions())
            QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
        // The default action is the one a menu shows in bold; here it has to be the first entry.
        QCOMPARE(menu->defaultAction(), menu->actions().constFirst());
    }
}

void MainWindowTest::everyFocusableControlHasAnAccessibleName()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // findChildren goes down the whole object tree and so also returns widgets inside owned
        // dialogs.
        if (widget->focusPolicy() == Qt::NoFocus || widget->window() != &window)
            continue;  // dialogs owned by the window are windows of their own
        if (qobject_cast<QAbstractButton*>(widget) && !widget->accessibleName().isEmpty())
            continue;
        // inherits() compares class names up the hierarchy, so subclasses of lists, text views and
        // line edits are included. A button without a name gets past the shortcut above and fails
        // here; other focusable kinds are not judged.
        if (widget->inherits("QAbstractScrollArea") || widget->inherits("QLineEdit")
            || widget->inherits("QAbstractButton"))
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
}

void MainWindowTest::keyTipsReachACommand()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    auto* newFile = window.findChild<QToolButton*>("bNewFile");
    QSignalSpy clicked(newFile, &QToolButton::clicked);
    QTest::keyClick(&window, Qt::Key_F10);
    // The receiver is looked up anew for each key, since the key before it may have moved the
    // focus. The window itself takes the key when no widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_S);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_N);
    QCOMPARE(clicked.count(), 1);
}

void MainWindowTest::focusStartsInTheSitesList()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // QApplication::focusWidget() is null as long as no window of the application is active, so
    // the focus can only be compared after this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget*>("lSites"));
}

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

/// Shows the started window active, without its splash, which may take the activation back.
bool showActive(TQVLMainForm& window)
{
    window.findChild<QWidget*>("MySplash")->close();
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

/// Chooses the command with \a letter through the key tips, as a keyboard user does.
void chooseByKeyTip(QWidget* window, char letter)
{
    // Qt's codes for the letter keys equal the upper-case ASCII codes: 'N' is 0x4E, the same as
    // Qt::Key_N. The letter must therefore be passed in upper case.
    for (const int key : {int(Qt::Key_F10), int(Qt::Key_S), int(letter)})
        QTest::keyClick(window, Qt::Key(key));
}

}  // namespace

// Follows a keyboard user from an empty window to the first answers: N starts a survey, A adds a
// site and J adds a page. After each command the focus must be where the next step happens, so no
// mouse or extra Tab is needed.
void MainWindowTest::keyTipCommandsLeaveTheFocusWhereTheWorkGoesOn()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    QVERIFY(showActive(window));
    auto* caption = window.findChild<QGroupBox*>("gbCheckDetail");
    auto* yes = window.findChild<QRadioButton*>("rgFulfilledItem0");

    chooseByKeyTip(&window, 'N');
    QCOMPARE(focused(), window.findChild<QWidget*>("lSites"));
    prompts.answerInput(true, QStringLiteral("Shop"));
    chooseByKeyTip(&window, 'A');
    QCOMPARE(focused(), window.findChild<QWidget*>("lSites"));
    prompts.answerInput(true, QStringLiteral("/a.html"));
    chooseByKeyTip(&window, 'J');
    QCOMPARE(focused(), yes);  // the first answer of the new page's first checkpoint

    // Return in the answers moves on to the next checkpoint without choosing an answer.
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(caption->title(), QStringLiteral(" CheckPoint 2/2 "));
    // Alt+Y is the answer's own shortcut and must act on checkpoint 2, the one now shown.
    QTest::keyClick(focused(), Qt::Key_Y, Qt::AltModifier);
    QVERIFY(yes->isChecked());
    QTest::keyClick(focused(), Qt::Key_F, Qt::AltModifier);  // "&First"
    QCOMPARE(caption->title(), QStringLiteral(" CheckPoint 1/2 "));
    // Back on checkpoint 1 the same radio button shows that one's stored answer. If it were still
    // checked, the answer would have been stored in the wrong place or the button not refreshed.
    QVERIFY(!yes->isChecked());  // the answer went to the checkpoint shown, not to the first
}

void MainWindowTest::cancelledCommandLeavesTheFocusInPlace()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    QVERIFY(showActive(window));
    // Builds one site with one page first, because the comment field can hold the focus only when
    // a page is there.
    chooseByKeyTip(&window, 'N');
    prompts.answerInput(true, QStringLiteral("Shop"));
    chooseByKeyTip(&window, 'A');
    prompts.answerInput(true, QStringLiteral("/a.html"));
    chooseByKeyTip(&window, 'J');
    auto* comment = window.findChild<QLineEdit*>("ePComment");
    comment->setFocus();

    // False stands for a cancelled dialog; the text is then of no use and left empty.
    prompts.answerInput(false, QString());
    chooseByKeyTip(&window, 'J');  // Add page, cancelled
    QCOMPARE(focused(), comment);
    // Still the one page added above, so cancelling has created nothing.
    QCOMPARE(window.findChild<QAbstractItemView*>("lPages")->model()->rowCount(), 1);
}

void MainWindowTest::statusBarShowsTheClock()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    auto* clock = window.statusBar()->findChild<QLabel*>("StatusClock");
    QVERIFY(clock);
    // Only the form is checked, two digits each for hours, minutes and seconds, since the value
    // depends on when the test runs.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(clock->text()).hasMatch());
    // What a screen reader speaks, read from the clock when it is asked for.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(clock);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Current time ") + clock->text());
}

void MainWindowTest::rightClickOpensTheMenuAndKeepsTheSelection()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Two rows in each list: two sites, and two pages of the first one.
    window.findChild<QToolButton*>("bNewFile")->click();
    // Sites come before pages, because a page needs a site to belong to. The four answers are used
    // in the order alpha, beta, alpha, beta.
    for (const char* command : {"bNewSite", "bAddPage"}) {
        for (const QString& name : {QStringLiteral("alpha"), QStringLiteral("beta")}) {
            prompts.answerInput(true, name);
            window.findChild<QToolButton*>(command)->click();
        }
    }
    for (const auto& [listName, menuName] :
         {std::pair{"lSites", "puSites"}, std::pair{"lPages", "puPages"}}) {
        auto* list = window.findChild<quorvel::ui::EntryListView*>(listName);
        auto* menu = window.findChild<QMenu*>(menuName);
        QCOMPARE(list->model()->rowCount(), 2);
        // Row 1 is selected and row 0 is clicked, so a right click that moved the selection would
        // be noticed.
        list->setSelectedRow(1);
        const QRect firstRow = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, firstRow.center());
        // Synthetic mouse clicks sent to a widget do not bring a context menu event with them, so
        // it is sent separately. It needs the position in both viewport and screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, firstRow.center(),
                                list->viewport()->mapToGlobal(firstRow.center()));
        QApplication::sendEvent(list->viewport(), &event);
        // Retries while events are processed, so the menu may also open a moment after the event
        // was handled.
        QTRY_VERIFY2(menu->isVisible(), menuName);
        QCOMPARE(list->selectedRow(), 1);
        // An open popup takes the mouse input, so it has to go before the second list is tried.
        menu->hide();
    }
}

namespace {

// Walks the accessibility tree depth first, counting each node and noting the focusable, visible
// ones whose name is empty or only spaces. A null node, which an interface may return for a child,
// ends that branch and is not counted.
void collectUnnamedFocusable(QAccessibleInterface* node, QStringList& unnamed, int& visited)
{
    if (!node)
        return;
    ++visited;
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("%1 (role %2)")
                       .arg(node->object() ? node->object()->objectName() : QString())
                       .arg(int(node->role()));
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamedFocusable(node->child(i), unnamed, visited);
}

}  // namespace

void MainWindowTest::accessibilityTreeNamesEveryFocusableElement()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    TQVLMainForm window(&prompts, catalogueFolder(dir, kTwoCheckpoints));
    window.FormCreate();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList unnamed;
    int visited = 0;
    // Unlike the check by widget class, this sees what assistive technology sees, including
    // elements that are not widgets, such as the items of a view.
    collectUnnamedFocusable(QAccessible::queryAccessibleInterface(&window), unnamed, visited);
    // Guards against an empty success: a walk that stopped at the window would find nothing
    // unnamed and pass the check below.
    QVERIFY2(visited > 20, "the tree must reach the window's controls");
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
