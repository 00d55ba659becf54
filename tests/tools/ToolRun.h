#pragma once

// The tool under test, run as a script runs it. QUORVEL_TOOL_PATH is the
// built program, which each test target defines.

#include "support/ProgramRun.h"

#include <QStringList>

namespace quorvel::testing {

/// Runs quorvel-tool with \a arguments in English and waits for its end.
inline ProgramRun runTool(const QStringList& arguments)
{
    return runProgram(QStringLiteral(QUORVEL_TOOL_PATH), arguments, englishEnvironment());
}

}  // namespace quorvel::testing
