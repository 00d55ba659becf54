/*
 * Moves the detail view to the selected page's next unanswered checkpoint, starting over after the
 * last.
 */
#include "editing/Session.h"

#include "survey/PageProgress.h"

#include <algorithm>

namespace quorvel::editing {

void Session::showNextUnansweredCheckpoint()
{
    const xml::Node* page = m_pageList.SelectedElement();
    if (!page)
        return;
    const std::vector<int> missing = survey::pageProgress(*page, m_catalogue, m_target).missing;
    if (missing.empty())
        return;
    // Needs ascending order. With 2, 5 and 9 missing, 5 leads to 9, and 9 leads back to 2.
    const auto after = std::upper_bound(missing.begin(), missing.end(), m_currentDetail);
    m_currentDetail = after != missing.end() ? *after : missing.front();
    showSelectedPageAndCheck();
}

}  // namespace quorvel::editing
