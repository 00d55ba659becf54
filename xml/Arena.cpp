#include "xml/Arena.h"

#include "xml/TreeBudget.h"

#include <cstdlib>
#include <memory>
#include <new>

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

}  // namespace

Arena::~Arena()
{
    for (void* block : m_blocks)
        std::free(block);  // poisoned parts need no unpoisoning: the heap renews them on reuse
}

void* Arena::allocateBlock(std::size_t bytes)
{
    // Room for one more entry before the block exists, so that push_back
    // cannot fail after malloc; doubling keeps the list's growth amortised.
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(m_blocks.empty() ? 16 : 2 * m_blocks.size());
    if (m_budget)
        m_budget->charge(bytes);
    void* block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    m_blocks.push_back(block);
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
        return allocateBlock(bytes);
    void* next = m_next;
    if (!std::align(alignment, bytes, next, m_left)) {
        m_next = static_cast<std::byte*>(allocateBlock(kBlockBytes));
        m_left = kBlockBytes;
        next = m_next;
    }
    m_next = static_cast<std::byte*>(next) + bytes;
    m_left -= bytes;
    return next;
}

void Arena::do_deallocate([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes, std::size_t)
{
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(memory, bytes);
#endif
}

}  // namespace quorvel::xml
