#pragma once

#include <cstddef>

namespace quorvel::bench {

/// Bytes the C heap has handed out and not yet taken back, in every arena,
/// large blocks served by their own mapping included. Qt's containers and
/// operator new both allocate through it, so the difference of two readings
/// is what a structure built in between holds. The blocks of large document
/// trees, mapped from the system, count too.
std::size_t heapBytesInUse();

}  // namespace quorvel::bench
