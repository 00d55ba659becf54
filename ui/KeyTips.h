#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QWidget;

namespace quorvel::ui {

/// Office-style key tips for one window. Pressing and releasing Alt alone, or
/// pressing F10, enters the first level: a letter badge over the tab and over
/// the application button. The tab's letter opens the second level with a badge
/// over every visible command; a command's letter clicks it while it is enabled.
///
/// A disabled command's letter does nothing and the badges stay, so the user
/// can still pick another command. Escape goes back one level; Alt or F10 again,
/// a mouse click anywhere, or the window losing activation leaves at once.
/// While key tips are shown every key is swallowed, so no letter reaches the
/// widget that has the focus.
class KeyTips : public QObject {
    Q_OBJECT

public:
    explicit KeyTips(QObject* parent = nullptr);
    ~KeyTips() override;

    /// Starts watching the keys of \a window and of every widget inside it.
    /// Calling it again moves the watch to another window.
    void install(QWidget* window);
    bool isInstalled() const;

    /// First level: the letter clicks \a button.
    void addTopButton(QAbstractButton* button, QChar letter);
    /// First level: the letter opens the second level, the commands of \a tab.
    void addTab(QWidget* tab, QChar letter);
    /// Second level: the letter clicks \a control while it is enabled when it
    /// is a button (a check box toggles); any other control gets the focus, and
    /// a choice opens its list.
    void addCommand(QWidget* control, QChar letter);

    bool active() const;
    /// 0 while inactive, otherwise the level whose badges are shown.
    int level() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Action { ClickButton, OpenCommands, FocusControl };
    struct Tip {
        QPointer<QWidget> target;
        QChar letter;
        int level;
        Action action;
    };

    bool belongsToWindow(const QObject* object) const;
    bool filterKey(QEvent::Type type, QKeyEvent* key);
    bool watchForEntry(QEvent::Type type, QKeyEvent* key);
    void handleKeyWhileActive(const QKeyEvent* key);
    void choose(const Tip& tip);
    void showLevel(int level);
    void leave();
    void removeBadges();

    QPointer<QWidget> m_window;
    QList<Tip> m_tips;
    QList<QPointer<QLabel>> m_badges;
    int m_level = 0;
    bool m_altAlone = false;  // Alt is down and no other key or click came since
};

}  // namespace quorvel::ui
