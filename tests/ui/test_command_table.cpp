// A table of commands builds each row's ribbon button, key tip and context-menu
// item, connects both to the row's handler and enables both from the row's
// state. The table here has the shape of the window's plus one added row, the
// Export command: that row alone brings its button, key tip, menu item,
// connection and enabled state.

#include "resources/Strings.h"
#include "ui/CommandTable.h"
#include "ui/KeyTips.h"
#include "ui/Ribbon.h"
#include "ui/RibbonGroup.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

using quorvel::Str;
using quorvel::text;
using quorvel::editing::CommandStates;
using quorvel::ui::Command;
using quorvel::ui::CommandGroup;
using quorvel::ui::CommandTable;
using quorvel::ui::kAlwaysEnabled;
using quorvel::ui::kNoMenuItem;
using quorvel::ui::Ribbon;
using quorvel::ui::RibbonGroup;

// QTest::addColumn and QFETCH carry the states through QVariant, so CommandStates has to be known
// to the metatype system. The macro must stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(CommandStates)

namespace {

/// The owner of the handlers; each handler records that it ran.
class Handlers : public QObject {
public:
    void newFile() { ran << QStringLiteral("newFile"); }
    void addSite() { ran << QStringLiteral("addSite"); }
    void deleteSite() { ran << QStringLiteral("deleteSite"); }
    void exportSurvey() { ran << QStringLiteral("exportSurvey"); }

    // Handler names in the order they ran, one entry per call: a missing connection leaves the
    // list short, and a doubled one repeats a name.
    QStringList ran;
};

// The order here is the left-to-right order that groupsAndButtonsStandInTableOrder expects. Rows
// refer to a group by its first string, so the two spellings must match.
const CommandGroup kGroups[] = {
    {"tbFile", Str::GroupFile},
    {"tbSites", Str::GroupSites},
};

// Each row gives the button's object name, caption, picture, key tip letter and group, then the
// handler, the menu item and the member of CommandStates that enables both controls. The menu item
// itself gives its menu, object name, caption, picture and position. The positions run 0, 2, 1
// down the table, so a menu that merely followed table order would put Export last and be noticed.
const Command<Handlers> kCommands[] = {
    // clang-format off
    {"bNewFile", Str::CmdNew, "new", 'N', "tbFile", &Handlers::newFile, kNoMenuItem, kAlwaysEnabled},
    {"bNewSite", Str::CmdAdd, "site-add", 'A', "tbSites", &Handlers::addSite,
     {"puSites", "puAddSites", Str::MenuAdd, "plus-square", 0}, &CommandStates::addSite},
    {"bDelSite", Str::CmdDelete, "site-delete", 'D', "tbSites", &Handlers::deleteSite,
     {"puSites", "puDelSites", Str::MenuDelete, "minus-square", 2}, &CommandStates::deleteSite},
    // The added row: a button after New, a menu item between Add and Delete.
    {"bExport", Str::CmdSave, "save", 'X', "tbFile", &Handlers::exportSurvey,
     {"puSites", "puExport", Str::MenuEdit, "wrench-square", 1}, &CommandStates::save},
    // clang-format on
};

// Finds the table row behind a test's data row, so that expected values come from the table
// itself. The reference stays valid because kCommands lives as long as the program.
const Command<Handlers>& row(const QString& objectName)
{
    for (const Command<Handlers>& command : kCommands)
        if (objectName == QLatin1String(command.objectName))
            return command;
    // qFatal ends the program, so no return value is needed for a name that is not in the table.
    qFatal("no row %s", qPrintable(objectName));
}

// Renders the icon to pixels, because two QIcon objects built separately have no comparison of
// their own.
QImage picture(const QIcon& icon, int extent) { return icon.pixmap(QSize(extent, extent)).toImage(); }

// Loads a picture by the name used in the table: "save" becomes ":/icons/save.svg". The resources
// must be registered first, which initTestCase does.
QImage picture(const char* name, int extent)
{
    return picture(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))), extent);
}

/// A window with a ribbon and a site menu, both built from the table.
struct TableWindow {
    // Declared first, because the menu's initialiser takes its address and because members are
    // destroyed in reverse order: the table and the handlers go first, then the window deletes the
    // ribbon and the menu it owns.
    QMainWindow window;
    Handlers handlers;
    // Has no parent until the constructor makes it the central widget, which hands its ownership
    // to the window.
    Ribbon* ribbon = new Ribbon;
    QMenu* menu = new QMenu(&window);
    CommandTable<Handlers> table{kGroups, kCommands};

