// Files made to be costly: values crafted to collide in the short-text pool,
// many sibling elements, elements and pages nested as deep as the reader
// takes them. Each is measured beside an ordinary file of the same size, or
// beside itself at a tenth of the size; the table prints the ratios.

#include "HostileSurveys.h"
#include "Surveys.h"
#include "editing/CompletionCheck.h"
#include "editing/EntryList.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"
#include "xml/Reader.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <tuple>
#include <vector>

namespace quorvel::bench {

namespace {

constexpr int kAttributeValues = 400000;

const QByteArray& plainValues()
{
    static const QByteArray bytes = attributeValuesFile(kAttributeValues, false);
    return bytes;
}

const QByteArray& craftedValues()
{
    static const QByteArray bytes = attributeValuesFile(kAttributeValues, true);
    return bytes;
}

/// Each load in a thread of its own, whose short-text pool starts empty as
/// in a program that has just started, and is not filled by the other file.
template <const QByteArray& (*file)()>
void loadInFreshThread(benchmark::State& state)
{
    const QByteArray& bytes = file();
    for (auto _ : state) {
        std::thread([&bytes] {
            xml::Document document;
            readWhole(document, bytes);
            benchmark::DoNotOptimize(document.rootElement());
        }).join();
    }
}

/// Loads \a files files of \a megabytes each and keeps them all until the
/// iteration ends, so that ten small files touch as much fresh memory as
/// one large one: what remains of the difference is the cost of size itself.
template <int files, int megabytes>
void loadSiblings(benchmark::State& state)
{
    static const QByteArray bytes = siblingElementsFile(megabytes);
    for (auto _ : state) {
        std::vector<xml::Document> documents(files);
        for (xml::Document& document : documents)
            readWhole(document, bytes);
        benchmark::DoNotOptimize(documents.back().rootElement());
    }
}

/// Saves a file of \a chains chains at the deepest nesting \a copies times,
/// keeping every output until the iteration ends: as with loading, equal
/// work touches equal amounts of fresh memory.
template <int chains, int copies>
void saveNested(benchmark::State& state)
{
    xml::Document document;
    readWhole(document, nestedChainsFile(chains, int(xml::kMaxNestingDepth) - 1));
    for (auto _ : state) {
        std::vector<QByteArray> saved(copies);
        for (QByteArray& bytes : saved)
            bytes = document.serialize();
        benchmark::DoNotOptimize(saved.back().constData());
    }
}

/// Check and Autocheck on a site whose pages nest: the marks of all its
/// pages, listed in document order, and of the site.
template <int chains, int depth>
void checkNestedPages(benchmark::State& state)
{
    xml::Document document;
    document.parse(nestedPagesSurvey(bundledCatalogue(), chains, depth));
    xml::Node* site = document.rootElement()->childAt(0)->childAt(0);
    editing::EntryList pages;
    for (xml::Node* page : survey::pageElements(*site))
        pages.Append(QStringLiteral("p"), page);
    editing::EntryList sites;
    sites.Append(QStringLiteral("deep"), site);
    for (auto _ : state) {
        editing::UpdatePageMarks(pages, bundledCatalogue());
        editing::UpdateSiteMarks(sites, bundledCatalogue());
    }
    benchmark::DoNotOptimize(pages.Text(0).size());
}

}  // namespace

NestedSaveSizes nestedSaveSizes()
{
    NestedSaveSizes sizes;
    xml::Document document;
    for (const auto& [chains, input, output] :
         {std::tuple{kNestedChainsSmall, &sizes.smallInput, &sizes.smallOutput},
          std::tuple{kNestedChainsLarge, &sizes.largeInput, &sizes.largeOutput}}) {
        const QByteArray bytes = nestedChainsFile(chains, int(xml::kMaxNestingDepth) - 1);
        readWhole(document, bytes);
        *input = bytes.size();
        *output = document.serialize().size();
    }
    return sizes;
}

BENCHMARK(loadInFreshThread<plainValues>)
    ->Name("hostile/values/plain")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(loadInFreshThread<craftedValues>)
    ->Name("hostile/values/crafted")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(loadSiblings<10, 10>)->Name("hostile/siblings/10x10MB")->Unit(benchmark::kMillisecond);
BENCHMARK(loadSiblings<1, 100>)->Name("hostile/siblings/100MB")->Unit(benchmark::kMillisecond);
BENCHMARK(saveNested<kNestedChainsSmall, 10>)
    ->Name("hostile/nested-save/10x1x")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(saveNested<kNestedChainsLarge, 1>)->Name("hostile/nested-save/10x")->Unit(benchmark::kMillisecond);
BENCHMARK(checkNestedPages<400, 25>)->Name("hostile/nested-pages/shallow")->Unit(benchmark::kMillisecond);
BENCHMARK(checkNestedPages<40, 250>)->Name("hostile/nested-pages/deep")->Unit(benchmark::kMillisecond);

}  // namespace quorvel::bench
