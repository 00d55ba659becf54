#include "HeapInUse.h"

#include <malloc.h>

namespace quorvel::bench {

std::size_t heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace quorvel::bench
