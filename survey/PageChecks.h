#pragma once

#include "survey/CheckpointIdTable.h"
#include "survey/SurveyModel.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"
#include "xml/TreeWalk.h"

#include <QString>

#include <vector>

namespace quorvel::survey {

/// A page's answer for every checkpoint of one catalogue, read in one go, for
/// everything that goes through many pages and checkpoints (reports, progress).
/// One object serves a whole run: read() a page, ask, read() the next.
/// read() walks the page once, whatever the number of checkpoints, and
/// allocates nothing after the first pages.
class PageChecks {
public:
    /// The catalogue's ids are copied: the object does not refer to it later.
    explicit PageChecks(const guideline::GuidelineCatalogue& catalogue);

    /// Reads \a page (a `page` element). Afterwards check(i) is
    /// checkElement(page, id of checkpoint i) for every checkpoint i.
    void read(const xml::Node& page);

    /// The `check` element answering checkpoint \a checkpoint (a catalogue
    /// index) on the page read last; nullptr when there is none.
    const xml::Node* check(int checkpoint) const { return m_checks[std::size_t(checkpoint)]; }
    Verdict verdict(int checkpoint) const { return CheckView(check(checkpoint)).verdict(); }

private:
    /// Notes \a element when it is a check for a slot that has none yet;
    /// false once every slot has its check.
    bool note(const xml::Node& element);

    CheckpointIdTable m_ids;
    std::vector<const xml::Node*> m_slotChecks;  // per slot, the first check met
    std::vector<const xml::Node*> m_checks;      // per checkpoint
    std::size_t m_unanswered = 0;                // slots without a check so far
    int m_expectedSlot = 0;
    xml::WalkStack<const xml::Node> m_walk;
};

}  // namespace quorvel::survey
