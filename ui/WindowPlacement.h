#pragma once

class QWidget;

namespace quorvel::ui {

/// Centres \a dialog over its owner's window when that is shown, otherwise on
/// the screen. The dialog is placed by its client area: the frame's size is
/// known only once the window is up.
void centreOverOwner(QWidget* dialog);

}  // namespace quorvel::ui
