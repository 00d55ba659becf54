// Every ribbon command of the main window as the user meets it: its button,
// its key tip, its context-menu item and when both are enabled.

#include "StartedWindow.h"
#include "resources/Strings.h"
#include "ui/RibbonGroup.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QTest>

using quorvel::Str;
using quorvel::text;

namespace {

// Window passes this two-entry catalogue to StartedWindow, so the tests here don't depend on any
// installed file.
const QByteArray kCatalogue = "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp>"
                              "<cp id=\"2\" priority=\"AA\" name=\"b.html\">Two</cp></wai>";

/// How far the user got; a command is enabled from its stage on.
enum Stage { AtStart, SurveyOpen, SiteSelected, PageSelected };

// The null defaults carry meaning: a row written with {} has no context-menu item, and the tests
// check menu for null before they use the other fields. position counts from 0 among the actions
// of that menu.
struct MenuItem {
    const char* menu = nullptr;
    const char* name = nullptr;
    Str caption{};
    const char* picture = nullptr;
    int position = 0;
};

// One row of expectations. name is the button's object name, which serves both to find the button
// and to label the test row.
struct Command {
    const char* name;
    Str caption;
    const char* picture;
    char keyTip;
    const char* group;
    // Compared with >=, so it relies on the Stage enumerators standing in the order in which a
    // user passes through them.
    Stage enabledFrom;
    MenuItem menuItem;
};

// The order of rows matters: menusHoldOnlyTheCommandsItems collects the items of a menu from top
// to bottom and compares them with the real menu in sequence. Rows that share a menu must
// therefore follow the menu's order and agree with their position values.
const Command kCommands[] = {
    {"bNewFile", Str::CmdNew, "new", 'N', "tbFile", AtStart, {}},
    {"bOpenFile", Str::CmdOpen, "open", 'O', "tbFile", AtStart, {}},
    {"bSaveFile", Str::CmdSave, "save", 'S', "tbFile", SurveyOpen, {}},
    {"bCloseFile", Str::CmdClose, "close", 'C', "tbFile", SurveyOpen, {}},
    {"bMergeFile", Str::CmdMerge, "merge", 'M', "tbFile", SurveyOpen, {}},
    {"bImportFile", Str::CmdImport, "import", 'I', "tbFile", AtStart, {}},
    {"bNewSite",
     Str::CmdAdd,
     "site-add",
     'A',
     "tbSites",
     SurveyOpen,
     {"puSites", "puAddSites", Str::MenuAdd, "plus-square", 0}},
    {"bDelSite",
     Str::CmdDelete,
     "site-delete",
     'D',
     "tbSites",
     SiteSelected,
     {"puSites", "puDelSites", Str::MenuDelete, "minus-square", 1}},
    {"bEditSite",
     Str::CmdEdit,
     "site-edit",
     'E',
     "tbSites",
     SiteSelected,
     {"puSites", "puEditSites", Str::MenuEdit, "wrench-square", 2}},
    {"bAddPage",
     Str::CmdAdd,
     "page-add",
     'J',
     "tbPages",
     SiteSelected,
     {"puPages", "puAddPage", Str::MenuAdd, "plus-circle", 0}},
    {"bDelPage",
     Str::CmdDelete,
     "page-delete",
     'K',
     "tbPages",
     PageSelected,
     {"puPages", "puDelPage", Str::MenuDelete, "minus-circle", 1}},
    {"bEditPage",
     Str::CmdEdit,
     "page-edit",
     'L',
     "tbPages",
     PageSelected,
     {"puPages", "puEditPage", Str::MenuEdit, "wrench-circle", 2}},
    {"bCheck", Str::CmdCheck, "check", 'P', "tbCheck", SurveyOpen, {}},
    {"bExport", Str::CmdExport, "export", 'X', "tbExport", SurveyOpen, {}},
    {"bCompare", Str::CmdCompare, "compare", 'R', "tbExport", SurveyOpen, {}},
};

// QIcon has no equality operator, so icons are rendered at a fixed size and compared pixel by
// pixel.
QImage picture(const QIcon& icon, int extent) { return icon.pixmap(QSize(extent, extent)).toImage(); }

// Builds the expected picture from the resources: "site-add" is read from :/icons/site-add.svg and
// then rendered by the overload above, so both sides of a comparison take the same path.
QImage picture(const char* name, int extent)
{
    return picture(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))), extent);
}

