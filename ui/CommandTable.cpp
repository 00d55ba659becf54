/*
 * Turns the rows of a command table into ribbon buttons and context-menu actions, then enables or
 * disables them from the command states. CommandTable passes buttons in one at a time but menu
 * items all together, because their order is settled across the whole table. What is built lands
 * in m_built, one entry per command in table order, which applyStates() walks.
 */
#include "ui/CommandTable.h"

#include "ui/Ribbon.h"
#include "ui/RibbonGroup.h"

#include <QIcon>
#include <QMenu>

#include <algorithm>

namespace quorvel::ui {

namespace {

QString picturePath(const char* picture)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture));
}

QMenu* menuNamed(const QList<QMenu*>& menus, const char* objectName)
{
    const auto found = std::find_if(menus.begin(), menus.end(), [objectName](const QMenu* menu) {
        return menu->objectName() == QLatin1String(objectName);
    });
    Q_ASSERT_X(found != menus.end(), "addMenuItems", objectName);
    return found != menus.end() ? *found : nullptr;
}

}  // namespace

void CommandControls::applyStates(const editing::CommandStates& states) const
{
    for (const Built& built : m_built) {
        // kAlwaysEnabled is a null member pointer, so it must be skipped before the dereference
        // below.
        if (built.enabledWhen == kAlwaysEnabled)
            continue;
        const bool enabled = states.*built.enabledWhen;
        if (built.button)
            built.button->setEnabled(enabled);
        if (built.menuItem)
            built.menuItem->setEnabled(enabled);
    }
}

// Gives null for an unknown name, and for every name until buildButtons() has run.
RibbonGroup* CommandControls::group(QStringView objectName) const
{
    for (RibbonGroup* added : m_groups)
        if (added->objectName() == objectName)
            return added;
    return nullptr;
}

RibbonGroup* CommandControls::addGroup(Ribbon& ribbon, const CommandGroup& group)
{
    return ribbon.addGroup(QString::fromLatin1(group.objectName), text(group.caption));
}

QToolButton* CommandControls::addButton(RibbonGroup& group, const char* objectName, Str caption,
                                        const char* picture, char keyTip)
{
    return group.addLargeButton(QString::fromLatin1(objectName), text(caption), picturePath(picture),
                                QChar::fromLatin1(keyTip));
}

QList<QAction*> CommandControls::addMenuItems(const QList<QMenu*>& menus, const QList<CommandMenuItem>& items)
{
    // Indices are sorted instead of items, so each action can be stored under its command's own
    // index. Positions 2, 0, 1 in one menu give the order 1, 2, 0; equal positions keep table
    // order.
    QList<qsizetype> order;
    for (qsizetype index = 0; index < items.size(); ++index)
        if (items[index].menu)
            order.append(index);
    std::stable_sort(order.begin(), order.end(),
                     [&items](qsizetype a, qsizetype b) { return items[a].position < items[b].position; });

    QList<QAction*> added(items.size(), nullptr);
    for (const qsizetype index : std::as_const(order)) {
        const CommandMenuItem& item = items[index];
        QMenu* menu = menuNamed(menus, item.menu);
        // The entry stays null, which applyStates() and connectTo() check for.
        if (!menu)
            continue;
        QAction* action = menu->addAction(QIcon(picturePath(item.picture)), text(item.caption));
        action->setObjectName(QString::fromLatin1(item.objectName));
        if (item.position == 0)
            menu->setDefaultAction(action);
        added[index] = action;
    }
    return added;
}

}  // namespace quorvel::ui
