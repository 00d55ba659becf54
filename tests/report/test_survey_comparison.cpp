/*
 * Compares an earlier survey with a later one and checks both the comparison and the HTML, CSV and
 * JSON written from it. A table first tests the rule for a single pair of verdicts. The other
 * tests build two small surveys from XML strings, hand them with a catalogue and a conformance
 * target to compareSurveys(), and look at the result directly or through a writer that fills a
 * byte sink. In the XML, 0 stands for passed, 1 for failed and 2 for not applicable; a criterion
 * without a check element counts as not checked. The fixture holds both documents, and each call
 * of its compare() replaces them.
 */
#include "report/CompareWriters.h"
#include "report/SurveyComparison.h"

#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using quorvel::guideline::GuidelineCatalogue;
using quorvel::report::Change;
using quorvel::report::changeBetween;
using quorvel::report::changeName;
using quorvel::report::compareSurveys;
using quorvel::report::CriterionChange;
using quorvel::report::PageComparison;
using quorvel::report::Presence;
using quorvel::report::SiteComparison;
using quorvel::report::SurveyComparison;
using quorvel::survey::Conformance;
using quorvel::survey::ConformanceTarget;
using quorvel::survey::Verdict;
using quorvel::xml::Document;

namespace quorvel::report {
// Has to stand in the namespace of Change, since GoogleTest finds it by argument lookup. Failures
// then show the change in words instead of a number.
void PrintTo(Change change, std::ostream* out) { *out << changeName(change).toStdString(); }
}  // namespace quorvel::report

namespace {

// The result becomes part of the test's name, so row names must be unique within a suite and hold
// only letters, digits and underscores.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// ---------------------------------------------------------------------------
// The rule for one answer.

struct ChangeCase {
    const char* rowName;
    Verdict earlier;
    Verdict later;
    Change expected;
};

void PrintTo(const ChangeCase& row, std::ostream* out) { *out << row.rowName; }

// Empty, because changeBetween() depends on nothing but its two arguments.
class ChangeRule : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeRule, NamesWhatBecameOfTheAnswer)
{
    EXPECT_EQ(changeBetween(GetParam().earlier, GetParam().later), GetParam().expected);
}

// Four verdicts, earlier and later, make sixteen rows; a further verdict would need its rows added
// by hand. Not applicable counts like passed: coming from failed it is a fix, and between the two
// nothing has changed. Not checked is kept apart: failed then not checked is "no longer answered",
// so dropping an answer does not look like a fix, and not checked then failed is no regression.
INSTANTIATE_TEST_SUITE_P(
    EveryPairOfVerdicts, ChangeRule,
    ::testing::Values(
        ChangeCase{"failed_then_passed", Verdict::Failed, Verdict::Passed, Change::Fixed},
        ChangeCase{"failed_then_not_applicable", Verdict::Failed, Verdict::NotApplicable, Change::Fixed},
        ChangeCase{"passed_then_failed", Verdict::Passed, Verdict::Failed, Change::Regressed},
        ChangeCase{"not_applicable_then_failed", Verdict::NotApplicable, Verdict::Failed, Change::Regressed},
        ChangeCase{"failed_twice", Verdict::Failed, Verdict::Failed, Change::StillFailing},
        ChangeCase{"passed_twice", Verdict::Passed, Verdict::Passed, Change::Unchanged},
        ChangeCase{"not_applicable_twice", Verdict::NotApplicable, Verdict::NotApplicable, Change::Unchanged},
        ChangeCase{"passed_then_not_applicable", Verdict::Passed, Verdict::NotApplicable, Change::Unchanged},
        ChangeCase{"not_applicable_then_passed", Verdict::NotApplicable, Verdict::Passed, Change::Unchanged},
        ChangeCase{"never_checked", Verdict::NotChecked, Verdict::NotChecked, Change::Unchanged},
        ChangeCase{"not_checked_then_passed", Verdict::NotChecked, Verdict::Passed, Change::NewlyAnswered},
        ChangeCase{"not_checked_then_failed", Verdict::NotChecked, Verdict::Failed, Change::NewlyAnswered},
        ChangeCase{"not_checked_then_not_applicable", Verdict::NotChecked, Verdict::NotApplicable,
                   Change::NewlyAnswered},
        ChangeCase{"passed_then_not_checked", Verdict::Passed, Verdict::NotChecked, Change::NoLongerAnswered},
        ChangeCase{"failed_then_not_checked", Verdict::Failed, Verdict::NotChecked, Change::NoLongerAnswered},
        ChangeCase{"not_applicable_then_not_checked", Verdict::NotApplicable, Verdict::NotChecked,
                   Change::NoLongerAnswered}),
    kRowName);

