#include "ui/KeyTips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace quorvel::ui {

namespace {

constexpr int kFirstLevel = 1;
constexpr int kCommandLevel = 2;

// Dark text on a pale ground, and a darker grey than usual for disabled
// commands so that their letters stay readable.
const char* const kBadgeStyle = "QLabel { background: #fdfbea; color: #1a1a1a; border: 1px solid #6b6b6b;"
                                " border-radius: 2px; padding: 0px 3px; font-weight: bold; }"
                                "QLabel:disabled { color: #6e6e6e; }";

// The letter or digit typed without Alt, Ctrl or Meta; empty for any other key.
QString typedLetter(const QKeyEvent* key)
{
    constexpr Qt::KeyboardModifiers chordModifiers = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    if (key->modifiers() & chordModifiers)
        return {};
    if (key->text().size() == 1 && key->text().at(0).isLetterOrNumber())
        return key->text();
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return QString(QChar(key->key()));
    return {};
}

bool isPlainKey(const QKeyEvent* key, Qt::Key which)
{
    return key->key() == which && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The badge straddles the bottom edge of its target, centred, kept inside the window.
void placeBadge(QLabel* badge, QWidget* target, QWidget* window)
{
    badge->adjustSize();
    const QPoint bottomCentre = target->mapTo(window, QPoint(target->width() / 2, target->height()));
    QPoint topLeft = bottomCentre - QPoint(badge->width() / 2, badge->height() / 2);
    topLeft.setX(qBound(0, topLeft.x(), window->width() - badge->width()));
    topLeft.setY(qBound(0, topLeft.y(), window->height() - badge->height()));
    badge->move(topLeft);
}

QLabel* createBadge(QWidget* target, QChar letter, QWidget* window)
{
    auto* badge = new QLabel(QString(letter).toUpper(), window);
    badge->setObjectName(QStringLiteral("KeyTipBadge"));
    badge->setBuddy(target);
    badge->setAccessibleDescription(target->accessibleName());
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QLatin1String(kBadgeStyle));
    badge->setEnabled(target->isEnabled());
    // Clicks fall through to the control below, which also leaves key-tip mode.
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeBadge(badge, target, window);
    badge->show();
    badge->raise();
    return badge;
}

}  // namespace

KeyTips::KeyTips(QObject* parent) : QObject(parent) {}

KeyTips::~KeyTips()
{
    if (qApp)
        qApp->removeEventFilter(this);
    removeBadges();
}

void KeyTips::install(QWidget* window)
{
    leave();
    // Keys go to the focus widget first, not to the window, so only an
    // application-wide filter sees them before any widget of the window does.
    // Installing twice keeps one filter.
    qApp->installEventFilter(this);
    m_window = window;
}

bool KeyTips::isInstalled() const { return !m_window.isNull(); }

void KeyTips::addTopButton(QAbstractButton* button, QChar letter)
{
    m_tips.append(Tip{button, letter, kFirstLevel, Action::ClickButton});
}

void KeyTips::addTab(QWidget* tab, QChar letter)
{
    m_tips.append(Tip{tab, letter, kFirstLevel, Action::OpenCommands});
}

void KeyTips::addCommand(QWidget* control, QChar letter)
{
    const Action action = qobject_cast<QAbstractButton*>(control) ? Action::ClickButton : Action::FocusControl;
    m_tips.append(Tip{control, letter, kCommandLevel, action});
}

bool KeyTips::active() const { return m_level != 0; }

int KeyTips::level() const { return m_level; }

bool KeyTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!m_window || !belongsToWindow(watched)) {
            // A key typed in another window also comes between Alt's press and release.
            if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
                m_altAlone = false;
            return false;
        }
        return filterKey(event->type(), static_cast<QKeyEvent*>(event));
    case QEvent::Shortcut:
        // A shortcut that fired (Alt with an access letter) took its key
        // before any widget saw it as a key press.
        m_altAlone = false;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        m_altAlone = false;
        leave();
        return false;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
    case QEvent::Resize:
        // Badges are placed for the current layout and belong to an active window.
        if (watched == m_window)
            leave();
        return false;
    default:
        return false;
    }
}

