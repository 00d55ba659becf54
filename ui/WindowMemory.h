#pragma once

#include <QList>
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

/// The remembered place of the main window in the application's settings;
/// nothing when no place was saved yet. Settings exist only once the
/// program has set an organisation name (QCoreApplication): without one
/// nothing is read or written, and every window starts as on a first run.
std::optional<RememberedWindow> loadRememberedWindow();

/// Writes \a remembered to the application's settings.
void saveRememberedWindow(const RememberedWindow& remembered);

/// Gives \a window and its \a splitter their remembered place, or the first
/// placement (placeFirstOnScreen() with \a wantedClient and \a minimumClient)
/// when none was saved or the saved one's title bar is on no screen now; then
/// saves the place again each time the window is closed.
void rememberWindow(QWidget* window, QSplitter* splitter, QSize wantedClient, QSize minimumClient);

}  // namespace quorvel::ui