    TableWindow()
    {
        window.setCentralWidget(ribbon);
        // The rows name their menu "puSites", so the menu needs that object name before the items
        // are built.
        menu->setObjectName(QStringLiteral("puSites"));
        table.buildButtons(*ribbon);
        table.buildMenuItems({menu});
        // Comes after both builds, since it connects the buttons and items that they created.
        table.connectTo(&handlers);
        window.resize(800, 300);
    }

    // Searches the whole object tree below the window and gives null when no button has the name.
    QToolButton* button(const QString& name) const { return window.findChild<QToolButton*>(name); }
    QAction* item(const QString& name) const { return window.findChild<QAction*>(name); }
    // Object names in the order in which the menu shows its items.
    QStringList itemNames() const
    {
        QStringList names;
        for (QAction* action : menu->actions())
            names << action->objectName();
        return names;
    }
};

}  // namespace

class CommandTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // Shared by two tests, whose own _data slots forward to it. QtTest does not run a slot ending
    // in _data as a test.
    void rowsWithTheirHandler_data();
    void everyRowHasItsButton();
    void everyRowHasItsButton_data() { rowsWithTheirHandler_data(); }
    void buttonAndMenuItemRunTheRowsHandler();
    void buttonAndMenuItemRunTheRowsHandler_data() { rowsWithTheirHandler_data(); }
    void groupsAndButtonsStandInTableOrder();
    void menuItemsStandAtTheirPositions();
    void keyTipsNameEveryRow();
    void statesEnableButtonAndMenuItem_data();
    void statesEnableButtonAndMenuItem();
};

// Registers the resource collection explicitly, as one linked from a static library may otherwise
// stay unregistered. picture() reads its icons from there.
void CommandTableTest::initTestCase() { Q_INIT_RESOURCE(quorvel); }

void CommandTableTest::rowsWithTheirHandler_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("menuItem");
    // The empty string marks a row without a menu item; both tests that use this data branch on
    // it.
    QTest::newRow("New, no menu item") << "bNewFile"
                                       << "newFile" << QString();
    QTest::newRow("Add site") << "bNewSite"
                              << "addSite"
                              << "puAddSites";
    QTest::newRow("Delete site") << "bDelSite"
                                 << "deleteSite"
                                 << "puDelSites";
    QTest::newRow("added row: Export") << "bExport"
                                       << "exportSurvey"
                                       << "puExport";
}

void CommandTableTest::everyRowHasItsButton()
{
    QFETCH(QString, name);
    QFETCH(QString, menuItem);
    const Command<Handlers>& command = row(name);
    TableWindow w;
    QToolButton* button = w.button(name);
    QVERIFY(button);
    const QString caption = text(command.caption);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->accessibleName(), caption);
    // The two-argument arg() fills both places in one pass, caption first and then the letter,
    // which is X for bExport.
    QCOMPARE(button->toolTip(), text(Str::RibbonToolTip).arg(caption, QString(QChar(command.keyTip))));
    QCOMPARE(button->size(), QSize(45, 60));
    QCOMPARE(picture(button->icon(), 32), picture(command.picture, 32));
    QCOMPARE(button->parentWidget(), w.table.group(QString::fromLatin1(command.group)));

    QAction* item = menuItem.isEmpty() ? nullptr : w.item(menuItem);
    // A named item that was not found fails here instead of being passed over by the condition
    // below.
    QCOMPARE(item != nullptr, !menuItem.isEmpty());
    if (item) {
        QCOMPARE(item->text(), text(command.menuItem.caption));
        QCOMPARE(picture(item->icon(), 16), picture(command.menuItem.picture, 16));
    }
}

void CommandTableTest::buttonAndMenuItemRunTheRowsHandler()
{
    QFETCH(QString, name);
    QFETCH(QString, handler);
    QFETCH(QString, menuItem);
    TableWindow w;
    // click() does nothing on a disabled button, and this test applies no states, so the control
    // is enabled by hand.
    w.button(name)->setEnabled(true);
    w.button(name)->click();
    QCOMPARE(w.handlers.ran, QStringList{handler});
    if (menuItem.isEmpty())
        return;
    w.item(menuItem)->setEnabled(true);
    w.item(menuItem)->trigger();
    // The menu item adds a second entry with the same name: for Export the list is exportSurvey
    // twice.
    QCOMPARE(w.handlers.ran, QStringList({handler, handler}));
}

