#include "xml/StringPool.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace quorvel::xml {

namespace {

constexpr qsizetype kLongestPooled = 24;
constexpr std::size_t kLargestTable = std::size_t(1) << 16;
constexpr std::size_t kBlockChars = std::size_t(1) << 14;
constexpr std::size_t kBlockStrings = std::size_t(1) << 10;
/// How many entries a lookup compares at most. Texts whose place is taken
/// that far are copied as usual instead of pooled, so that a file crafted to
/// make its texts collide costs a few comparisons more per text, not a walk
/// over the table.
constexpr std::size_t kMostProbes = 16;

quint64 fourUnitsAt(const char16_t* p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

/// Calls \a visit with every four code units of \a text as one word: the
/// last word overlaps the one before when the size is no multiple of four,
/// and a text of fewer than four units is one short word. Pooled texts are
/// short, and this runs for nearly every name and value a file holds.
template <typename Visit>
bool allWords(QStringView text, Visit visit)
{
    const char16_t* p = text.utf16();
    const qsizetype size = text.size();
    if (size < 4) {
        quint64 word = 0;
        for (qsizetype i = 0; i < size; ++i)
            word |= quint64(p[i]) << (16 * i);
        return visit(word, 0);
    }
    for (qsizetype i = 0; i + 4 < size; i += 4)
        if (!visit(fourUnitsAt(p + i), i))
            return false;
    return visit(fourUnitsAt(p + size - 4), size - 4);
}

/// Chosen at random once per process: without it, whoever reads this code
/// could make a file whose texts all land on one place of the table.
quint64 processSeed()
{
    static const quint64 seed = QRandomGenerator::system()->generate64();
    return seed;
}

}  // namespace

std::size_t StringPool::hash(QStringView text, quint64 seed)
{
    quint64 hash = (quint64(text.size()) * 0x9E3779B97F4A7C15ull) ^ seed;
    allWords(text, [&hash](quint64 word, qsizetype) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
        return true;
    });
    hash ^= hash >> 29;  // the table indexes by the low bits: give them every bit's say
    hash *= 0xBF58476D1CE4E5B9ull;
    return std::size_t(hash ^ (hash >> 32));
}

namespace {

bool sameText(const QString& entry, QStringView text)
{
    if (entry.size() != text.size())
        return false;
    const char16_t* kept = reinterpret_cast<const char16_t*>(entry.constData());
    if (text.size() < 4)
        return std::equal(text.begin(), text.end(), entry.constData());
    return allWords(text, [kept](quint64 word, qsizetype at) { return fourUnitsAt(kept + at) == word; });
}

/// A new block of \a count items of \a Item, for kept characters or lasting
/// strings. Blocks are never freed, since pooled strings may be copied
/// anywhere and refer to them until the process ends; the list that holds
/// the blocks of each kind is itself never destroyed, so they stay reachable
/// to the end.
template <typename Item>
Item* newBlock(std::size_t count)
{
    static std::mutex mutex;
    static auto* blocks = new std::vector<std::unique_ptr<Item[]>>();
    auto block = std::make_unique<Item[]>(count);
    const std::lock_guard<std::mutex> lock(mutex);
    blocks->push_back(std::move(block));
    return blocks->back().get();
}

}  // namespace

StringPool& StringPool::local()
{
    thread_local StringPool pool;
    return pool;
}

StringPool::StringPool() : StringPool(processSeed()) {}

StringPool::StringPool(quint64 seed) : m_table(256), m_seed(seed) {}

QString StringPool::intern(QStringView text)
{
    if (const QString* kept = lasting(text))
        return *kept;
    return text.toString();
}

const QString* StringPool::lasting(QStringView text)
{
    if (text.size() == 1 && text.front().unicode() < m_singles.size()) {
        const QString*& single = m_singles[text.front().unicode()];
        if (!single)
            single = lastingInTable(text);
        return single;
    }
    return lastingInTable(text);
}

const QString* StringPool::lastingInTable(QStringView text)
{
    if (text.isEmpty() || text.size() > kLongestPooled)
        return nullptr;
    const std::size_t mask = m_table.size() - 1;
    std::size_t index = hash(text, m_seed) & mask;
    for (std::size_t probes = 0; m_table[index].lasting; index = (index + 1) & mask) {
        if (sameText(m_table[index].text, text))
            return m_table[index].lasting;
        if (++probes == kMostProbes)
            return nullptr;
    }
    if (2 * (m_used + 1) > m_table.size()) {
        if (m_table.size() >= kLargestTable)
            return nullptr;  // full: texts not seen so far are copied as usual
        grow();
        return lastingInTable(text);
    }
    const QString* kept = keepString(text);
    m_table[index] = Entry{*kept, kept};
    ++m_used;
    return kept;
}

const QString* StringPool::keepString(QStringView text)
{
    if (m_stringsLeft == 0) {
        m_strings = newBlock<QString>(kBlockStrings);
        m_stringsLeft = kBlockStrings;
    }
    QString* kept = m_strings++;
    --m_stringsLeft;
    *kept = QString::fromRawData(keep(text), text.size());
    return kept;
}

const QChar* StringPool::keep(QStringView text)
{
    const std::size_t size = std::size_t(text.size());
    if (m_roomLeft < size) {
        m_room = newBlock<char16_t>(kBlockChars);
        m_roomLeft = kBlockChars;
    }
    char16_t* kept = m_room;
    std::memcpy(kept, text.data(), size * sizeof(char16_t));
    m_room += size;
    m_roomLeft -= size;
    return reinterpret_cast<const QChar*>(kept);
}

void StringPool::grow()
{
    std::vector<Entry> old(m_table.size() * 2);
    old.swap(m_table);
    const std::size_t mask = m_table.size() - 1;
    for (Entry& entry : old) {
        if (!entry.lasting)
            continue;
        std::size_t index = hash(entry.text, m_seed) & mask;
        while (m_table[index].lasting)
            index = (index + 1) & mask;
        m_table[index] = std::move(entry);
    }
}

}  // namespace quorvel::xml
