#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::fuzz {

/// Runs a survey session from a byte script and checks it after every
/// command. The first byte picks the catalogue (none, a plain one, one whose
/// ids collide ignoring case, one without checkpoints; in bit 3 whether its
/// checkpoints have levels) and whether Autocheck is ticked (bit 2); the next
/// two give the length of a survey file that Open may choose; the rest are
/// commands with the answers to their dialogs. Export writes to a scratch
/// file, the survey's own or one in a missing folder, in any format. Returns
/// the command and what went wrong, or a null string.
QString sessionFailure(const QByteArray& bytes);

}  // namespace quorvel::fuzz
