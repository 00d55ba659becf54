// A re-audit: the huge survey compared with a later one in which every third
// answer turned round and every site gained a page, from the two files to the
// comparison written in each format.

#include "HeapInUse.h"
#include "Surveys.h"
#include "report/CompareWriters.h"
#include "report/SurveyComparison.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace quorvel::bench {

namespace {

/// From the two files' bytes to the comparison written, or (\a compareOnly)
/// the comparison of the surveys already read, which shows how the time divides.
void compareBench(benchmark::State& state, const report::CompareFormat* format, bool compareOnly)
{
    const guideline::GuidelineCatalogue& catalogue = bundledCatalogue();
    qint64 written = 0;
    for (auto _ : state) {
        if (compareOnly)
            state.PauseTiming();
        xml::Document earlier;
        xml::Document later;
        earlier.parse(hugeSurvey());
        later.parse(otherEvaluatorsSurvey());
        if (compareOnly)
            state.ResumeTiming();
        const report::SurveyComparison comparison =
            report::compareSurveys(earlier, later, catalogue, survey::kDefaultConformanceTarget);
        xml::ByteSink counter = xml::ByteSink::counter();
        format->write(comparison, catalogue, counter);
        written = counter.written();
    }
    state.counters["bytes"] = double(written);
}

/// Heap held by the comparison of the two surveys against the surveys' own.
void compareMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = heapBytesInUse();
        auto earlier = std::make_unique<xml::Document>();
        auto later = std::make_unique<xml::Document>();
        earlier->parse(hugeSurvey());
        later->parse(otherEvaluatorsSurvey());
        const std::size_t surveys = heapBytesInUse() - before;
        const report::SurveyComparison comparison =
            report::compareSurveys(*earlier, *later, bundledCatalogue(), survey::kDefaultConformanceTarget);
        xml::ByteSink counter = xml::ByteSink::counter();
        report::compareFormats().front().write(comparison, bundledCatalogue(), counter);
        state.counters["memory_ratio"] = double(heapBytesInUse() - before) / double(surveys);
    }
}

const bool kRegistered = [] {
    for (const report::CompareFormat& format : report::compareFormats())
        benchmark::RegisterBenchmark(("compare/huge/" + format.word.toString().toStdString()).c_str(),
                                     compareBench, &format, false)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("compare/huge/html/compare-only", compareBench,
                                 &report::compareFormats().front(), true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("compare/huge/memory", compareMemory)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

}  // namespace

}  // namespace quorvel::bench
