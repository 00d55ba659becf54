#include "StringPool.h"

namespace quorvel::xml {

namespace {

constexpr qsizetype kLongestPooled = 24;
constexpr std::size_t kLargestTable = std::size_t(1) << 16;

std::size_t hashOf(QStringView text)
{
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (QChar c : text)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    return hash;
}

}  // namespace

StringPool::StringPool() : m_table(256) {}

QString StringPool::intern(QStringView text)
{
    if (text.isEmpty() || text.size() > kLongestPooled)
        return text.toString();
    if (2 * (m_used + 1) > m_table.size()) {
        if (m_table.size() >= kLargestTable)
            return text.toString();  // a file of countless distinct short texts gains nothing here
        grow();
    }
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t index = hashOf(text) & mask;; index = (index + 1) & mask) {
        QString& entry = m_table[index];
        if (entry.isNull()) {
            entry = text.toString();
            ++m_used;
            return entry;
        }
        if (entry == text)
            return entry;
    }
}

void StringPool::grow()
{
    std::vector<QString> old(m_table.size() * 2);
    old.swap(m_table);
    const std::size_t mask = m_table.size() - 1;
    for (QString& entry : old) {
        if (entry.isNull())
            continue;
        std::size_t index = hashOf(entry) & mask;
        while (!m_table[index].isNull())
            index = (index + 1) & mask;
        m_table[index] = std::move(entry);
    }
}

}  // namespace quorvel::xml
