#include "ui/WindowMemory.h"

#include "ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quorvel::ui {

namespace {

const QString kPositionKey = QStringLiteral("MainWindow/position");
const QString kSizeKey = QStringLiteral("MainWindow/size");
const QString kMaximisedKey = QStringLiteral("MainWindow/maximised");
const QString kSplitterKey = QStringLiteral("MainWindow/splitterSizes");

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QVariantList toVariants(const QList<int>& numbers)
{
    QVariantList variants;
    for (int number : numbers)
        variants.append(number);
    return variants;
}

/// The panel sizes stored, or nothing unless the value is a list of
/// non-negative numbers (the INI format reads a list back as texts).
QList<int> toSizes(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return {};
    QList<int> sizes;
    for (const QVariant& variant : value.toList()) {
        bool isNumber = false;
        const int size = variant.toInt(&isNumber);
        if (!isNumber || size < 0)
            return {};
        sizes.append(size);
    }
    return sizes;
}

/// The flag stored, or false unless it is one: the INI format reads it back
/// as the text true or false, where any other text would count as true.
bool toFlag(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    return value.typeId() == QMetaType::QString && value.toString() == u"true";
}

/// Where the window's frame begins: its frame margins are known once it is
/// shown; before that the frame and client positions are the same.
QPoint frameOffset(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle)
        return {};
    const QMargins margins = handle->frameMargins();
    return {margins.left(), margins.top()};
}

RememberedWindow currentPlace(const QWidget* window, const QSplitter* splitter)
{
    // The normal geometry is the client area the window has, or had before
    // it was maximised.
    const QRect normal = window->isMaximized() ? window->normalGeometry() : window->geometry();
    RememberedWindow place;
    place.framePosition = normal.topLeft() - frameOffset(window);
    place.clientSize = normal.size();
    place.maximised = window->isMaximized();
    if (splitter)
        place.splitterSizes = splitter->sizes();
    return place;
}

/// Saves the window's place when it is closed: closing hides it, where
/// minimising hides it spontaneously, through the window system.
class PlaceSaver : public QObject {
public:
    PlaceSaver(QWidget* window, QSplitter* splitter) : QObject(window), m_window(window), m_splitter(splitter)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            saveRememberedWindow(currentPlace(m_window, m_splitter));
        return false;
    }

private:
    QWidget* m_window;
    QPointer<QSplitter> m_splitter;
};

void applyPlace(QWidget* window, const FittedPlace& place)
{
    window->resize(place.clientSize);
    window->move(place.framePosition);  // a window's position is that of its frame
}

/// Fits the shown window again with its real \a frame, where the assumed one
/// was wrong: the place it has now must fit its screen as well, or the window
/// takes its first placement with that frame. A maximised window fills its
/// screen already.
void refitWithFrame(QWidget* window, QMargins frame, QSize wantedClient, QSize minimumClient)
{
    if (window->isMaximized())
        return;
    const FittedPlace current{window->pos(), window->size()};
    const std::optional<FittedPlace> fitted = fitRememberedPlace(
        current.framePosition, current.clientSize, minimumClient, frame, availableScreenAreas());
    if (!fitted)
        placeFirstWithFrame(window, wantedClient, minimumClient, frame);
    else if (*fitted != current)
        applyPlace(window, *fitted);
}

void restorePlace(QWidget* window, const FittedPlace& place, QSize wantedClient, QSize minimumClient)
{
    window->setMinimumSize(minimumClient);
    applyPlace(window, place);
    whenFrameKnown(window, [window, wantedClient, minimumClient](QMargins frame) {
        refitWithFrame(window, frame, wantedClient, minimumClient);
    });
}

/// Whether \a x lies in the \a length points from \a start, in 64 bits: a
/// stored position or size may be anything an int holds.
bool within(qint64 x, qint64 start, qint64 length) { return x >= start && x < start + length; }

/// The screen holding the middle of the top edge of a frame at \a framePosition,
/// \a width wide, or none.
const QRect* screenUnderTitleBar(QPoint framePosition, qint64 width, const QList<QRect>& screens)
{
    const qint64 middle = framePosition.x() + width / 2;
    for (const QRect& screen : screens)
        if (within(middle, screen.x(), screen.width())
            && within(framePosition.y(), screen.y(), screen.height()))
            return &screen;
    return nullptr;
}

/// \a position moved as little as needed for the \a length points from it to
/// lie in the \a span points from \a start; \a length is at most \a span.
int moveInto(int position, int length, int start, int span)
{
    return std::clamp(position, start, start + span - length);
}

/// The smallest width each of \a splitter's panels takes: the one it was
/// given, or else the smallest its contents allow.
QList<int> panelMinimumWidths(const QSplitter* splitter)
{
    QList<int> widths;
    for (int i = 0; i < splitter->count(); ++i) {
        const QWidget* panel = splitter->widget(i);
        widths.append(panel->minimumWidth() > 0 ? panel->minimumWidth() : panel->minimumSizeHint().width());
    }
    return widths;
}

