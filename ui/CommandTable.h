#pragma once

#include "editing/CommandStates.h"
#include "resources/Strings.h"

#include <QAction>
#include <QList>
#include <QToolButton>

#include <span>

class QMenu;

namespace quorvel::ui {

class Ribbon;
class RibbonGroup;

/// A group of the ribbon's tab; the groups stand in the order of their table.
struct CommandGroup {
    const char* objectName;
    Str caption;
};

/// The item a command also has in a context menu; none while \c menu is null.
struct CommandMenuItem {
    const char* menu = nullptr;  ///< object name of the menu
    const char* objectName = nullptr;
    Str caption{};
    const char* picture = nullptr;  ///< ":/icons/<picture>.svg", 16 pixels
    int position = 0;               ///< among the commands' items of that menu; 0 is the default item
};

/// The command state that enables a command, or kAlwaysEnabled.
using EnabledWhen = bool editing::CommandStates::*;
inline constexpr EnabledWhen kAlwaysEnabled = nullptr;
inline constexpr CommandMenuItem kNoMenuItem{};

/// One ribbon command: everything that shows it, reaches it, runs it and enables it.
template <typename Owner>
struct Command {
    const char* objectName;
    Str caption;
    const char* picture;  ///< ":/icons/<picture>.svg", 32 pixels
    char keyTip;          ///< its letter on the key tips' command level
    const char* group;    ///< object name of its CommandGroup
    void (Owner::*handler)();
    CommandMenuItem menuItem;
    EnabledWhen enabledWhen;
};

/// The controls built from a table of commands, each with the state that enables it.
class CommandControls {
public:
    /// Enables every button and menu item as the state of its command says;
    /// commands that are always enabled are left alone.
    void applyStates(const editing::CommandStates& states) const;

    RibbonGroup* group(QStringView objectName) const;

protected:
    struct Built {
        QToolButton* button = nullptr;
        QAction* menuItem = nullptr;
        EnabledWhen enabledWhen = kAlwaysEnabled;
    };

    static RibbonGroup* addGroup(Ribbon& ribbon, const CommandGroup& group);
    static QToolButton* addButton(RibbonGroup& group, const char* objectName, Str caption,
                                  const char* picture, char keyTip);
    /// Creates the items in the menus they name, each menu's in the order of
    /// their positions; the result has one entry per item, null where none.
    static QList<QAction*> addMenuItems(const QList<QMenu*>& menus, const QList<CommandMenuItem>& items);

    QList<Built> m_built;
    QList<RibbonGroup*> m_groups;
};

/// Builds the ribbon buttons with their key tips and the context-menu items
/// of a table of commands, connects button and menu item to the command's
/// handler on \a Owner, and enables them from the command states.
template <typename Owner>
class CommandTable : public CommandControls {
public:
    CommandTable(std::span<const CommandGroup> groups, std::span<const Command<Owner>> commands)
        : m_groupRows(groups), m_commands(commands)
    {
        for (const Command<Owner>& command : m_commands)
            m_built.append(Built{.enabledWhen = command.enabledWhen});
    }

    /// Appends the groups to \a ribbon, each with its commands' buttons in table order.
    void buildButtons(Ribbon& ribbon)
    {
        for (const CommandGroup& row : m_groupRows) {
            RibbonGroup* added = addGroup(ribbon, row);
            m_groups.append(added);
            for (qsizetype index = 0; index < m_built.size(); ++index) {
                const Command<Owner>& command = m_commands[index];
                if (qstrcmp(command.group, row.objectName) == 0)
                    m_built[index].button = addButton(*added, command.objectName, command.caption,
                                                      command.picture, command.keyTip);
            }
        }
    }

    /// Adds the commands' items to \a menus, which are found by object name.
    void buildMenuItems(const QList<QMenu*>& menus)
    {
        QList<CommandMenuItem> items;
        for (const Command<Owner>& command : m_commands)
            items.append(command.menuItem);
        const QList<QAction*> added = addMenuItems(menus, items);
        for (qsizetype index = 0; index < m_built.size(); ++index)
            m_built[index].menuItem = added[index];
    }

    /// A command's button and its menu item run the same handler of \a owner.
    void connectTo(Owner* owner) const
    {
        for (qsizetype index = 0; index < m_built.size(); ++index) {
            const auto handler = m_commands[index].handler;
            if (QToolButton* button = m_built[index].button)
                QObject::connect(button, &QToolButton::clicked, owner, handler);
            if (QAction* item = m_built[index].menuItem)
                QObject::connect(item, &QAction::triggered, owner, handler);
        }
    }

private:
    std::span<const CommandGroup> m_groupRows;
    std::span<const Command<Owner>> m_commands;
};

}  // namespace quorvel::ui
