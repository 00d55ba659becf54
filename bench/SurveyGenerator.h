#pragma once

#include <QByteArray>

namespace quorvel::guideline {
class GuidelineCatalogue;
}

namespace quorvel::bench {

/// How many sites a generated survey has, and how many pages each site has.
struct SurveySize {
    int sites;
    int pages;
};

constexpr SurveySize kSmallSurvey{5, 10};
constexpr SurveySize kLargeSurvey{100, 20};
constexpr SurveySize kHugeSurvey{200, 100};

/// A survey as an evaluator leaves it after months of work, in the readable
/// layout as the survey layer writes it: every page has an address, a
/// screenshot, a comment and one `check` per checkpoint of \a catalogue, in
/// catalogue order. Verdicts are mostly 0, 1 and 2; a few pages keep one
/// checkpoint unanswered (-1), so some pages and sites are complete and
/// some are not. Comments mix plain ASCII with umlauts, accents, CJK text
/// and the characters that need escaping. The same size gives the same bytes.
QByteArray generateSurvey(const guideline::GuidelineCatalogue& catalogue, SurveySize size);

/// The bundled catalogue the benchmarks generate their surveys for.
const guideline::GuidelineCatalogue& bundledCatalogue();

}  // namespace quorvel::bench
