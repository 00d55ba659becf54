/*
 * Checks the survey status and its JSON text at the targets A, AA and AAA. One group of tests
 * computes the status of the example survey and compares the JSON with a fixed text. The other
 * wraps a single site in a document and compares the status with what CompletionCheck and
 * siteConformance give for the same nodes, so its rows hold input only. The tests load the same
 * small catalogue first, because the status and the JSON are both worked out against it.
 */
#include "report/SurveyStatus.h"
#include "support/PrintQString.h"

#include "editing/CompletionCheck.h"
#include "survey/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ExampleSurvey.h"
#include "support/TestCatalogues.h"
#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using namespace quorvel;
using namespace quorvel::editing;
using namespace quorvel::survey;
using namespace quorvel::report;

namespace {

// Generic because it serves both JsonRow and SiteRow; row is GoogleTest's parameter info, hence
// row.param. The names must be unique within a suite and free of spaces and punctuation.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

constexpr std::array kTargets = {ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA};

// Fills the catalogue with one checkpoint for each priority, so the number a page has counted
// shows how far a target reaches: 1 for A, 2 for AA, 3 for AAA. The JSON rows depend on these ids
// and counts.
void loadCatalogue(guideline::GuidelineCatalogue& catalogue)
{
    quorvel::testing::loadCatalogueXml(catalogue, R"(<?xml version="1.0" encoding="UTF-8"?>
<wai version="2.0">
<checkpoint id="1.1.1" priority="A" name="a.html">A</checkpoint>
<checkpoint id="1.2.1" priority="AA" name="aa.html">AA</checkpoint>
<checkpoint id="1.3.1" priority="AAA" name="aaa.html">AAA</checkpoint>
</wai>
)");
}

using quorvel::testing::kExampleSurvey;

xml::Document parsed(const QByteArray& bytes)
{
    xml::Document document;
    document.parse(bytes);
    return document;
}

struct JsonRow {
    const char* rowName;
    ConformanceTarget target;
    std::string json;
};

// Has to stay in the namespace of JsonRow, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failure would show the row as raw bytes.
void PrintTo(const JsonRow& row, std::ostream* os) { *os << row.rowName; }

class StatusJson : public ::testing::TestWithParam<JsonRow> {};

TEST_P(StatusJson, OfTheExampleSurvey)
{
    guideline::GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    const xml::Document survey = parsed(kExampleSurvey);
    const SurveyStatus status = surveyStatus(survey, catalogue, GetParam().target);
    // Compares the whole text, so key order, spacing and the order of sites and pages count as
    // well as the values.
    EXPECT_EQ(surveyStatusJson(status, catalogue).toStdString(), GetParam().json);
}

// In the example, /index.html has the verdicts 0, 1 and -1 for 1.1.1, 1.2.1 and 1.3.1. At A the
// failed 1.2.1 is not counted, and the unanswered /contact.html keeps the site "not determined".
// At AA both counted checkpoints are answered, yet the failure makes the site "not met". At AAA
// the -1 leaves 2 of 3 answered and 1.3.1 missing.
INSTANTIATE_TEST_SUITE_P(
    Targets, StatusJson,
    ::testing::Values(
        JsonRow{
            "A", ConformanceTarget::A,
            R"({"target":"A","sites":[{"name":"Town library","complete":false,"conformance":"not determined",)"
            R"("pages":[{"url":"/index.html","complete":true,"answered":1,"counted":1,"screenshot":true,"missing":[]},)"
            R"({"url":"/contact.html","complete":false,"answered":0,"counted":1,"screenshot":false,"missing":["1.1.1"]}]},)"
            R"({"name":"Shop & Service","complete":false,"conformance":"not determined","pages":[]}]})"},
        JsonRow{
            "AA", ConformanceTarget::AA,
            R"({"target":"AA","sites":[{"name":"Town library","complete":false,"conformance":"not met",)"
            R"("pages":[{"url":"/index.html","complete":true,"answered":2,"counted":2,"screenshot":true,"missing":[]},)"
            R"({"url":"/contact.html","complete":false,"answered":0,"counted":2,"screenshot":false,)"
            R"("missing":["1.1.1","1.2.1"]}]},)"
            R"({"name":"Shop & Service","complete":false,"conformance":"not determined","pages":[]}]})"},
        JsonRow{
            "AAA", ConformanceTarget::AAA,
            R"({"target":"AAA","sites":[{"name":"Town library","complete":false,"conformance":"not met",)"
            R"("pages":[{"url":"/index.html","complete":false,"answered":2,"counted":3,"screenshot":true,)"
            R"("missing":["1.3.1"]},)"
            R"({"url":"/contact.html","complete":false,"answered":0,"counted":3,"screenshot":false,)"
            R"("missing":["1.1.1","1.2.1","1.3.1"]}]},)"
            R"({"name":"Shop & Service","complete":false,"conformance":"not determined","pages":[]}]})"}),
    kRowName);

// ---------------------------------------------------------------------------
// Agreement with the completion check and the site conformance
// ---------------------------------------------------------------------------

struct SiteRow {
    const char* rowName;
    QByteArray site;  // one `item` element
};

void PrintTo(const SiteRow& row, std::ostream* os) { *os << row.rowName; }

class StatusAgrees : public ::testing::TestWithParam<SiteRow> {};

TEST_P(StatusAgrees, WithTheCompletionCheckAndConformanceForEveryTarget)
{
    guideline::GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    // The site and the pages below point into this document, so it has to outlive the loop.
    const xml::Document survey =
        parsed(R"(<qvldocument wai="2.0"><sites>)" + GetParam().site + "</sites></qvldocument>");
    // Name lookup before :: ignores variables, so survey:: still means the namespace although the
    // local document hides that name. front() relies on the one item that every row supplies.
    const xml::Node& site = *survey::sitesElement(survey)->children().front();
    const std::vector<xml::Node*> pages = survey::pageElements(site);
    for (ConformanceTarget target : kTargets) {
        SCOPED_TRACE(conformanceTargetName(target).toStdString());
        const SurveyStatus status = surveyStatus(survey, catalogue, target);
        ASSERT_EQ(status.sites.size(), 1u);
        const SiteStatus& siteStatus = status.sites.front();
        CompletionCheck check(catalogue, target);
        EXPECT_EQ(siteStatus.complete, check.IsSiteComplete(&site));
        EXPECT_EQ(siteStatus.conformance, siteConformance(site, catalogue, target));
        // The sizes have to be equal before the loop reads both lists with one index.
        ASSERT_EQ(siteStatus.pages.size(), pages.size());
        for (std::size_t index = 0; index < pages.size(); ++index)
            EXPECT_EQ(siteStatus.pages[index].progress.complete(), check.IsPageComplete(pages[index]))
                << "page " << index;
    }
}

// FailedOnlyAboveA holds 0, 2 and 1, so its one failed verdict counts at AAA alone. NestedPages
// puts a page inside a page, and the status has to list them in the order of pageElements.
// UnreadableVerdicts mixes x, 9 and an upper-case element, where the two sides only have to agree.
INSTANTIATE_TEST_SUITE_P(
    Sites, StatusAgrees,
    ::testing::Values(
        SiteRow{"NoPages", R"(<item name="s"/>)"},
        SiteRow{"AllPassed",
                R"(<item name="s"><page url="a"><screenshot>a</screenshot><check id="1.1.1">0</check>)"
                R"(<check id="1.2.1">0</check><check id="1.3.1">0</check></page></item>)"},
        SiteRow{"AllNotApplicable",
                R"(<item name="s"><page url="a"><screenshot>a</screenshot><check id="1.1.1">2</check>)"
                R"(<check id="1.2.1">2</check><check id="1.3.1">2</check></page></item>)"},
        SiteRow{"FailedOnlyAboveA",
                R"(<item name="s"><page url="a"><screenshot>a</screenshot><check id="1.1.1">0</check>)"
                R"(<check id="1.2.1">2</check><check id="1.3.1">1</check></page></item>)"},
        SiteRow{"OnePageUnanswered",
                R"(<item name="s"><page url="a"><screenshot>a</screenshot><check id="1.1.1">0</check></page>)"
                R"(<page url="b"><screenshot>b</screenshot></page></item>)"},
        SiteRow{
            "NestedPages",
            R"(<item name="s"><group><page url="a"><screenshot>a</screenshot><check id="1.1.1">0</check>)"
            R"(<page url="inner"><screenshot>i</screenshot><check id="1.1.1">1</check></page></page></group></item>)"},
        SiteRow{"WithoutScreenshot",
                R"(<item name="s"><page url="a"><check id="1.1.1">0</check><check id="1.2.1">0</check>)"
                R"(<check id="1.3.1">0</check></page></item>)"},
        SiteRow{"UnreadableVerdicts",
                R"(<item name="s"><page url="a"><screenshot>a</screenshot><check id="1.1.1">x</check>)"
                R"(<CHECK ID="1.2.1">2</CHECK><check id="1.3.1">9</check></page></item>)"}),
    kRowName);

// The root has no sites element at all; the status then lists no site, and the JSON still carries
// an empty sites array.
TEST(SurveyStatus, WithoutSitesHasNoSites)
{
    guideline::GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    const xml::Document survey = parsed(R"(<qvldocument wai="2.0"/>)");
    EXPECT_EQ(
        surveyStatusJson(surveyStatus(survey, catalogue, ConformanceTarget::AA), catalogue).toStdString(),
        R"({"target":"AA","sites":[]})");
}

}  // namespace
