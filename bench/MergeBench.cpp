// Joining two evaluators' work: a two-way and a three-way merge of the huge
// survey with a copy of it in which another evaluator changed every third
// answer and added pages, from the files to the merged survey in memory.

#include "HeapInUse.h"
#include "Surveys.h"
#include "survey/SurveyMerge.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace quorvel::bench {

namespace {

/// From the files' bytes to the merged survey, or (\a mergeOnly) the merge of
/// the surveys already read (and their freeing), which shows how the time divides.
void mergeBench(benchmark::State& state, bool threeWay, bool mergeOnly)
{
    const QByteArray& theirsBytes = otherEvaluatorsSurvey();
    int conflicts = 0;
    for (auto _ : state) {
        if (mergeOnly)
            state.PauseTiming();
        xml::Document base;
        xml::Document ours;
        xml::Document theirs;
        if (threeWay)
            base.parse(hugeSurvey());
        ours.parse(hugeSurvey());
        theirs.parse(theirsBytes);
        if (mergeOnly)
            state.ResumeTiming();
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
    benchmark::RegisterBenchmark("merge/huge/two-way", mergeBench, false, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("merge/huge/three-way", mergeBench, true, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("merge/huge/two-way/merge-only", mergeBench, false, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("merge/huge/memory", mergeMemory)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

}  // namespace

}  // namespace quorvel::bench
