/*
 * Runs the merge check on each libFuzzer input, printing a failure to standard error before
 * aborting.
 */
#include "MergeChecks.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString failure =
        quorvel::fuzz::mergeFailure(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Null alone means success; an empty but non-null text still aborts.
    if (!failure.isNull()) {
        std::fprintf(stderr, "merge: %s\n", failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}