struct Window : quorvel::testing::StartedWindow {
    Window() : StartedWindow(kCatalogue) {}

    /// Takes the window from the start to \a stage the way a user does.
    void reach(Stage stage)
    {
        // The steps add up instead of excluding one another: SurveyOpen runs the first click,
        // while PageSelected runs all three. The order is needed because a click on a disabled
        // button does nothing, and bNewSite is enabled only once a survey is open.
        if (stage >= SurveyOpen)
            button("bNewFile")->click();
        if (stage >= SiteSelected) {
            // The answer has to be queued before the click, since click() runs the connected slots
            // before it returns.
            prompts.answerInput(true, QStringLiteral("Shop"));
            button("bNewSite")->click();
        }
        if (stage >= PageSelected) {
            prompts.answerInput(true, QStringLiteral("/index.html"));
            button("bAddPage")->click();
        }
    }
};

}  // namespace

// Each test function builds its own Window, so no test depends on what an earlier one clicked.
class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void buttonShowsItsCommand_data();
    void buttonShowsItsCommand();
    void menuItemShowsItsCommand_data();
    void menuItemShowsItsCommand();
    void menusHoldOnlyTheCommandsItems();
    void keyTipsNameEveryCommand();
    void enabledFromItsStage_data();
    void enabledFromItsStage();
};

void WindowCommandsTest::buttonShowsItsCommand_data()
{
    // The column holds an index into kCommands, because an int needs no metatype declaration as a
    // Command would.
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kCommands)); ++row)
        QTest::newRow(kCommands[row].name) << row;
}

void WindowCommandsTest::buttonShowsItsCommand()
{
    QFETCH(int, row);
    const Command& command = kCommands[row];
    Window w;
    QToolButton* button = w.button(command.name);
    // A failed QVERIFY returns from the function, so the pointer is not used below when the button
    // wasn't found.
    QVERIFY(button);
    const QString caption = text(command.caption);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->accessibleName(), caption);
    // Caption and letter go in with a single arg() call, so a percent sign followed by a digit in
    // the caption could not be taken for the second place marker.
    QCOMPARE(button->toolTip(), text(Str::RibbonToolTip).arg(caption, QString(QChar(command.keyTip))));
    QCOMPARE(button->parentWidget()->objectName(), QLatin1String(command.group));
    // The object name alone would also match a plain widget; the cast yields null unless the
    // parent really is a RibbonGroup.
    QVERIFY(qobject_cast<quorvel::ui::RibbonGroup*>(button->parentWidget()));
    QCOMPARE(picture(button->icon(), 32), picture(command.picture, 32));
}

void WindowCommandsTest::menuItemShowsItsCommand_data()
{
    QTest::addColumn<int>("row");
    // Commands without a menu item get no row. The index still refers to the whole table:
    // puAddSites is the first row here but carries index 6.
    for (int row = 0; row < int(std::size(kCommands)); ++row)
        if (kCommands[row].menuItem.menu)
            QTest::newRow(kCommands[row].menuItem.name) << row;
}

void WindowCommandsTest::menuItemShowsItsCommand()
{
    QFETCH(int, row);
    const MenuItem& expected = kCommands[row].menuItem;
    Window w;
    auto* menu = w.get<QMenu>(expected.menu);
    QVERIFY(menu);
    // Checked before at(), which must not be given an index beyond the end.
    QVERIFY(expected.position < menu->actions().size());
    QAction* item = menu->actions().at(expected.position);
    QCOMPARE(item->objectName(), QLatin1String(expected.name));
    QCOMPARE(item->text(), text(expected.caption));
    QCOMPARE(picture(item->icon(), 16), picture(expected.picture, 16));
    // The Add item, first in its menu, is the default.
    QCOMPARE(menu->defaultAction() == item, expected.position == 0);
}

