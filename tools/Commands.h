#pragma once

#include <QStringList>

namespace quorvel::tools {

/// quorvel-tool's exit statuses.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitFailure = 1,  // the message is on standard error, on one line
    ExitUsage = 2,    // the usage lines are on standard error
    // merge only, where 1 says that the merged survey holds conflicts (as
    // version control expects of a merge driver): nothing was written, and
    // the message is on standard error
    ExitMergeFailure = 3,
};

/// Runs the command that \a arguments (the program name left out) ask for.
/// Results go to standard output as UTF-8; failures to standard error.
ExitStatus runTool(const QStringList& arguments);

}  // namespace quorvel::tools