/// Gives \a splitter the \a stored panel widths where they fit a window
/// \a windowWidth wide, which the splitter spans with its handles.
void restorePanels(QSplitter* splitter, const QList<int>& stored, int windowWidth)
{
    const int room = windowWidth - (splitter->count() - 1) * splitter->handleWidth();
    if (const std::optional<QList<int>> sizes = fitSplitterSizes(stored, panelMinimumWidths(splitter), room))
        splitter->setSizes(*sizes);
}

/// Settings are kept only under the organisation name the program sets:
/// without one Qt would still write them, under a made-up name, for every
/// program that shows the window, test programs included.
bool settingsNamed() { return !QCoreApplication::organizationName().isEmpty(); }

}  // namespace

bool titleBarOnAScreen(QPoint framePosition, int width, const QList<QRect>& screens)
{
    return screenUnderTitleBar(framePosition, width, screens) != nullptr;
}

std::optional<FittedPlace> fitRememberedPlace(QPoint framePosition, QSize clientSize, QSize minimumClient,
                                              QMargins frame, const QList<QRect>& screens)
{
    if (clientSize.isEmpty())
        return std::nullopt;
    const qint64 frameWidth = qint64(clientSize.width()) + frame.left() + frame.right();
    const QRect* screen = screenUnderTitleBar(framePosition, frameWidth, screens);
    if (!screen)
        return std::nullopt;
    const QSize room = screen->size().shrunkBy(frame);
    const QSize least = minimumClient.expandedTo(QSize(1, 1));
    if (room.width() < least.width() || room.height() < least.height())
        return std::nullopt;
    FittedPlace fitted;
    fitted.clientSize = clientSize.boundedTo(room).expandedTo(least);
    // The frame now fits the screen, so there is a place on it for its corner.
    const QSize frameSize = fitted.clientSize.grownBy(frame);
    fitted.framePosition = {moveInto(framePosition.x(), frameSize.width(), screen->x(), screen->width()),
                            moveInto(framePosition.y(), frameSize.height(), screen->y(), screen->height())};
    return fitted;
}

std::optional<QList<int>> fitSplitterSizes(const QList<int>& stored, const QList<int>& minimumSizes, int room)
{
    if (stored.size() != minimumSizes.size())
        return std::nullopt;
    qint64 total = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] < std::max(0, minimumSizes[i]) || stored[i] > room)
            return std::nullopt;
        total += stored[i];
    }
    // A window saved wider than it opens now: the panels on the right, where
    // the details stretch, give the width back first.
    QList<int> sizes = stored;
    for (qsizetype i = sizes.size() - 1; i >= 0 && total > room; --i) {
        const qint64 giving = std::min<qint64>(total - room, sizes[i] - std::max(0, minimumSizes[i]));
        sizes[i] -= int(giving);
        total -= giving;
    }
    if (total > room)
        return std::nullopt;
    return sizes;
}

std::optional<RememberedWindow> loadRememberedWindow()
{
    if (!settingsNamed())
        return std::nullopt;
    const QSettings settings;
    const QVariant position = settings.value(kPositionKey);
    const QVariant size = settings.value(kSizeKey);
    if (position.typeId() != QMetaType::QPoint || size.typeId() != QMetaType::QSize)
        return std::nullopt;
    RememberedWindow place;
    place.framePosition = position.toPoint();
    place.clientSize = size.toSize();
    if (!place.clientSize.isValid() || place.clientSize.isEmpty())
        return std::nullopt;
    place.maximised = toFlag(settings.value(kMaximisedKey));
    place.splitterSizes = toSizes(settings.value(kSplitterKey));
    return place;
}

void saveRememberedWindow(const RememberedWindow& remembered)
{
    if (!settingsNamed())
        return;
    QSettings settings;
    settings.setValue(kPositionKey, remembered.framePosition);
    settings.setValue(kSizeKey, remembered.clientSize);
    settings.setValue(kMaximisedKey, remembered.maximised);
    settings.setValue(kSplitterKey, toVariants(remembered.splitterSizes));
}

void rememberWindow(QWidget* window, QSplitter* splitter, QSize wantedClient, QSize minimumClient)
{
    const std::optional<RememberedWindow> place = loadRememberedWindow();
    const std::optional<FittedPlace> fitted =
        place ? fitRememberedPlace(place->framePosition, place->clientSize, minimumClient, assumedFrame(),
                                   availableScreenAreas())
              : std::nullopt;
    if (fitted)
        restorePlace(window, *fitted, wantedClient, minimumClient);
    else
        placeFirstOnScreen(window, wantedClient, minimumClient);
    if (place && place->maximised)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    if (place && splitter)
        restorePanels(splitter, place->splitterSizes, window->width());
    window->installEventFilter(new PlaceSaver(window, splitter));
}

}  // namespace quorvel::ui