// ---------------------------------------------------------------------------
// Whole surveys.

Document surveyOf(const std::string& sites, const std::string& wai = "2.2")
{
    // The sites are pasted in as they are, so callers must pass well-formed XML with special
    // characters already escaped.
    Document survey;
    survey.parse(QByteArray::fromStdString("<qvldocument wai=\"" + wai + "\"><sites>" + sites
                                           + "</sites></qvldocument>"));
    return survey;
}

// Nothing is escaped here either: an id or comment with special characters must come as entities,
// as in "&lt;b&gt;". The verdict is the digit stored in the element; check("1.4.3", "2") answers
// "not applicable".
std::string check(const std::string& id, const std::string& verdict, const std::string& comment = {})
{
    return "<check id=\"" + id + "\" comment=\"" + comment + "\">" + verdict + "</check>";
}

/// One checkpoint per level, so that the target decides what counts.
class SurveyComparisonTest : public ::testing::Test {
protected:
    SurveyComparisonTest()
    {
        // The order matters to the tests: criteria[0] is 1.1.1 and criteria[1] is 1.4.3.
        quorvel::testing::loadCatalogueXml(m_catalogue,
                                           R"(<wai version="2.2">)"
                                           R"(<cp id="1.1.1" priority="A" name="a.html">A</cp>)"
                                           R"(<cp id="1.4.3" priority="AA" name="b.html">B</cp>)"
                                           R"(<cp id="2.4.9" priority="AAA" name="c.html">C</cp>)"
                                           R"(</wai>)");
    }

    // With the default target AA, a page is compared on two criteria, 1.1.1 and 1.4.3; 2.4.9 is
    // level AAA and drops out. Only the later survey's version can be varied.
    SurveyComparison compare(const std::string& earlierSites, const std::string& laterSites,
                             ConformanceTarget target = ConformanceTarget::AA,
                             const std::string& laterWai = "2.2")
    {
        // Kept in members rather than locals, so that the documents live as long as the test uses
        // the comparison and can be looked at afterwards.
        m_earlier = surveyOf(earlierSites);
        m_later = surveyOf(laterSites, laterWai);
        return compareSurveys(m_earlier, m_later, m_catalogue, target);
    }

    std::string written(quorvel::report::CompareWriter write, const SurveyComparison& comparison)
    {
        quorvel::xml::ByteSink sink(1024);
        write(comparison, m_catalogue, sink);
        return sink.finish().toStdString();
    }

    // Keeps the order of the page's criteria, so a test can check all of a page's changes in one
    // comparison.
    std::vector<Change> changesOf(const PageComparison& page)
    {
        std::vector<Change> changes;
        for (const CriterionChange& criterion : page.criteria)
            changes.push_back(criterion.change);
        return changes;
    }

    GuidelineCatalogue m_catalogue;
    Document m_earlier;
    Document m_later;
};

