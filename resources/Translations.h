#pragma once

#include <QLocale>

namespace quorvel {

/// Where the program's compiled translations are embedded.
inline constexpr char kTranslationsFolder[] = ":/translations";

/// The locale whose language the program speaks: the system's, whose
/// languages LANGUAGE may list, except that, as with gettext, LANGUAGE is not
/// heeded while messages (LC_ALL, LC_MESSAGES or LANG, the first one set) are
/// in the C or POSIX locale: the program then speaks its own English.
QLocale messagesLocale();

/// Installs, in the running application, the program's translation for the
/// language of \a locale and Qt's own translation of its standard dialogs
/// when the system has one. English needs neither: it is the texts' source.
/// Returns whether the program's translation was installed.
bool installTranslations(const QLocale& locale = messagesLocale());

}  // namespace quorvel
