#pragma once

#include "xml/Arena.h"

#include <malloc.h>

#include <cstddef>

namespace quorvel::testing {

/// Bytes the C library's heap has handed out and not had back, with the
/// blocks of large document trees that are mapped from the system.
inline std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + xml::Arena::mappedBytes();
}

}  // namespace quorvel::testing
