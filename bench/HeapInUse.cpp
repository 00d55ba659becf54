/*
 * Sums glibc's in-use blocks, its separately mapped ones and the bytes xml::Arena has mapped.
 */
#include "HeapInUse.h"

#include "xml/Arena.h"

#include <malloc.h>

namespace quorvel::bench {

std::size_t heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + xml::Arena::mappedBytes();
}

}  // namespace quorvel::bench
