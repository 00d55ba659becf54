#include "survey/PageChecks.h"

#include "survey/SurveyLayout.h"

#include <algorithm>

namespace quorvel::survey {

PageChecks::PageChecks(const guideline::GuidelineCatalogue& catalogue) : m_ids(catalogue)
{
    m_slotChecks.resize(m_ids.slotCount());
    m_checks.resize(m_ids.checkpointCount());
}

/// checkElement gives the first matching element below the page in document
/// order; the walk meets the elements in that order, so the first check seen
/// for a slot is the one checkElement gives for every checkpoint of the slot.
void PageChecks::read(const xml::Node& page)
{
    std::fill(m_slotChecks.begin(), m_slotChecks.end(), nullptr);
    m_unanswered = m_slotChecks.size();
    m_expectedSlot = 0;
    if (m_unanswered != 0) {
        xml::walkTree(
            page,
            [this](const xml::Node& node, int depth) {
                if (depth == 0)
                    return xml::Walk::Into;
                if (!node.isElement())
                    return xml::Walk::Over;
                return note(node) ? xml::Walk::Into : xml::Walk::Stop;
            },
            m_walk);
    }
    for (std::size_t checkpoint = 0; checkpoint < m_checks.size(); ++checkpoint)
        m_checks[checkpoint] = m_slotChecks[m_ids.slotOfCheckpoint(checkpoint)];
}

bool PageChecks::note(const xml::Node& element)
{
    if (!equalsAsciiTarget(element.name(), layout::kCheck))
        return true;
    const xml::NodeText* id = idAttribute(element);
    if (!id)
        return true;
    const int slot = m_ids.slotOf(id->toString(), m_expectedSlot);
    if (slot < 0)
        return true;  // a check for an id the catalogue does not have
    m_expectedSlot = slot + 1;
    const xml::Node*& first = m_slotChecks[std::size_t(slot)];
    if (first)
        return true;
    first = &element;
    return --m_unanswered != 0;
}

}  // namespace quorvel::survey