void CommandTableTest::groupsAndButtonsStandInTableOrder()
{
    TableWindow w;
    QStringList groups;
    // findChildren lists children in the order they were added to their parent, which makes table
    // order visible here.
    for (RibbonGroup* group : w.ribbon->findChildren<RibbonGroup*>())
        groups << group->objectName() + u':' + group->caption();
    QCOMPARE(groups, QStringList({QStringLiteral("tbFile:") + text(Str::GroupFile),
                                  QStringLiteral("tbSites:") + text(Str::GroupSites)}));
    // A name that is not in kGroups gives null.
    QVERIFY(!w.table.group(u"tbCheck"));

    // Each group holds its rows' buttons in table order.
    const auto buttonsOf = [&w](const char16_t* group) {
        QStringList names;
        for (QToolButton* button : w.table.group(group)->findChildren<QToolButton*>())
            names << button->objectName();
        return names;
    };
    // bExport is the last of the four rows, yet it stands second here, because only the rows of
    // its own group count.
    QCOMPARE(buttonsOf(u"tbFile"), QStringList({"bNewFile", "bExport"}));
    QCOMPARE(buttonsOf(u"tbSites"), QStringList({"bNewSite", "bDelSite"}));
}

void CommandTableTest::menuItemsStandAtTheirPositions()
{
    TableWindow w;
    QCOMPARE(w.itemNames(), QStringList({"puAddSites", "puExport", "puDelSites"}));
    QCOMPARE(w.menu->defaultAction(), w.item(QStringLiteral("puAddSites")));
}

void CommandTableTest::keyTipsNameEveryRow()
{
    TableWindow w;
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // F10 turns the key tips on and S leads to level 2, where the badges carry the rows' letters.
    QTest::keyClick(&w.window, Qt::Key_F10);
    QTest::keyClick(&w.window, Qt::Key_S);
    QCOMPARE(w.ribbon->keyTips()->level(), 2);

    // Maps each button's object name to its visible letter. The map sorts by name, so the order in
    // which badges were created does not matter, and badges that are hidden are left out.
    QMap<QString, QString> shown;
    for (QLabel* badge : w.window.findChildren<QLabel*>(QStringLiteral("KeyTipBadge")))
        if (badge->isVisible())
            shown.insert(badge->buddy()->objectName(), badge->text());
    const QMap<QString, QString> expected{
        {"bNewFile", "N"}, {"bNewSite", "A"}, {"bDelSite", "D"}, {"bExport", "X"}};
    QCOMPARE(shown, expected);

    // The added row's letter runs its handler while its command is enabled.
    w.table.applyStates(CommandStates{.save = true});
    // The key tips still stand at level 2, so the letter alone is enough.
    QTest::keyClick(&w.window, Qt::Key_X);
    QCOMPARE(w.handlers.ran, QStringList{"exportSurvey"});
}

void CommandTableTest::statesEnableButtonAndMenuItem_data()
{
    QTest::addColumn<CommandStates>("states");
    QTest::addColumn<QStringList>("enabled");
    // bNewFile is in every expected list because its row uses kAlwaysEnabled.
    QTest::newRow("nothing") << CommandStates{} << QStringList{"bNewFile"};
    QTest::newRow("added row's state only")
        << CommandStates{.save = true} << QStringList{"bNewFile", "bExport", "puExport"};
    QTest::newRow("add site only") << CommandStates{.addSite = true}
                                   << QStringList{"bNewFile", "bNewSite", "puAddSites"};
    QTest::newRow("every state") << CommandStates{.save = true, .addSite = true, .deleteSite = true}
                                 << QStringList{"bNewFile",   "bNewSite", "puAddSites", "bDelSite",
                                                "puDelSites", "bExport",  "puExport"};
}

void CommandTableTest::statesEnableButtonAndMenuItem()
{
    QFETCH(CommandStates, states);
    QFETCH(QStringList, enabled);
    TableWindow w;
    // Everything on first, so that a control the states leave alone would stay on.
    w.table.applyStates(CommandStates{.save = true, .addSite = true, .deleteSite = true});
    w.table.applyStates(states);
    for (const Command<Handlers>& command : kCommands) {
        const QString name = QLatin1String(command.objectName);
        // Compares in both directions: a control that is wrongly on fails just like one that is
        // wrongly off.
        QVERIFY2(w.button(name)->isEnabled() == enabled.contains(name), qPrintable(name));
        // The menu is null for a row without a menu item, so there is no action to look up.
        if (command.menuItem.menu) {
            const QString item = QLatin1String(command.menuItem.objectName);
            QVERIFY2(w.item(item)->isEnabled() == enabled.contains(item), qPrintable(item));
        }
    }
}

QTEST_MAIN(CommandTableTest)
#include "test_command_table.moc"
