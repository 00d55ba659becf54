#include "FailureReport.h"
#include "ToolCommandLineCheck.h"

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The check sends the tool's standard error to a file while it runs: a
    // sanitizer's report must still reach the real one.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(::dup(STDERR_FILENO))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    quorvel::fuzz::abortOnFailure("tool_command_line", quorvel::fuzz::toolCommandLineFailure(bytes));
    return 0;
}
