#pragma once

#include "xml/Node.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace quorvel::guideline {
class GuidelineCatalogue;
}

/// Finding a `check` element's checkpoint without comparing its id with every
/// catalogue id: shared by the walks that answer many checkpoints at once.
namespace quorvel::survey {

/// survey::sameIgnoringCase against a lower-case ASCII \a target, without
/// the cost of Unicode case folding for the usual all-ASCII text. Outside
/// ASCII the full comparison decides: U+212A KELVIN SIGN equals "k".
bool equalsAsciiTarget(QStringView text, QStringView target);

/// Appends \a text as QString::toCaseFolded() gives it, without a string of
/// its own for the usual all-ASCII text.
void appendCaseFolded(QString& folded, QStringView text);

/// The value of the element's first attribute named "id" (case ignored), or
/// nullptr: later attributes of the same name do not count, as in the tree
/// operations' lookup.
const xml::NodeText* idAttribute(const xml::Node& element);

/// The catalogue's checkpoint ids, grouped into slots: one slot for every set
/// of ids that are equal with letter case ignored (survey::sameIgnoringCase,
/// Unicode case folding included), so that the first check met for a slot
/// answers every checkpoint in it. Slots are numbered in the order their
/// first checkpoint stands in the catalogue.
///
/// The ids are copied: the table does not refer to the catalogue later.
class CheckpointIdTable {
public:
    explicit CheckpointIdTable(const guideline::GuidelineCatalogue& catalogue);

    std::size_t checkpointCount() const { return m_ids.size(); }
    std::size_t slotCount() const { return m_slotCheckpoints.size(); }
    const QString& checkpointId(std::size_t checkpoint) const { return m_ids[checkpoint]; }
    std::size_t slotOfCheckpoint(std::size_t checkpoint) const { return m_slotOfCheckpoint[checkpoint]; }

    /// The slot of \a id; -1 when no catalogue id equals it. Slot \a expected
    /// is tried first: checks mostly stand in catalogue order, so a caller
    /// that passes the slot after the last one found rarely needs the table.
    int slotOf(QStringView id, int expected = -1) const;

private:
    /// An entry of the open-addressing table, keyed by the folded hash.
    struct IdSlot {
        int checkpoint = -1;  // the id the slot was first spelt with
        int slot = -1;        // -1: an empty entry
    };

    int lookUp(QStringView id, std::size_t hash) const;
    const QString& slotId(int slot) const { return m_ids[std::size_t(m_slotCheckpoints[std::size_t(slot)])]; }

    std::vector<QString> m_ids;                   // checkpoint ids, catalogue order
    std::vector<std::size_t> m_slotOfCheckpoint;  // per checkpoint
    std::vector<int> m_slotCheckpoints;           // per slot, its first checkpoint
    std::vector<IdSlot> m_table;                  // a power of two in size, at most half full
};

}  // namespace quorvel::survey