// Pages are matched by address, not by position, and ids with letter case ignored.
TEST_F(SurveyComparisonTest, MatchesPagesByAddressAndChecksByIdIgnoringCase)
{
    // The later survey lists its pages the other way round. On /a, 1.1.1 goes from failed to
    // passed and 1.4.3 from passed to failed; on /b, 1.1.1 fails twice and 1.4.3 gets its first
    // answer. Pairing by position would compare /a with /b.
    const SurveyComparison comparison = compare(
        "<item name=\"Shop\"><page url=\"/a\">" + check("1.1.1", "1") + check("1.4.3", "0")
            + "</page><page url=\"/b\">" + check("1.1.1", "1") + "</page></item>",
        "<item name=\"Shop\"><page url=\"/b\">" + check("1.1.1", "1") + check("1.4.3", "2")
            + "</page><page url=\"/a\">" + check("1.1.1", "0") + check("1.4.3", "1") + "</page></item>");
    // The sizes are asserted, not merely expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(comparison.sites.size(), 1U);
    const SiteComparison& site = comparison.sites[0];
    EXPECT_EQ(site.presence, Presence::Both);
    ASSERT_EQ(site.pages.size(), 2U);
    // The result follows the page order of the later survey, so /b comes first.
    EXPECT_EQ(site.pages[0].address, QStringLiteral("/b"));
    EXPECT_EQ(changesOf(site.pages[0]), (std::vector{Change::StillFailing, Change::NewlyAnswered}));
    EXPECT_EQ(site.pages[1].address, QStringLiteral("/a"));
    EXPECT_EQ(changesOf(site.pages[1]), (std::vector{Change::Fixed, Change::Regressed}));
    // The counts add up the criteria of the pages, not the site's results. For the site as a whole
    // 1.1.1 still fails because of /b, yet its fix on /a is counted.
    EXPECT_EQ(site.count(Change::Fixed), 1);
    EXPECT_EQ(site.count(Change::Regressed), 1);
    EXPECT_EQ(site.count(Change::StillFailing), 1);
    EXPECT_EQ(site.count(Change::NewlyAnswered), 1);
    EXPECT_EQ(comparison.count(Change::Fixed), 1);
}

TEST_F(SurveyComparisonTest, CheckIdsMatchIgnoringLetterCase)
{
    // The fixture's ids are digits and dots, which have no letter case, so this test needs a
    // catalogue of its own. The id is spelled in three ways: sc-a in the catalogue, SC-A in the
    // earlier survey and sc-A in the later one.
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue,
                                       R"(<wai version="2.2"><cp id="sc-a" priority="A">A</cp></wai>)");
    const Document earlier =
        surveyOf("<item name=\"S\"><page url=\"/\">" + check("SC-A", "1") + "</page></item>");
    const Document later =
        surveyOf("<item name=\"S\"><page url=\"/\">" + check("sc-A", "0") + "</page></item>");
    const SurveyComparison comparison = compareSurveys(earlier, later, catalogue, ConformanceTarget::A);
    EXPECT_EQ(changesOf(comparison.sites[0].pages[0]), std::vector{Change::Fixed});
    // The search for unknown ids must ignore letter case as well, or sc-A would be listed here
    // although it was compared.
    EXPECT_TRUE(comparison.laterIdsNotInCatalogue.isEmpty());
}

