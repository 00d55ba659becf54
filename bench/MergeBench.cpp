// Joining two evaluators' work: a two-way and a three-way merge of the huge
// survey with a copy of it in which another evaluator changed every third
// answer and added pages, from the files to the merged survey in memory.

#include "HeapInUse.h"
#include "Surveys.h"
#include "survey/SurveyEdits.h"
#include "survey/SurveyMerge.h"
#include "survey/SurveyModel.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace quorvel::bench {

namespace {

/// The huge survey as another evaluator left it: every third answer turned
/// round, and a page more in every site.
const QByteArray& otherEvaluatorsSurvey()
{
    static const QByteArray bytes = [] {
        xml::Document document;
        document.parse(hugeSurvey());
        int answer = 0;
        for (const survey::SiteView& site : survey::SurveyView(document).sites()) {
            for (const survey::PageView& page : site.pages())
                for (xml::Node* check : page.element().children())
                    if (check->isElement() && check->name() == QStringLiteral("check") && ++answer % 3 == 0)
                        check->setText(check->text() == QStringLiteral("0") ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
            survey::appendPage(const_cast<xml::Node&>(site.element()), QStringLiteral("/added-by-the-other"));
        }
        return document.serialize();
    }();
    return bytes;
}

void mergeBench(benchmark::State& state, bool threeWay)
{
    const QByteArray& theirsBytes = otherEvaluatorsSurvey();
    int conflicts = 0;
    for (auto _ : state) {
        xml::Document base;
        xml::Document ours;
        xml::Document theirs;
        if (threeWay)
            base.parse(hugeSurvey());
        ours.parse(hugeSurvey());
        theirs.parse(theirsBytes);
        conflicts = survey::mergeSurveys(ours, threeWay ? &base : nullptr, theirs).conflicts;
        benchmark::DoNotOptimize(ours.rootElement());
    }
    state.counters["conflicts"] = conflicts;
}

/// Heap at its fullest during a two-way merge against the two surveys' own.
void mergeMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = heapBytesInUse();
        auto ours = std::make_unique<xml::Document>();
        auto theirs = std::make_unique<xml::Document>();
        ours->parse(hugeSurvey());
        theirs->parse(otherEvaluatorsSurvey());
        const std::size_t surveys = heapBytesInUse() - before;
        survey::mergeSurveys(*ours, nullptr, *theirs);
        state.counters["memory_ratio"] = double(heapBytesInUse() - before) / double(surveys);
    }
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("merge/huge/two-way", mergeBench, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("merge/huge/three-way", mergeBench, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("merge/huge/memory", mergeMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
    return true;
}();

}  // namespace

}  // namespace quorvel::bench
