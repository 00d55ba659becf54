/*
 * Runs the session check on each libFuzzer input and passes its result, labelled "session", to
 * abortOnFailure.
 */
#include "FailureReport.h"
#include "SessionCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    quorvel::fuzz::abortOnFailure("session", quorvel::fuzz::sessionFailure(bytes));
    return 0;
}