// Sites match by name exactly: "shop" is not "Shop". Sites and pages of one
// side only are listed after those of the later survey, and the side
// without them counts as not checked.
TEST_F(SurveyComparisonTest, ListsAddedAndRemovedSitesAndPages)
{
    // The later survey gives the order Shop, shop, and then Gone follows from the earlier one.
    // Within Shop it is /kept, /new and last /old, although /old stands first in its own file.
    const SurveyComparison comparison = compare(
        "<item name=\"Shop\"><page url=\"/old\">" + check("1.1.1", "1") + "</page><page url=\"/kept\">"
            + check("1.1.1", "0") + check("1.4.3", "0") + "</page></item>"
            + "<item name=\"Gone\"><page url=\"/\">" + check("1.1.1", "0") + "</page></item>",
        "<item name=\"Shop\"><page url=\"/kept\">" + check("1.1.1", "0") + check("1.4.3", "0")
            + "</page><page url=\"/new\">" + check("1.1.1", "2") + "</page></item>"
            + "<item name=\"shop\"/>");
    ASSERT_EQ(comparison.sites.size(), 3U);
    const SiteComparison& shop = comparison.sites[0];
    EXPECT_EQ(shop.presence, Presence::Both);
    ASSERT_EQ(shop.pages.size(), 3U);
    EXPECT_EQ(shop.pages[0].presence, Presence::Both);
    EXPECT_EQ(shop.pages[1].presence, Presence::Added);
    EXPECT_EQ(shop.pages[1].address, QStringLiteral("/new"));
    // /new answers only 1.1.1. For 1.4.3 it is not checked on either side, which is no change.
    EXPECT_EQ(changesOf(shop.pages[1]), (std::vector{Change::NewlyAnswered, Change::Unchanged}));
    EXPECT_EQ(shop.pages[2].presence, Presence::Removed);
    EXPECT_EQ(shop.pages[2].address, QStringLiteral("/old"));
    EXPECT_EQ(changesOf(shop.pages[2]), (std::vector{Change::NoLongerAnswered, Change::Unchanged}));
    EXPECT_EQ(shop.pagesAdded, 1);
    EXPECT_EQ(shop.pagesRemoved, 1);
    // Earlier /old failed 1.1.1; later /new is not checked for 1.4.3.
    EXPECT_EQ(shop.earlierConformance, Conformance::NotMet);
    EXPECT_EQ(shop.laterConformance, Conformance::NotDetermined);

    EXPECT_EQ(comparison.sites[1].name, QStringLiteral("shop"));
    EXPECT_EQ(comparison.sites[1].presence, Presence::Added);
    // A site that a survey does not have gets no conformance at all, which is different from "not
    // determined".
    EXPECT_FALSE(comparison.sites[1].earlierConformance.has_value());
    EXPECT_EQ(comparison.sites[2].name, QStringLiteral("Gone"));
    EXPECT_EQ(comparison.sites[2].presence, Presence::Removed);
    // Gone passed 1.1.1 but was not checked for 1.4.3: with no failure and a gap, the result stays
    // open.
    EXPECT_EQ(comparison.sites[2].earlierConformance, Conformance::NotDetermined);
    EXPECT_FALSE(comparison.sites[2].laterConformance.has_value());
}

// Two pages of one address pair in file order; the third is new.
TEST_F(SurveyComparisonTest, PairsRepeatedAddressesInFileOrder)
{
    // The first pair goes from failed to passed, the second from passed to failed. If both later
    // pages were matched with the first earlier one, the second would be "still failing" instead
    // of "regressed".
    const SurveyComparison comparison =
        compare("<item name=\"S\"><page url=\"/x\">" + check("1.1.1", "1") + "</page><page url=\"/x\">"
                    + check("1.1.1", "0") + "</page></item>",
                "<item name=\"S\"><page url=\"/x\">" + check("1.1.1", "0") + "</page><page url=\"/x\">"
                    + check("1.1.1", "1") + "</page><page url=\"/x\"/></item>");
    const SiteComparison& site = comparison.sites[0];
    ASSERT_EQ(site.pages.size(), 3U);
    EXPECT_EQ(site.pages[0].criteria[0].change, Change::Fixed);
    EXPECT_EQ(site.pages[1].criteria[0].change, Change::Regressed);
    EXPECT_EQ(site.pages[2].presence, Presence::Added);
}

// The site result is the one rule of the reports: a failure on any page fails the site.
TEST_F(SurveyComparisonTest, SiteResultsAndConformanceFollowTheSiteRule)
{
    // For the site, 1.1.1 passed on both pages and then fails on /a, so it regressed, though /b
    // did not change. 1.4.3 failed on /a and then fails nowhere, so it is fixed, not applicable on
    // /b included. One failing criterion remains on each side, so conformance is "not met" both
    // times.
    const SurveyComparison comparison = compare(
        "<item name=\"S\"><page url=\"/a\">" + check("1.1.1", "0") + check("1.4.3", "1")
            + "</page><page url=\"/b\">" + check("1.1.1", "0") + check("1.4.3", "0") + "</page></item>",
        "<item name=\"S\"><page url=\"/a\">" + check("1.1.1", "1") + check("1.4.3", "0")
            + "</page><page url=\"/b\">" + check("1.1.1", "0") + check("1.4.3", "2") + "</page></item>");
    const SiteComparison& site = comparison.sites[0];
    ASSERT_EQ(site.results.size(), 2U);
    EXPECT_EQ(site.results[0].change, Change::Regressed);
    EXPECT_EQ(site.results[1].change, Change::Fixed);
    EXPECT_EQ(site.earlierConformance, Conformance::NotMet);
    EXPECT_EQ(site.laterConformance, Conformance::NotMet);
}

