#pragma once

namespace quorvel::ui {

/// Names the running program with its product name "Quorvel", the name under
/// which the system shows it and its settings are kept, in every language. Only the application name is set: with a
/// display name, Qt would append " — Quorvel" to the title of every window
/// on platforms such as X11, and the window titles must read exactly as the
/// windows set them.
void setApplicationTitle();

}  // namespace quorvel::ui
