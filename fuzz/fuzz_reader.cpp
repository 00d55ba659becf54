/*
 * Feeds each libFuzzer input, as raw bytes, to readAnyBytes and returns 0.
 */
#include "FuzzChecks.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quorvel::fuzz::readAnyBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