// Only the target's checkpoints are compared.
TEST_F(SurveyComparisonTest, ComparesTheCheckpointsOfTheTarget)
{
    // The only answer is for the AAA criterion. Target A still gives one criterion, the unanswered
    // 1.1.1, and AAA gives all three: the list comes from the catalogue and the target, not from
    // the answers, and a target takes in the levels below it.
    const std::string sites = "<item name=\"S\"><page url=\"/\">" + check("2.4.9", "1") + "</page></item>";
    EXPECT_EQ(compare(sites, sites, ConformanceTarget::A).sites[0].pages[0].criteria.size(), 1U);
    EXPECT_EQ(compare(sites, sites, ConformanceTarget::AAA).sites[0].pages[0].criteria.size(), 3U);
}

// A later survey of another catalogue version answers an id this catalogue
// lacks: it is listed, not compared; the common criteria still are.
TEST_F(SurveyComparisonTest, ListsCheckpointsNotInTheCatalogue)
{
    // The later survey answers 3.3.9 twice and before 3.3.8; the list must name each id once and
    // in sorted order.
    const SurveyComparison comparison = compare(
        "<item name=\"S\"><page url=\"/\">" + check("1.1.1", "1") + check("0.9", "1") + "</page></item>",
        "<item name=\"S\"><page url=\"/\">" + check("1.1.1", "0") + check("3.3.9", "1") + check("3.3.8", "0")
            + check("3.3.9", "0") + "</page></item>",
        ConformanceTarget::AA, "2.3");
    EXPECT_EQ(comparison.earlierVersion, QStringLiteral("2.2"));
    EXPECT_EQ(comparison.laterVersion, QStringLiteral("2.3"));
    EXPECT_EQ(comparison.earlierIdsNotInCatalogue, QStringList{QStringLiteral("0.9")});
    EXPECT_EQ(comparison.laterIdsNotInCatalogue,
              (QStringList{QStringLiteral("3.3.8"), QStringLiteral("3.3.9")}));
    EXPECT_EQ(comparison.sites[0].pages[0].criteria[0].change, Change::Fixed);
    // 1.1.1 and 1.4.3, the latter without an answer on either side. The unknown ids add nothing to
    // the page's criteria.
    EXPECT_EQ(comparison.sites[0].pages[0].criteria.size(), 2U);
}

// The different site names take the comparison through both a removed and an added site.
TEST_F(SurveyComparisonTest, ReadsBothSurveysWithoutChangingThem)
{
    const std::string earlier =
        "<item name=\"S\"><page url=\"/\">" + check("1.1.1", "1", "c") + "</page></item>";
    const std::string later = "<item name=\"T\"/>";
    compare(earlier, later);
    // Compared with a fresh parse of the same text, put through the same serialize(), so
    // differences between the input string and the serialized layout play no part.
    EXPECT_EQ(m_earlier.serialize(), surveyOf(earlier).serialize());
    EXPECT_EQ(m_later.serialize(), surveyOf(later).serialize());
}

// ---------------------------------------------------------------------------
// The outputs.

const std::string kHostile = "&lt;script&gt;alert(1)&lt;/script&gt;&quot;&amp;";

