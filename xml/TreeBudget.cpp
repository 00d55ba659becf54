/*
 * Works out how much memory a tree may take as its file is read. charge() falls back on
 * raiseAllowance() when an amount does not fit, and that recomputes the allowance from the
 * followed position. Until follow() is called, a budget from forFile() stays at its base.
 */
#include "xml/TreeBudget.h"

#include <unistd.h>

namespace quorvel::xml {

namespace {

/// \a base + \a perByte * \a bytes, or the largest size where that does not fit.
std::size_t linear(std::size_t base, std::size_t perByte, qint64 bytes)
{
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    const std::size_t count = std::size_t(std::max<qint64>(bytes, 0));
    // Dividing keeps the check itself from overflowing.
    if (perByte != 0 && count > (kMax - base) / perByte)
        return kMax;
    return base + perByte * count;
}

}  // namespace

std::size_t physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::size_t(pages) * std::size_t(pageSize);
}

std::size_t treeMemoryLimit(qint64 fileSize, std::size_t physicalMemory)
{
    const std::size_t forSize = linear(kTreeBytesBase, kTreeBytesPerFileByte, fileSize);
    // A 1 MiB file gets 13 MiB, but 8 MiB on a 16 MiB machine.
    return physicalMemory == 0 ? forSize : std::min(forSize, physicalMemory / 2);
}

TreeBudget TreeBudget::forFile(qint64 fileSize, std::size_t physicalMemory)
{
    TreeBudget budget(fileSize, treeMemoryLimit(fileSize, physicalMemory));
    // Replaces the constructor's flat limit; the allowance comes last because it is computed from
    // both values.
    budget.m_base = kTreeBytesBase;
    budget.m_perByte = kTreeBytesPerFileByte;
    budget.m_allowance = budget.allowanceFor(0);
    return budget;
}

qint64 TreeBudget::bytesRead() const
{
    if (!m_position || m_textSize <= 0)
        return 0;
    const double share = double(*m_position) / double(m_textSize);
    return std::min(m_fileSize, qint64(share * double(m_fileSize)));
}

std::size_t TreeBudget::allowanceFor(qint64 bytesRead) const
{
    return std::min(m_limit, linear(m_base, m_perByte, bytesRead));
}

void TreeBudget::raiseAllowance(std::size_t bytes)
{
    // Never lowered, so m_used stays within it and the subtraction below cannot wrap.
    m_allowance = std::max(m_allowance, allowanceFor(bytesRead()));
    if (bytes > m_allowance - m_used)
        throw Exceeded();
}

}  // namespace quorvel::xml
