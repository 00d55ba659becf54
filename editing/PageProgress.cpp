#include "editing/PageProgress.h"

#include "survey/TreeOperations.h"

namespace quorvel::editing {

PageProgress pageProgress(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target)
{
    PageProgress progress;
    progress.screenshot = !survey::readChildText(page, u"screenshot").isEmpty();
    for (int checkpoint : countedCheckpoints(catalogue, target)) {
        ++progress.counted;
        if (pageVerdict(page, catalogue.CheckpointId(checkpoint)) == Verdict::NotChecked)
            progress.missing.push_back(checkpoint);
        else
            ++progress.answered;
    }
    return progress;
}

}  // namespace quorvel::editing