TEST_F(SurveyComparisonTest, HtmlEscapesEverythingFromTheFiles)
{
    // The entities are undone when the survey is parsed, so the comparison holds real angle
    // brackets, quotes and ampersands, and the writer has to escape them anew. The id that reads
    // <b> is in no catalogue and so reaches the page by another way, the list of unknown ids.
    const SurveyComparison comparison =
        compare("<item name=\"" + kHostile + "\"><page url=\"" + kHostile + "\">"
                    + check("1.1.1", "0", kHostile) + "</page></item>",
                "<item name=\"" + kHostile + "\"><page url=\"" + kHostile + "\">"
                    + check("1.1.1", "1", kHostile) + check("&lt;b&gt;", "1") + "</page></item>");
    const std::string html = written(&quorvel::report::writeCompareHtml, comparison);
    // This also means that the HTML report itself must not use a script element, nor a plain b
    // element for the next check.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;&quot;&amp;"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;"), std::string::npos);  // the unknown id, listed
    // Well-formed: an XML reader takes it whole.
    Document parsed;
    // Parsing as XML is stricter than HTML: every element the writer opens must be closed, void
    // ones included.
    EXPECT_NO_THROW(parsed.parse(QByteArray::fromStdString(html)));
}

// Summary first; in a page's table regressions stand before fixes, and each change is written out.
TEST_F(SurveyComparisonTest, HtmlTellsRegressionsBeforeFixesInWords)
{
    // 1.1.1 is fixed and 1.4.3 regressed. In catalogue order the fix would come first, so the test
    // passes only when the table is ordered by change.
    const SurveyComparison comparison = compare(
        "<item name=\"S\"><page url=\"/p\">" + check("1.1.1", "1") + check("1.4.3", "0") + "</page></item>",
        "<item name=\"S\"><page url=\"/p\">" + check("1.1.1", "0") + check("1.4.3", "1") + "</page></item>");
    const std::string html = written(&quorvel::report::writeCompareHtml, comparison);
    const std::size_t summary = html.find("<h2>Summary</h2>");
    const std::size_t page = html.find("<h3>/p</h3>");
    ASSERT_NE(summary, std::string::npos);
    ASSERT_NE(page, std::string::npos);
    EXPECT_LT(summary, page);
    // The search starts at the page's heading, so that a similar row further up in the report
    // cannot be taken for the one in this table.
    const std::size_t regressed =
        html.find("<th scope=\"row\">1.4.3</th><td>AA</td><td>regressed</td>", page);
    const std::size_t fixed = html.find("<th scope=\"row\">1.1.1</th><td>A</td><td>fixed</td>", page);
    ASSERT_NE(regressed, std::string::npos);
    ASSERT_NE(fixed, std::string::npos);
    EXPECT_LT(regressed, fixed);
}

// What only one survey has is told in its heading, in words.
TEST_F(SurveyComparisonTest, HtmlHeadingsTellWhatOnlyOneSurveyHas)
{
    // /same is second in the earlier survey and first in the later, and still gets a plain
    // heading, as it is in both. The tags are part of the searched text, so "Kept" with a note
    // added would not match.
    const SurveyComparison comparison =
        compare("<item name=\"Kept\"><page url=\"/old\"/><page url=\"/same\"/></item><item name=\"Gone\"/>",
                "<item name=\"Kept\"><page url=\"/same\"/><page url=\"/new\"/></item>");
    const std::string html = written(&quorvel::report::writeCompareHtml, comparison);
    for (const char* heading : {"<h2>Kept</h2>", "<h2>Gone (site removed)</h2>", "<h3>/same</h3>",
                                "<h3>/new (page added)</h3>", "<h3>/old (page removed)</h3>"})
        EXPECT_NE(html.find(heading), std::string::npos) << heading;
}

