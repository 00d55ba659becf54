#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace quorvel::xml {

class Node;
class TreeBudget;

/// Memory that is handed out by moving a pointer and given back all at once
/// when the arena goes. Blocks are of a modest fixed size, so the heap keeps
/// and reuses them like any other allocation, until a tree grows large: its
/// further blocks then fill a huge page each. A request too large for a block
/// gets one of its own.
///
/// Memory given back before the arena goes is not reused, but a request that
/// had a block of its own gives the block back to the heap. Under
/// AddressSanitizer it is poisoned instead, so that a use of a removed node
/// through a stale reference is reported rather than read silently.
///
/// While a file is read, every block and the growth of the list of string
/// owners are charged to its budget before they are allocated.
class Arena final : public std::pmr::memory_resource {
public:
    Arena() = default;
    ~Arena() override;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// The nodes placed here that may hold strings with memory of their own
    /// (null where such a node has gone since): when the arena goes, only
    /// they need visiting, while the rest of the nodes go with the arena.
    std::vector<Node*>& stringOwners() { return m_stringOwners; }
    /// Appends \a node to stringOwners(); returns the new size.
    std::size_t addStringOwner(Node* node);

    /// Moves \a memory, \a oldBytes taken by allocate() and holding only
    /// trivially copyable objects, to \a newBytes, keeping its content: a
    /// block of its own grows in place or is moved by the system without a
    /// copy, anything else is copied.
    void* reallocate(void* memory, std::size_t oldBytes, std::size_t newBytes, std::size_t alignment);

    /// The budget that what is allocated from now on is charged to, or null
    /// for none (the default).
    void setBudget(TreeBudget* budget) { m_budget = budget; }

    /// What every arena of the process holds in huge-page blocks, which come
    /// from the system rather than the heap: a count of the memory in use
    /// adds them to the heap's.
    static std::size_t mappedBytes();

    /// Room for the empty list of children that the top node of a tree starts
    /// with and that names the arena: an empty tree then takes no block.
    void* topListRoom() { return m_topListRoom; }

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }

    void* allocateBlock(std::size_t bytes, bool hugePage);

    std::vector<void*> m_blocks;     // from the heap
    std::vector<void*> m_hugePages;  // mapped from the system
    std::vector<Node*> m_stringOwners;
    TreeBudget* m_budget = nullptr;
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
    alignas(std::max_align_t) std::byte m_topListRoom[2 * sizeof(void*)];
};

}  // namespace quorvel::xml
