/*
 * Hands each libFuzzer input to the completion check and passes the result, labelled "completion
 * check", to abortOnFailure.
 */
#include "EditingChecks.h"
#include "FailureReport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    quorvel::fuzz::abortOnFailure("completion check", quorvel::fuzz::completionCheckFailure(bytes));
    return 0;
}
