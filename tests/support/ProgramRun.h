#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorvel::testing {

/// What a finished program said and how it ended.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not start or did not end normally
    QByteArray out;
    QByteArray err;
};

/// Runs \a program with \a arguments in \a environment, in \a folder unless
/// that is empty, with its standard input closed, and waits for its end.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QString& folder = {});

/// The environment of this process with LC_ALL=C: programs then speak the
/// English of their texts' source.
QProcessEnvironment englishEnvironment();

}  // namespace quorvel::testing