TEST_F(SurveyComparisonTest, CsvHasOneRecordPerPageAndCriterion)
{
    // Two pages and two criteria make four records. /n is new, so its "earlier" field is empty,
    // not "not checked"; its 1.1.1 is still "unchanged", since neither side has an answer.
    const SurveyComparison comparison = compare(
        "<item name=\"Shop, Inc\"><page url=\"/a\">" + check("1.1.1", "1", "=HYPERLINK()") + "</page></item>",
        "<item name=\"Shop, Inc\"><page url=\"/a\">" + check("1.1.1", "0", "ok &quot;now&quot;")
            + "</page><page url=\"/n\">" + check("1.4.3", "2") + "</page></item>");
    // The whole output is compared byte for byte, from the byte order mark to the last line break.
    // A name with a comma is put in quotes and quotes inside a field are doubled. The apostrophe
    // before =HYPERLINK() makes a spreadsheet take the comment as text, not as a formula.
    const std::string expected =
        "\xEF\xBB\xBF"
        "site,page,criterion,level,earlier,later,change,earlier_comment,later_comment\r\n"
        "\"Shop, Inc\",/a,1.1.1,A,failed,passed,fixed,'=HYPERLINK(),\"ok \"\"now\"\"\"\r\n"
        "\"Shop, Inc\",/a,1.4.3,AA,not checked,not checked,unchanged,,\r\n"
        "\"Shop, Inc\",/n,1.1.1,A,,not checked,unchanged,,\r\n"
        "\"Shop, Inc\",/n,1.4.3,AA,,not applicable,newly answered,,\r\n";
    EXPECT_EQ(written(&quorvel::report::writeCompareCsv, comparison), expected);
}

TEST_F(SurveyComparisonTest, JsonGivesTheSameFacts)
{
    // Gone stands first in the earlier survey but must come last in the output, so sites[0] is S.
    // There 1.1.1 goes from passed to failed, while x.1 is not in the catalogue and is only
    // listed.
    const SurveyComparison comparison = compare(
        "<item name=\"Gone\"/><item name=\"S\"><page url=\"/a\">" + check("1.1.1", "0") + "</page></item>",
        "<item name=\"S\"><page url=\"/a\">" + check("1.1.1", "1", "broke") + check("x.1", "1")
            + "</page></item>");
    const std::string json = written(&quorvel::report::writeCompareJson, comparison);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
    EXPECT_EQ(root[u"target"].toString(), QStringLiteral("AA"));
    EXPECT_EQ(root[u"idsNotInCatalogue"][u"later"].toArray(), QJsonArray{QStringLiteral("x.1")});
    EXPECT_EQ(root[u"counts"][u"regressed"].toInt(), 1);
    const QJsonArray sites = root[u"sites"].toArray();
    ASSERT_EQ(sites.size(), 2);
    const QJsonObject site = sites[0].toObject();
    EXPECT_EQ(site[u"name"].toString(), QStringLiteral("S"));
    // Earlier, 1.1.1 passed and 1.4.3 was not checked, which leaves the result open. Later, 1.1.1
    // fails, and one failure settles it although 1.4.3 is still not checked.
    EXPECT_EQ(site[u"earlierConformance"].toString(), QStringLiteral("not determined"));
    EXPECT_EQ(site[u"laterConformance"].toString(), QStringLiteral("not met"));
    // A key or index that does not exist gives an undefined value and then an empty object, so
    // wrong output fails the checks below and does not crash the test.
    const QJsonObject criterion = site[u"pages"][0][u"criteria"][0].toObject();
    EXPECT_EQ(criterion[u"criterion"].toString(), QStringLiteral("1.1.1"));
    EXPECT_EQ(criterion[u"earlier"].toString(), QStringLiteral("passed"));
    EXPECT_EQ(criterion[u"later"].toString(), QStringLiteral("failed"));
    EXPECT_EQ(criterion[u"change"].toString(), QStringLiteral("regressed"));
    EXPECT_EQ(criterion[u"laterComment"].toString(), QStringLiteral("broke"));
    const QJsonObject gone = sites[1].toObject();
    EXPECT_EQ(gone[u"presence"].toString(), QStringLiteral("removed"));
    // The key itself must be left out for a survey without the site; a null or an empty string
    // would not do.
    EXPECT_FALSE(gone.contains(u"laterConformance"));
}

}  // namespace
