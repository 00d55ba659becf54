#include "xml/Arena.h"

#include "xml/TreeBudget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace quorvel::xml {

namespace {

// Below the size from which the C library maps blocks straight from the
// system: mapping and unmapping them on every load would cost a page fault
// per page touched.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kLargestShared = kBlockBytes / 8;

// A tree that has taken this many blocks is a large one, and its further
// blocks are of the size of a huge page and aligned to it, so that the system
// may back each with one: loading a large file is then spared the page fault
// for every 4 KiB touched, which was most of its time.
constexpr std::size_t kBlocksBeforeHugePages = 32;
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

std::atomic<std::size_t> g_mappedBytes{0};

/// A block of kHugePageBytes aligned to its size, mapped from the system
/// (the heap would round it up by the alignment), or null.
void* mapHugePage()
{
    // Twice the size, then what lies outside the aligned middle goes back.
    const std::size_t mappedBytes = 2 * kHugePageBytes;
    void* mapped = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + mappedBytes;
    if (end > aligned + kHugePageBytes)
        munmap(reinterpret_cast<void*>(aligned + kHugePageBytes), end - aligned - kHugePageBytes);
    void* block = reinterpret_cast<void*>(aligned);
    // A request: without huge pages the block works all the same.
    madvise(block, kHugePageBytes, MADV_HUGEPAGE);
    g_mappedBytes += kHugePageBytes;
    return block;
}

}  // namespace

std::size_t Arena::mappedBytes() { return g_mappedBytes; }

Arena::~Arena()
{
    for (void* block : m_blocks)
        std::free(block);  // poisoned parts need no unpoisoning: the heap renews them on reuse
    for (void* block : m_hugePages) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_unpoison_memory_region(block, kHugePageBytes);  // the system may map the place anew
#endif
        munmap(block, kHugePageBytes);
        g_mappedBytes -= kHugePageBytes;
    }
}

void* Arena::allocateBlock(std::size_t bytes, bool hugePage)
{
    // Room for one more entry before the block exists, so that push_back
    // cannot fail after malloc; doubling keeps the list's growth amortised.
    std::vector<void*>& list = hugePage ? m_hugePages : m_blocks;
    if (list.size() == list.capacity())
        list.reserve(list.empty() ? 16 : 2 * list.size());
    if (m_budget)
        m_budget->charge(bytes);
    void* block = hugePage ? mapHugePage() : std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    list.push_back(block);
    return block;
}

std::size_t Arena::addStringOwner(Node* node)
{
    if (m_budget)
        m_budget->makeRoom(m_stringOwners);
    m_stringOwners.push_back(node);
    return m_stringOwners.size();
}

void* Arena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment > alignof(std::max_align_t))
        throw std::bad_alloc();  // nothing in a document tree asks for more
    if (bytes > kLargestShared)
        return allocateBlock(bytes, false);
    void* next = m_next;
    if (!std::align(alignment, bytes, next, m_left)) {
        const bool hugePage = m_blocks.size() >= kBlocksBeforeHugePages;
        const std::size_t blockBytes = hugePage ? kHugePageBytes : kBlockBytes;
        m_next = static_cast<std::byte*>(allocateBlock(blockBytes, hugePage));
        m_left = blockBytes;
        next = m_next;
    }
    m_next = static_cast<std::byte*>(next) + bytes;
    m_left -= bytes;
    return next;
}

void* Arena::reallocate(void* memory, std::size_t oldBytes, std::size_t newBytes, std::size_t alignment)
{
    const auto found = oldBytes > kLargestShared && newBytes > oldBytes
                           ? std::find(m_blocks.rbegin(), m_blocks.rend(), memory)
                           : m_blocks.rend();
    if (found == m_blocks.rend()) {
        void* moved = allocate(newBytes, alignment);
        std::memcpy(moved, memory, std::min(oldBytes, newBytes));
        deallocate(memory, oldBytes, alignment);
        return moved;
    }
    if (m_budget)
        m_budget->charge(newBytes - oldBytes);
    void* moved = std::realloc(memory, newBytes);  // a large block: the system remaps its pages
    if (!moved)
        throw std::bad_alloc();
    *found = moved;
    return moved;
}

void Arena::do_deallocate(void* memory, std::size_t bytes, std::size_t)
{
    if (bytes > kLargestShared) {
        // A block of its own, most often the array a growing list has just
        // left, which is the newest block: back to the heap, so that growth
        // by doubling does not keep every size it passed through.
        const auto found = std::find(m_blocks.rbegin(), m_blocks.rend(), memory);
        if (found != m_blocks.rend()) {
            std::free(memory);
            if (m_budget)
                m_budget->refund(bytes);
            *found = m_blocks.back();
            m_blocks.pop_back();
            return;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(memory, bytes);
#endif
}

}  // namespace quorvel::xml
