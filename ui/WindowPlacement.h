#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace quorvel::ui {

/// A window's first size and place on its screen.
struct FirstPlacement {
    QSize clientSize;     ///< the size of the window without its frame
    QSize minimumSize;    ///< the smallest client size the user may resize it to
    QPoint frameTopLeft;  ///< where the top-left corner of the frame goes

    bool operator==(const FirstPlacement&) const = default;
};

/// Fits a window that would like a client area of \a wantedClient, and no
/// less than \a minimumClient, into \a available (a screen's available area,
/// in the same device-independent pixels), given the \a frame the window
/// system draws around it. Both sizes shrink where the frame would not fit
/// otherwise (never below 1 x 1), and the frame is centred in \a available,
/// so the title bar is never above or left of it.
FirstPlacement fitOnScreen(QSize wantedClient, QSize minimumClient, QMargins frame, const QRect& available);

/// The frame a window is taken to get before it is shown, when its real
/// frame is not known yet: a generous one where the platform has frames.
QMargins assumedFrame();

/// Gives the window \a window its first size and place on its screen through
/// fitOnScreen(). Before a window is shown its frame is unknown; a generous
/// frame is assumed where the platform has frames, and the window is placed
/// by its frame, so the title bar lands on the screen. Once the window shows,
/// it is fitted again, once, with its real frame when it reaches past the
/// screen or had to shrink and the real frame differs.
void placeFirstOnScreen(QWidget* window, QSize wantedClient, QSize minimumClient);

/// Gives \a window its first size and place, as placeFirstOnScreen() does,
/// for a window whose real \a frame is known.
void placeFirstWithFrame(QWidget* window, QSize wantedClient, QSize minimumClient, QMargins frame);

/// Calls \a check with the real frame of \a window once, when the window is
/// first exposed: before that the window system has not told its frame.
void whenFrameKnown(QWidget* window, std::function<void(QMargins)> check);

/// Centres \a dialog on the available area of the screen that shows its
/// owner's window, or on its own screen when it has no owner. The dialog is
/// placed by its client area: the frame's size is known only once the
/// window is up.
void centreOnOwnersScreen(QWidget* dialog);

/// Centres \a dialog with centreOnOwnersScreen() each time it is shown, for
/// dialogs whose showing is up to Qt (the file dialogs).
void keepCentredOnOwnersScreen(QWidget* dialog);

}  // namespace quorvel::ui
