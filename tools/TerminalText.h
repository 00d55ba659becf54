#pragma once

#include <QString>

namespace quorvel::tools {

/// \a text made safe to print on a terminal: control characters (C0, DEL and
/// C1, which a file may use to send escape sequences) and the invisible
/// characters that reorder or break lines are shown as escapes ("\n", "\t",
/// "\r", "\x1b", "\u202e"), and so is a lone surrogate: one that keeps a
/// byte of a file name that is not UTF-8 as that byte ("caf\xe9.xml"), any
/// other as its value. Every other character, printable Unicode included,
/// stays as it is.
QString escapeForTerminal(const QString& text);

}  // namespace quorvel::tools
