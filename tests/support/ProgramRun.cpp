/*
 * Runs a program to its end and collects its output, blocking the caller meanwhile.
 */
#include "support/ProgramRun.h"

#include <QProcess>

namespace quorvel::testing {

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QString& folder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A child that reads its standard input meets the end at once instead of waiting.
    process.closeWriteChannel();
    ProgramRun run;
    // Here -1 means no time limit; a failed start or a crash returns exit code -1 and empty
    // output.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QProcessEnvironment englishEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return environment;
}

}  // namespace quorvel::testing
