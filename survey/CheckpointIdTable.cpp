/*
 * Groups catalogue checkpoint ids that differ only in letter case and finds an id's group by hash
 * instead of scanning the catalogue. The constructor copies the ids, sizes an open-addressing
 * table and fills it through the same lookUp that slotOf uses afterwards. The folded hash only
 * picks where probing starts; sameIgnoringCase decides whether an id matches.
 */
#include "survey/CheckpointIdTable.h"

#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyLayout.h"
#include "survey/TreeOperations.h"

#include <algorithm>

namespace quorvel::survey {

namespace {

char16_t asciiFolded(char16_t u) { return (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u; }

/// A hash that is equal for texts that survey::sameIgnoringCase finds
/// equal: that comparison folds the case of each character on its own, so
/// each unit enters by its simple case folding. Surrogates, whose pairs the
/// comparison folds together, enter alike; texts that differ there are told
/// apart by the comparison itself.
std::size_t foldedHash(QStringView text)
{
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (QChar c : text) {
        char16_t unit = c.unicode();
        // Both ways of folding must agree across the ASCII border: "K" and U+212A KELVIN SIGN each
        // enter as "k", so equal ids start probing at the same entry.
        if (unit < 0x80)
            unit = asciiFolded(unit);
        else if (QChar::isSurrogate(unit))
            unit = 0xD800;
        else
            unit = char16_t(QChar::toCaseFolded(char32_t(unit)));
        hash = (hash ^ unit) * 1099511628211ull;
    }
    return hash;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

bool equalsAsciiTarget(QStringView text, QStringView target)
{
    if (!isAscii(text))
        return survey::sameIgnoringCase(text, target);
    const auto sameLetter = [](QChar c, QChar t) { return asciiFolded(c.unicode()) == t; };
    // The sizes are compared first because std::equal is given no end for the target and would
    // read past a shorter one.
    return text.size() == target.size() && std::equal(text.begin(), text.end(), target.begin(), sameLetter);
}

void appendCaseFolded(QString& folded, QStringView text)
{
    if (!isAscii(text)) {
        folded += text.toString().toCaseFolded();
        return;
    }
    // The text must not be a view into the string being extended, since resizing may move that
    // string's storage.
    const qsizetype at = folded.size();
    folded.resize(at + text.size());
    std::transform(text.begin(), text.end(), folded.begin() + at, [](QChar c) { return QChar(asciiFolded(c.unicode())); });
}

const xml::NodeText* idAttribute(const xml::Node& element)
{
    for (const xml::Attribute& attribute : element.attributes())
        if (equalsAsciiTarget(attribute.name, layout::kCheckId))
            return &attribute.value;
    return nullptr;
}

CheckpointIdTable::CheckpointIdTable(const guideline::GuidelineCatalogue& catalogue)
{
    const int count = catalogue.CheckpointCount();
    m_ids.reserve(std::size_t(std::max(count, 0)));
    for (int index = 0; index < count; ++index)
        m_ids.push_back(catalogue.CheckpointId(index));

    std::size_t tableSize = 16;
    // Doubling from 16 keeps the size a power of two, which the mask relies on, and at least twice
    // the number of ids: 8 ids fit in 16 entries, 9 need 32.
    while (tableSize < 2 * m_ids.size())
        tableSize *= 2;
    m_table.resize(tableSize);
    m_slotOfCheckpoint.reserve(m_ids.size());
    const std::size_t mask = tableSize - 1;
    for (std::size_t checkpoint = 0; checkpoint < m_ids.size(); ++checkpoint) {
        const std::size_t hash = foldedHash(m_ids[checkpoint]);
        // If "1.1a" stands first and "1.1A" second, the second finds slot 0 here and adds no table
        // entry, so both checkpoints map to slot 0.
        int slot = lookUp(m_ids[checkpoint], hash);
        if (slot < 0) {
            std::size_t index = hash & mask;
            while (m_table[index].slot >= 0)
                index = (index + 1) & mask;
            slot = static_cast<int>(m_slotCheckpoints.size());
            m_table[index] = {static_cast<int>(checkpoint), slot};
            m_slotCheckpoints.push_back(static_cast<int>(checkpoint));
        }
        m_slotOfCheckpoint.push_back(std::size_t(slot));
    }
}

int CheckpointIdTable::slotOf(QStringView id, int expected) const
{
    if (expected >= 0 && expected < static_cast<int>(slotCount())
        && survey::sameIgnoringCase(id, slotId(expected)))
        return expected;
    return lookUp(id, foldedHash(id));
}

int CheckpointIdTable::lookUp(QStringView id, std::size_t hash) const
{
    const std::size_t mask = m_table.size() - 1;
    // The loop has no other end than a match or an empty entry; a table at most half full
    // guarantees the latter, whose slot of -1 then reports "not found".
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const IdSlot& entry = m_table[index];
        if (entry.slot < 0 || survey::sameIgnoringCase(m_ids[std::size_t(entry.checkpoint)], id))
            return entry.slot;
    }
}

}  // namespace quorvel::survey
