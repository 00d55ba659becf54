#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel::fuzz {

/// Runs quorvel-tool's command line in this process over files made from a
/// byte script: a catalogue (the bundled one, a generated one or none), a
/// small survey made for it (or raw bytes), an existing output file, links to
/// the survey, then a command line naming them, made whole and then perhaps
/// broken. Standard output and error go to scratch files meanwhile. Checks
/// that a failing run changes no file, that a report never replaces its
/// survey, that a run changes no file but its output and leaves nothing
/// behind, that a report written keeps its format's promises (ReportChecks.h)
/// and that tree, catalogue and status print JSON. Returns the command line
/// and what went wrong, or a null string.
QString toolCommandLineFailure(const QByteArray& bytes);

}  // namespace quorvel::fuzz
