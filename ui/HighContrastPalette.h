#pragma once

#include "ui/SystemHighContrast.h"

#include <QPalette>

namespace quorvel::ui {

/// Black and white colours for \a contrast (which must not be Off): texts
/// black on white or white on black, a selection and links that reach 7:1.
QPalette highContrastPalette(HighContrast contrast);

/// Where the desktop asks for high contrast (see highContrastAsked()) and the
/// application's palette is not black and white already, as a platform theme
/// that reads the desktop's colours would have made it, uses highContrastPalette().
/// Asking the desktop takes a while: startReadingSystemHighContrast() asks,
/// looking at the palette as it is then, and useSystemHighContrast() waits for
/// the answer and uses it, once; without a reading started it asks and waits at once.
void startReadingSystemHighContrast();
void useSystemHighContrast();

}  // namespace quorvel::ui
