#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <limits>
#include <vector>

namespace quorvel::xml {

/// What the tree read from a file may take: kTreeBytesBase plus
/// kTreeBytesPerFileByte for every byte of the file read so far, and never
/// more than half of the machine's physical memory.
///
/// A survey as the program writes it takes about 2 bytes of tree per byte of
/// file, 2.2 without indentation, 3.4 to 4.6 in a single-byte code page or
/// without comments and 1.7 in UTF-16. A file of nothing but empty elements
/// takes 10 ("  <a/>" a line) to 20 ("<a/><a/>..."): what a node costs (64
/// bytes and its place in its parent's list), whatever little of the file it
/// stands for. Twelve is more than twice the densest survey, and refuses the
/// densest files long before a file at the size limit could take tens of
/// gigabytes. Applied to what has been read so far, the rule refuses them
/// within their first hundred kilobytes or so rather than once the tree has
/// taken twelve times the whole file. The base covers the first block of the
/// arena, which every tree takes however small its file, and the denser
/// stretches of an ordinary one. The half of physical memory refuses a file
/// whose honest tree would not fit, rather than letting the system end the
/// program. The file's own bytes, and its decoded text where it is not
/// UTF-8, come on top of the tree.
inline constexpr std::size_t kTreeBytesPerFileByte = 12;
inline constexpr std::size_t kTreeBytesBase = std::size_t(1) << 20;

/// The physical memory of the machine in bytes, or 0 when the system does not say.
std::size_t physicalMemoryBytes();

/// The most the tree read from a whole file of \a fileSize bytes may take on
/// a machine with \a physicalMemory bytes (0: not known, no cap from it).
std::size_t treeMemoryLimit(qint64 fileSize, std::size_t physicalMemory);

/// Counts what the tree of one file takes while it is read: the arena's
/// blocks, the strings with memory of their own and the lists the reader
/// keeps. Each amount is charged before it is allocated, or for a string
/// right after it is made, so that reading stops before memory runs out.
class TreeBudget {
public:
    /// Thrown by charge() when an amount would take the total past what is allowed.
    class Exceeded : public std::exception {
    public:
        const char* what() const noexcept override { return "the tree takes more memory than allowed"; }
    };

    /// No limit.
    TreeBudget() = default;
    /// The tree of a file of \a fileSize bytes, allowed \a limit bytes in
    /// all, however they spread over the file.
    TreeBudget(qint64 fileSize, std::size_t limit)
        : m_fileSize(fileSize), m_base(limit), m_limit(limit), m_allowance(limit)
    {
    }
    /// The tree of a file of \a fileSize bytes by the rule above, on a machine
    /// with \a physicalMemory bytes.
    static TreeBudget forFile(qint64 fileSize, std::size_t physicalMemory);

    /// Reading has got to \a *position of \a textSize code units of the
    /// file's text, which stand for its bytes in proportion. Read whenever an
    /// amount is more than the allowance last worked out: it must stay valid
    /// while amounts are charged.
    void follow(const qsizetype* position, qsizetype textSize)
    {
        m_position = position;
        m_textSize = textSize;
    }

    qint64 fileSize() const { return m_fileSize; }
    /// The most the tree of the whole file may take.
    std::size_t limit() const { return m_limit; }
    /// What the tree may take for what has been read, as last worked out.
    std::size_t allowance() const { return m_allowance; }
    std::size_t used() const { return m_used; }
    /// The bytes of the file read so far, as the followed position tells.
    qint64 bytesRead() const;

    /// Adds \a bytes to the total, or throws Exceeded when that passes what
    /// is allowed for what has been read.
    void charge(std::size_t bytes)
    {
        if (bytes > m_allowance - m_used)
            raiseAllowance(bytes);
        m_used += bytes;
    }

    /// Takes \a bytes off the total: memory the tree has given back to the heap.
    void refund(std::size_t bytes) { m_used -= std::min(bytes, m_used); }

    /// Room for one more entry in \a list: a full list doubles its capacity,
    /// the growth charged first. The reader's lists are kept from tag to tag,
    /// so only their growth costs anything.
    template <typename T>
    void makeRoom(std::vector<T>& list)
    {
        if (list.size() < list.capacity())
            return;
        const std::size_t grown = std::max<std::size_t>(16, 2 * list.capacity());
        charge((grown - list.capacity()) * sizeof(T));
        list.reserve(grown);
    }

private:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    std::size_t allowanceFor(qint64 bytesRead) const;
    /// Works out the allowance again; throws Exceeded when \a bytes more
    /// still pass it.
    void raiseAllowance(std::size_t bytes);

    qint64 m_fileSize = 0;
    std::size_t m_base = kNoLimit;
    std::size_t m_perByte = 0;
    std::size_t m_limit = kNoLimit;
    std::size_t m_allowance = kNoLimit;
    std::size_t m_used = 0;
    const qsizetype* m_position = nullptr;
    qsizetype m_textSize = 0;
};

}  // namespace quorvel::xml
