#pragma once

#include "survey/Conformance.h"
#include "survey/PageChecks.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/Node.h"

#include <span>
#include <vector>

namespace quorvel::survey {

/// How far a page's evaluation has come against a conformance target.
struct PageProgress {
    int counted = 0;           ///< checkpoints that count for the target
    int answered = 0;          ///< of those, the ones with a verdict (pageVerdict is not NotChecked)
    bool screenshot = false;   ///< whether the page names a screenshot
    std::vector<int> missing;  ///< catalogue indices of the counted checkpoints without a verdict, in order

    /// Exactly what the completion check decides for the same target: a
    /// screenshot and a verdict for every counted checkpoint.
    bool complete() const { return screenshot && answered == counted; }
};

/// The progress of \a page (a `page` element) for \a target.
PageProgress pageProgress(const xml::Node& page, const guideline::GuidelineCatalogue& catalogue,
                          ConformanceTarget target);

/// The same for a run over many pages: \a checks has just read \a page, and
/// \a counted are countedCheckpoints() of the catalogue for the target.
PageProgress pageProgress(const xml::Node& page, const PageChecks& checks, std::span<const int> counted);

}  // namespace quorvel::survey
