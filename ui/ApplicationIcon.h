#pragma once

namespace quorvel::ui {

/// The reverse-DNS name of the application on the desktop: its desktop
/// entry, icon, AppStream data and survey file type carry it.
inline constexpr char kDesktopId[] = "org.quorvel.Quorvel";

/// Gives every window and dialog of the program the application icon, and
/// names the desktop entry the running program belongs to, so launchers and
/// task bars show it as installed.
void setApplicationIcon();

}  // namespace quorvel::ui
