/*
 * Splits the counted checkpoints of a page into answered and missing ones. The first overload
 * prepares the lookup and the list for one page; the second takes them ready made, so that a run
 * over many pages can reuse them.
 */
#include "editing/PageProgress.h"

#include "survey/TreeOperations.h"

namespace quorvel::editing {

PageProgress pageProgress(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target)
{
    PageChecks checks(catalogue);
    checks.read(page);
    return pageProgress(page, checks, countedCheckpoints(catalogue, target));
}

// The checks must have read this same page beforehand.
PageProgress pageProgress(const xml::Node& page, const PageChecks& checks, std::span<const int> counted)
{
    PageProgress progress;
    progress.screenshot = !survey::readChildText(page, u"screenshot").isEmpty();
    for (int checkpoint : counted) {
        ++progress.counted;
        if (checks.verdict(checkpoint) == Verdict::NotChecked)
            progress.missing.push_back(checkpoint);
        else
            ++progress.answered;
    }
    return progress;
}

}  // namespace quorvel::editing