// Compares the whole list, so an extra action, a lost one or a swapped pair fails. A separator
// without an object name would show up as an empty string.
void WindowCommandsTest::menusHoldOnlyTheCommandsItems()
{
    Window w;
    for (const char* menuName : {"puSites", "puPages"}) {
        QStringList expected;
        // qstrcmp accepts null and reports a difference from any real name, so rows without a menu
        // drop out here.
        for (const Command& command : kCommands)
            if (qstrcmp(command.menuItem.menu, menuName) == 0)
                expected.append(QLatin1String(command.menuItem.name));
        QStringList shown;
        for (QAction* item : w.get<QMenu>(menuName)->actions())
            shown.append(item->objectName());
        QCOMPARE(shown, expected);
    }
}

void WindowCommandsTest::keyTipsNameEveryCommand()
{
    Window w;
    // QApplication::focusWidget() is null while no window of the program is active, hence the wait
    // before any key is sent.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTest::keyClick(w.window.get(), Qt::Key_F10);
    // The focus widget is looked up after F10 has been handled, so S goes where a real key press
    // would go; the window itself is the fallback.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window.get(), Qt::Key_S);

    QMap<QString, QString> expected;
    for (const Command& command : kCommands)
        expected.insert(QLatin1String(command.name), QString(QChar(command.keyTip)));
    // These two controls have letters but no row in kCommands, so they are added by hand.
    expected.insert(QStringLiteral("cAutoCheck"), QStringLiteral("U"));
    expected.insert(QStringLiteral("cbTarget"), QStringLiteral("T"));
    QMap<QString, QString> shown;
    // Hidden badges are skipped, and the buddy tells which control a badge belongs to. Both maps
    // are sorted by that name, so the order in which badges are found doesn't matter.
    for (QLabel* badge : w.window->findChildren<QLabel*>(QStringLiteral("KeyTipBadge")))
        if (badge->isVisible())
            shown.insert(badge->buddy()->objectName(), badge->text());
    QCOMPARE(shown, expected);
    // Whatever Tab reaches in the ribbon's groups has its letter.
    for (auto* group : w.window->findChildren<quorvel::ui::RibbonGroup*>())
        for (QWidget* control : group->findChildren<QWidget*>())
            if (control->isVisible() && (control->focusPolicy() & Qt::TabFocus))
                QVERIFY2(shown.contains(control->objectName()), qPrintable(control->objectName()));
}

void WindowCommandsTest::enabledFromItsStage_data()
{
    QTest::addColumn<int>("stage");
    QTest::newRow("at start") << int(AtStart);
    QTest::newRow("survey open") << int(SurveyOpen);
    QTest::newRow("site selected") << int(SiteSelected);
    QTest::newRow("page selected") << int(PageSelected);
}

void WindowCommandsTest::enabledFromItsStage()
{
    QFETCH(int, stage);
    Window w;
    w.reach(Stage(stage));
    // An unused answer means an expected prompt never came, so the stage was not reached and the
    // comparisons below would test the wrong state.
    QVERIFY(w.prompts.allAnswersUsed());
    for (const Command& command : kCommands) {
        // Both directions are checked: with SiteSelected, bDelSite must be enabled and bDelPage,
        // which needs PageSelected, must not be.
        const bool enabled = stage >= command.enabledFrom;
        QVERIFY2(w.button(command.name)->isEnabled() == enabled, command.name);
        if (command.menuItem.menu)
            QVERIFY2(w.item(command.menuItem.name)->isEnabled() == enabled, command.menuItem.name);
    }
}

QTEST_MAIN(WindowCommandsTest)
#include "test_window_commands.moc"
