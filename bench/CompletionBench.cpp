// The full completion check of the large survey, as Check and Autocheck run
// it without the window: the marks of every site and of the pages of one
// selected site.

#include "PugiReference.h"
#include "Surveys.h"
#include "editing/CompletionCheck.h"
#include "editing/EntryList.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/SurveyModel.h"
#include "xml/Document.h"

#include <benchmark/benchmark.h>

namespace quorvel::bench {

namespace {

void quorvelCompletion(benchmark::State& state)
{
    xml::Document document;
    document.parse(largeSurvey());
    editing::EntryList sites;
    for (xml::Node* site : survey::siteElements(*survey::sitesElement(document)))
        sites.Append(survey::SiteView(*site).name(), site);
    editing::EntryList pages;
    for (xml::Node* page : survey::pageElements(*sites.Element(0)))
        pages.Append(survey::PageView(*page).address(), page);
    for (auto _ : state) {
        editing::UpdatePageMarks(pages, bundledCatalogue());
        editing::UpdateSiteMarks(sites, bundledCatalogue());
    }
    benchmark::DoNotOptimize(sites.Text(0).size());
}

void pugixmlCompletion(benchmark::State& state)
{
    const QByteArray& bytes = largeSurvey();
    pugi::xml_document document;
    pugi_reference::load(document, bytes.constData(), std::size_t(bytes.size()));
    const std::vector<pugi::xml_node> sites = pugi_reference::sitesOf(document);
    const std::vector<pugi::xml_node> pages = pugi_reference::pagesOf(sites.front());
    std::vector<std::string> ids;
    for (int index = 0; index < bundledCatalogue().CheckpointCount(); ++index)
        ids.push_back(bundledCatalogue().CheckpointId(index).toStdString());
    std::vector<char> marks;
    for (auto _ : state) {
        // Built per run, as the program builds its check per run.
        const pugi_reference::CompletionRules rules(ids);
        marks.clear();
        for (pugi::xml_node page : pages)
            marks.push_back(rules.isPageComplete(page));
        for (pugi::xml_node site : sites)
            marks.push_back(rules.isSiteComplete(site));
        benchmark::DoNotOptimize(marks.data());
    }
}

}  // namespace

BENCHMARK(quorvelCompletion)->Name("completion/large/quorvel")->Unit(benchmark::kMillisecond);
BENCHMARK(pugixmlCompletion)->Name("completion/large/pugixml")->Unit(benchmark::kMillisecond);

}  // namespace quorvel::bench
