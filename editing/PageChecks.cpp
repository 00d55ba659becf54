/*
 * Looks up a page's checks by the ids copied from the catalogue; the pointers kept lead into that
 * page's tree and depend on it.
 */
#include "editing/PageChecks.h"

namespace quorvel::editing {

PageChecks::PageChecks(const guideline::GuidelineCatalogue& catalogue)
{
    for (int index = 0; index < catalogue.CheckpointCount(); ++index)
        m_ids.push_back(catalogue.CheckpointId(index));
    m_checks.resize(m_ids.size());
}

void PageChecks::read(const xml::Node& page)
{
    for (std::size_t index = 0; index < m_ids.size(); ++index)
        m_checks[index] = findCheck(page, m_ids[index]);
}

}  // namespace quorvel::editing
