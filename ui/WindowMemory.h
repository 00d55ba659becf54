#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QSplitter;
class QWidget;

namespace quorvel::ui {

/// A window's place as it is kept between runs: the normal (not maximised)
/// window's frame position and client size, whether it was maximised, and
/// the sizes of its splitter's panels.
struct RememberedWindow {
    QPoint framePosition;
    QSize clientSize;
    bool maximised = false;
    QList<int> splitterSizes;

    bool operator==(const RememberedWindow&) const = default;
};

/// Whether a window whose frame top-left is at \a framePosition, \a width
/// wide, can be grabbed by its title bar on one of the \a screens (their
/// available areas): the middle of its top edge lies on one of them.
bool titleBarOnAScreen(QPoint framePosition, int width, const QList<QRect>& screens);

/// A remembered window's place once fitted to a screen: where its frame
/// goes and the size of its client area.
struct FittedPlace {
    QPoint framePosition;
    QSize clientSize;

    bool operator==(const FittedPlace&) const = default;
};

/// Fits a window remembered at \a framePosition with \a clientSize, drawn
/// with \a frame around it, to the screen under the middle of its title bar
/// (one of the available areas \a screens): the client area shrinks until the
/// frame fits that screen, never below \a minimumClient, and the frame moves
/// onto it whole. Nothing when the size is empty, the title bar is on no
/// screen, or that screen has no room for the minimum client size.
std::optional<FittedPlace> fitRememberedPlace(QPoint framePosition, QSize clientSize, QSize minimumClient,
                                              QMargins frame, const QList<QRect>& screens);

/// The sizes to give a splitter's panels from the \a stored ones, given each
/// panel's smallest size in \a minimumSizes and the \a room the panels share.
/// When together they exceed the room, the panels give way from the last
/// one back, each down to its minimum. Nothing (the panels keep their
/// first-run sizes) unless there is one stored size per panel, each between
/// its panel's minimum and the room, and the minimums fit the room.
std::optional<QList<int>> fitSplitterSizes(const QList<int>& stored, const QList<int>& minimumSizes,
                                           int room);

/// The remembered place of the main window in the application's settings;
/// nothing when no place was saved yet. Settings exist only once the
/// program has set an organisation name (QCoreApplication): without one
/// nothing is read or written, and every window starts as on a first run.
std::optional<RememberedWindow> loadRememberedWindow();

/// Writes \a remembered to the application's settings.
void saveRememberedWindow(const RememberedWindow& remembered);

/// Gives \a window and its \a splitter their remembered place fitted to the
/// screens (fitRememberedPlace()), or the first placement (placeFirstOnScreen()
/// with \a wantedClient and \a minimumClient) when none was saved or the saved
/// one cannot be fitted; then saves the place again each time the window is
/// closed. The splitter's panels lie side by side across the window's width;
/// their remembered sizes are fitted to it with fitSplitterSizes().
void rememberWindow(QWidget* window, QSplitter* splitter, QSize wantedClient, QSize minimumClient);

}  // namespace quorvel::ui
