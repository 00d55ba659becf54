#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QTabBar;
class QToolButton;

namespace quorvel::ui {

class FocusFrame;
class KeyTips;
class RibbonGroup;

/// A compact ribbon, 145 pixels high: a caption row, a tab row with the
/// application button and the one tab "Start", and the tab's groups of
/// commands. Every command is reachable with Tab and through key tips; the key
/// tips start watching the ribbon's window when the ribbon is first shown.
/// Its colours come from the palette it inherits (a light one, a dark one or a
/// high-contrast one), and a frame of its own marks the focused command.
class Ribbon : public QWidget {
    Q_OBJECT

public:
    explicit Ribbon(QWidget* parent = nullptr);

    /// Appends a group at the right end of the tab; the ribbon owns it.
    RibbonGroup* addGroup(const QString& objectName, const QString& caption);

    void setCaption(const QString& caption);
    QString caption() const;

    QToolButton* applicationButton() const;
    KeyTips* keyTips() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildTabRow();
    QWidget* buildGroupStrip();
    void putInTabOrder(RibbonGroup* group, QWidget* control);
    void followInheritedPalette();

    KeyTips* m_keyTips;
    FocusFrame* m_focusFrame = nullptr;
    QLabel* m_caption = nullptr;
    QToolButton* m_applicationButton = nullptr;
    QTabBar* m_tab = nullptr;
    QHBoxLayout* m_groups = nullptr;
    QList<RibbonGroup*> m_groupsInOrder;
    QHash<const RibbonGroup*, QWidget*> m_lastOfGroup;
};

}  // namespace quorvel::ui
