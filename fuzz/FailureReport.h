#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace quorvel::fuzz {

/// Ends the run as a crash when a check returned a failure, so that the
/// fuzzer keeps the input.
inline void abortOnFailure(const char* check, const QString& failure)
{
    if (failure.isNull())
        return;
    std::fprintf(stderr, "%s: %s\n", check, failure.toUtf8().constData());
    std::abort();
}

}  // namespace quorvel::fuzz
