/*
 * Counts how many of a target's checkpoints a page has answered and lists the others. The first
 * overload prepares the lookup and the counted list for one page, then hands both to the second.
 */
#include "survey/PageProgress.h"

#include "survey/SurveyModel.h"

namespace quorvel::survey {

PageProgress pageProgress(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target)
{
    PageChecks checks(catalogue);
    checks.read(page);
    return pageProgress(page, checks, countedCheckpoints(catalogue, target));
}

PageProgress pageProgress(const xml::Node& page, const PageChecks& checks, std::span<const int> counted)
{
    PageProgress progress;
    progress.screenshot = !PageView(page).screenshot().isEmpty();
    // With counted {0, 3, 5} and a verdict only for 3, answered becomes 1 and missing {0, 5}.
    for (int checkpoint : counted) {
        ++progress.counted;
        if (checks.verdict(checkpoint) == Verdict::NotChecked)
            progress.missing.push_back(checkpoint);
        else
            ++progress.answered;
    }
    return progress;
}

}  // namespace quorvel::survey
