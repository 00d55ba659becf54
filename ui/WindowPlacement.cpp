#include "ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace quorvel::ui {

namespace {

/// A title bar and borders as large as common window managers draw them; a
/// real frame is usually smaller, which costs a few pixels of window only.
constexpr QMargins kAssumedFrame{8, 36, 8, 8};

QScreen* screenOf(const QWidget* widget)
{
    QScreen* screen = widget->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

bool fitsOnItsScreen(const QWidget* window)
{
    const QScreen* screen = screenOf(window);
    return !screen || screen->availableGeometry().contains(window->frameGeometry());
}

void applyPlacement(QWidget* window, QSize wantedClient, QSize minimumClient, QMargins frame)
{
    const QScreen* screen = screenOf(window);
    if (!screen) {
        window->setMinimumSize(minimumClient);
        window->resize(wantedClient);
        return;
    }
    const FirstPlacement placement =
        fitOnScreen(wantedClient, minimumClient, frame, screen->availableGeometry());
    window->setMinimumSize(placement.minimumSize);
    window->resize(placement.clientSize);
    window->move(placement.frameTopLeft);  // a window's position is that of its frame
}

/// Watches a window's first exposure, when its real frame is known, and
/// hands that frame to a check. Then it goes. The native window to watch
/// exists once the widget is shown.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, std::function<void(QMargins)> check)
        : QObject(window), m_window(window), m_check(std::move(check))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle()) {
            m_window->removeEventFilter(this);
            m_window->windowHandle()->installEventFilter(this);
        } else if (watched != m_window && event->type() == QEvent::Expose
                   && m_window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            m_check(m_window->windowHandle()->frameMargins());
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void(QMargins)> m_check;
};

class ShowCentring : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show comes before the window reaches the screen, after Qt placed it.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            centreOnOwnersScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

QMargins assumedFrame()
{
    // These platforms draw no frame at all.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return {};
    return kAssumedFrame;
}

FirstPlacement fitOnScreen(QSize wantedClient, QSize minimumClient, QMargins frame, const QRect& available)
{
    const QSize room = (available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(1, 1));
    FirstPlacement placement;
    placement.minimumSize = minimumClient.boundedTo(room);
    placement.clientSize = wantedClient.boundedTo(room).expandedTo(placement.minimumSize);
    const QSize frameSize = placement.clientSize.grownBy(frame);
    const QSize slack = (available.size() - frameSize).expandedTo(QSize(0, 0));
    placement.frameTopLeft = available.topLeft() + QPoint(slack.width() / 2, slack.height() / 2);
    return placement;
}

void placeFirstOnScreen(QWidget* window, QSize wantedClient, QSize minimumClient)
{
    applyPlacement(window, wantedClient, minimumClient, assumedFrame());
    whenFrameKnown(window, [window, wantedClient, minimumClient](QMargins frame) {
        // A window that had to shrink for the assumed frame gets the room
        // the real frame leaves; one that reaches past the screen fits in.
        const bool shrunk =
            window->width() < wantedClient.width() || window->height() < wantedClient.height();
        if (!fitsOnItsScreen(window) || (shrunk && frame != assumedFrame()))
            applyPlacement(window, wantedClient, minimumClient, frame);
    });
}

void placeFirstWithFrame(QWidget* window, QSize wantedClient, QSize minimumClient, QMargins frame)
{
    applyPlacement(window, wantedClient, minimumClient, frame);
}

void whenFrameKnown(QWidget* window, std::function<void(QMargins)> check)
{
    window->installEventFilter(new FrameWatch(window, std::move(check)));
}

void centreOnOwnersScreen(QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QScreen* screen = screenOf(owner ? owner : dialog);
    if (!screen)
        return;
    QRect placed(QPoint(0, 0), dialog->size());
    placed.moveCenter(screen->availableGeometry().center());
    dialog->setGeometry(placed);
}

void keepCentredOnOwnersScreen(QWidget* dialog) { dialog->installEventFilter(new ShowCentring(dialog)); }

}  // namespace quorvel::ui
