#pragma once

#include <QLocale>

namespace quorvel {

/// Where the program's compiled translations are embedded.
inline constexpr char kTranslationsFolder[] = ":/translations";

/// Installs, in the running application, the program's translation for the
/// language of \a locale and Qt's own translation of its standard dialogs
/// when the system has one. English needs neither: it is the texts' source.
/// Returns whether the program's translation was installed.
bool installTranslations(const QLocale& locale = QLocale::system());

}  // namespace quorvel
