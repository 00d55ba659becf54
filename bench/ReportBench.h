#pragma once

#include <cstddef>
#include <string>

namespace quorvel::bench {

/// Heap a report of the huge survey takes while it is written, beside the
/// heap the loaded survey itself holds.
struct ReportHeapUse {
    std::string format;
    std::size_t survey = 0;
    std::size_t report = 0;  ///< heap held once the report is written to its file
    /// How far resident memory rose above where it stood before the report,
    /// at its highest while writing it: pages the output reserved but never
    /// touched do not count here, as they do in the heap figure.
    std::size_t peakResident = 0;
};

/// One entry per format of the report benchmarks, in their order.
std::size_t reportFormatCount();
ReportHeapUse heapWhileWritingHuge(std::size_t formatIndex);

}  // namespace quorvel::bench