bool KeyTips::belongsToWindow(const QObject* object) const
{
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == m_window;
}

bool KeyTips::filterKey(QEvent::Type type, QKeyEvent* key)
{
    if (!active())
        return watchForEntry(type, key);
    if (type == QEvent::ShortcutOverride) {
        // Claiming the key keeps shortcuts from firing, so it arrives as a key press.
        key->accept();
        return true;
    }
    if (type == QEvent::KeyPress) {
        handleKeyWhileActive(key);
    } else if (key->key() == Qt::Key_Alt && !key->isAutoRepeat() && m_altAlone) {
        m_altAlone = false;
        leave();
    }
    return true;
}

bool KeyTips::watchForEntry(QEvent::Type type, QKeyEvent* key)
{
    if (key->isAutoRepeat())
        return false;
    if (isPlainKey(key, Qt::Key_F10)) {
        if (type == QEvent::ShortcutOverride)
            key->accept();
        else if (type == QEvent::KeyPress)
            showLevel(kFirstLevel);
        return type != QEvent::KeyRelease;
    }
    if (key->key() != Qt::Key_Alt) {
        // Any other key cancels, also one that only reaches the shortcut
        // check: Qt sends the shortcut override first and consumes the key
        // press when a shortcut such as an access letter takes it.
        m_altAlone = false;
        return false;
    }
    if (type == QEvent::KeyPress) {
        m_altAlone = true;
    } else if (type == QEvent::KeyRelease && m_altAlone) {
        m_altAlone = false;
        showLevel(kFirstLevel);
        return true;
    }
    return false;
}

void KeyTips::handleKeyWhileActive(const QKeyEvent* key)
{
    if (key->isAutoRepeat())
        return;
    m_altAlone = key->key() == Qt::Key_Alt;
    if (isPlainKey(key, Qt::Key_Escape)) {
        if (m_level == kCommandLevel)
            showLevel(kFirstLevel);
        else
            leave();
        return;
    }
    if (isPlainKey(key, Qt::Key_F10)) {
        leave();
        return;
    }
    const QString letter = typedLetter(key);
    if (letter.isEmpty())
        return;
    for (const Tip& tip : std::as_const(m_tips)) {
        if (tip.level == m_level && tip.target && tip.target->isVisible()
            && QString::compare(letter, QString(tip.letter), Qt::CaseInsensitive) == 0) {
            choose(tip);
            return;
        }
    }
}

void KeyTips::choose(const Tip& tip)
{
    if (tip.action == Action::OpenCommands) {
        showLevel(kCommandLevel);
        return;
    }
    const QPointer<QWidget> control = tip.target;
    if (!control || !control->isEnabled())
        return;
    // Leave first: the command may open a modal dialog that must not find key tips shown.
    leave();
    if (tip.action == Action::FocusControl) {
        control->setFocus(Qt::ShortcutFocusReason);
        if (auto* choice = qobject_cast<QComboBox*>(control.data()))
            choice->showPopup();
        return;
    }
    static_cast<QAbstractButton*>(control.data())->click();
}

void KeyTips::showLevel(int level)
{
    removeBadges();
    m_level = level;
    for (const Tip& tip : std::as_const(m_tips)) {
        if (tip.level == level && tip.target && tip.target->isVisible())
            m_badges.append(createBadge(tip.target, tip.letter, m_window));
    }
}

void KeyTips::leave()
{
    removeBadges();
    m_level = 0;
}

void KeyTips::removeBadges()
{
    for (const QPointer<QLabel>& badge : std::as_const(m_badges)) {
        if (badge) {
            badge->hide();
            // The badge may be the receiver of the event that is being filtered.
            badge->deleteLater();
        }
    }
    m_badges.clear();
}

}  // namespace quorvel::ui
