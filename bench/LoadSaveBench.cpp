// Loading and saving a survey: the program's reader and writer against pugixml
// doing the same work on the same bytes.

#include "PugiReference.h"
#include "Surveys.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

namespace quorvel::bench {

namespace {

using Survey = const QByteArray& (*)();

// Turns the timings into a throughput. The save benchmarks also pass the size of the text they
// loaded, not of what they wrote, so both writers are rated on the same amount.
void setBytesProcessed(benchmark::State& state, qsizetype size)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

// The survey is a template argument, so each size becomes a function of its own for the
// registration macro. It is fetched before the loop, which keeps any cost of making it out of the
// timing.
template <Survey survey>
void quorvelLoad(benchmark::State& state)
{
    const QByteArray& bytes = survey();
    for (auto _ : state) {
        // Declared inside the loop, so each run starts from an empty document and the time
        // includes freeing the tree.
        xml::Document document;
        document.parse(bytes);
        benchmark::DoNotOptimize(document.rootElement());
    }
    setBytesProcessed(state, bytes.size());
}

template <Survey survey>
void pugixmlLoad(benchmark::State& state)
{
    const QByteArray& bytes = survey();
    for (auto _ : state) {
        pugi::xml_document document;
        pugi_reference::load(document, bytes.constData(), std::size_t(bytes.size()));
        benchmark::DoNotOptimize(document.document_element());
    }
    setBytesProcessed(state, bytes.size());
}

template <Survey survey>
void quorvelSave(benchmark::State& state)
{
    const QByteArray& bytes = survey();
    xml::Document document;
    document.parse(bytes);
    // Only serializing is timed, as the tree was parsed once above.
    for (auto _ : state) {
        const QByteArray saved = document.serialize();
        benchmark::DoNotOptimize(saved.constData());
    }
    setBytesProcessed(state, bytes.size());
}

template <Survey survey>
void pugixmlSave(benchmark::State& state)
{
    const QByteArray& bytes = survey();
    pugi::xml_document document;
    pugi_reference::load(document, bytes.constData(), std::size_t(bytes.size()));
    for (auto _ : state) {
        const std::string saved = pugi_reference::save(document);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(saved.data());
    }
    setBytesProcessed(state, bytes.size());
}

}  // namespace

// Names run operation, size, contender, so a filter such as load/huge picks both readers on one
// survey.
BENCHMARK(quorvelLoad<largeSurvey>)->Name("load/large/quorvel")->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlLoad<largeSurvey>)->Name("load/large/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(quorvelLoad<hugeSurvey>)->Name("load/huge/quorvel")->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlLoad<hugeSurvey>)->Name("load/huge/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(quorvelSave<largeSurvey>)->Name("save/large/quorvel")->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlSave<largeSurvey>)->Name("save/large/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(quorvelSave<hugeSurvey>)->Name("save/huge/quorvel")->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlSave<hugeSurvey>)->Name("save/huge/pugixml")->Unit(benchmark::kMillisecond);

}  // namespace quorvel::bench
