/*
 * Checks how single answers in a survey's XML add up to a statement about a whole site. The chain
 * is tested stage by stage: the text of a check becomes a verdict, the verdicts of a site's pages
 * become one result per checkpoint, a target level selects the checkpoints that count, and the
 * counted results become met, not met or not determined. Tables of named rows drive the stages
 * with many cases, on small documents and catalogues built from strings. The last suite runs the
 * whole chain, so a failure there alone points at how the stages are joined.
 */
#include "report/ReportWords.h"
#include "survey/Conformance.h"
#include "support/PrintQString.h"

#include "editing/CompletionCheck.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using quorvel::survey::Conformance;
using quorvel::report::conformanceName;
using quorvel::survey::conformanceOf;
using quorvel::survey::ConformanceTarget;
using quorvel::survey::conformanceTargetName;
using quorvel::survey::countedCheckpoints;
using quorvel::survey::countsForTarget;
using quorvel::survey::kDefaultConformanceTarget;
using quorvel::survey::PageView;
using quorvel::survey::parseConformanceTarget;
using quorvel::survey::siteConformance;
using quorvel::survey::pageElements;
using quorvel::survey::siteResult;
using quorvel::survey::Verdict;
using quorvel::report::verdictName;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;
using quorvel::xml::Node;

namespace quorvel::editing {
void PrintTo(Verdict verdict, std::ostream* os) { *os << verdictName(verdict).toStdString(); }
void PrintTo(Conformance conformance, std::ostream* os) { *os << conformanceName(conformance).toStdString(); }
}  // namespace quorvel::editing

namespace {

// GoogleTest builds the test name from this text, so a rowName must be unique within its suite and
// consist of letters, digits and underscores. The generic parameter lets every row type with a
// rowName share it.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// A document parsed from \a xml (UTF-8); its root element is the element under test.
std::unique_ptr<Document> parsed(const std::string& xml)
{
    // The caller must keep the returned document for as long as it uses the root element, because
    // the nodes belong to the document.
    auto document = std::make_unique<Document>();
    document->parse(QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml));
    return document;
}

// Wraps the given checkpoint elements in a catalogue root. An empty string is allowed and gives a
// catalogue without checkpoints.
void loadCatalogue(GuidelineCatalogue& catalogue, const std::string& checkpoints)
{
    quorvel::testing::loadCatalogueXml(
        catalogue, QByteArray::fromStdString("<wai version=\"2.2\">" + checkpoints + "</wai>"));
}

// Both values go into the XML unescaped, so they must not contain quotes, ampersands or angle
// brackets. The priority is passed on as it is, which lets tests use an empty or unknown one.
std::string checkpoint(const std::string& id, const std::string& priority)
{
    return "<checkpoint id=\"" + id + "\" priority=\"" + priority + "\" name=\"x.html\">Text</checkpoint>";
}

// ---------------------------------------------------------------------------
// A page's verdict
// ---------------------------------------------------------------------------

struct PageRow {
    const char* rowName;
    std::string pageBody;  // children of the page; the checkpoint asked for is "img-1"
    Verdict verdict;
};

// Without a PrintTo for the row type, GoogleTest would describe a failing row by its raw bytes.
void PrintTo(const PageRow& row, std::ostream* os) { *os << row.rowName; }

// Each row runs through two tests, one for the verdict itself and one for its agreement with the
// completion check, so a new row extends both.
class PageVerdict : public ::testing::TestWithParam<PageRow> {};

TEST_P(PageVerdict, ReadsTheFirstCheckForTheId)
{
    const auto document = parsed("<page url=\"a.html\">" + GetParam().pageBody + "</page>");
    EXPECT_EQ(PageView(*document->rootElement()).check(u"img-1").verdict(), GetParam().verdict);
}

// The verdict is "not checked" exactly where the completion check finds the
// page incomplete for want of an answer: both read a check the same way.
TEST_P(PageVerdict, AgreesWithTheCompletionCheck)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue, checkpoint("img-1", "A"));
    // With a screenshot in place and a single checkpoint in the catalogue, the answer to img-1 is
    // all that is left to decide completeness. A failed page therefore still counts as complete:
    // text 1 gives Failed, which is an answer.
    const auto document =
        parsed("<page url=\"a.html\"><screenshot>a.png</screenshot>" + GetParam().pageBody + "</page>");
    EXPECT_EQ(quorvel::editing::IsPageComplete(document->rootElement(), catalogue),
              GetParam().verdict != Verdict::NotChecked);
}

// Only 0, 1 and 2 are answers; every other number or text is not checked. Number reading is
// lenient, so " 1", "+0" and "$2" (hexadecimal) count as 1, 0 and 2, while 99999999999 is beyond a
// 32-bit integer and must not wrap round into an answer. The first check with the id in document
// order decides even when it is unreadable: "x" followed by 0 stays not checked. Depth plays no
// part, so a check inside an earlier group comes before a direct child that follows it.
INSTANTIATE_TEST_SUITE_P(
    Rules, PageVerdict,
    ::testing::Values(
        PageRow{"ZeroPassed", R"(<check id="img-1">0</check>)", Verdict::Passed},
        PageRow{"OneFailed", R"(<check id="img-1">1</check>)", Verdict::Failed},
        PageRow{"TwoNotApplicable", R"(<check id="img-1">2</check>)", Verdict::NotApplicable},
        PageRow{"MinusOneNotChecked", R"(<check id="img-1">-1</check>)", Verdict::NotChecked},
        PageRow{"ThreeNotChecked", R"(<check id="img-1">3</check>)", Verdict::NotChecked},
        PageRow{"LetterNotChecked", R"(<check id="img-1">x</check>)", Verdict::NotChecked},
        PageRow{"EmptyTextNotChecked", R"(<check id="img-1"/>)", Verdict::NotChecked},
        PageRow{"TooLargeNotChecked", R"(<check id="img-1">99999999999</check>)", Verdict::NotChecked},
        PageRow{"LeadingBlankIsRead", R"(<check id="img-1"> 1</check>)", Verdict::Failed},
        PageRow{"PlusSignIsRead", R"(<check id="img-1">+0</check>)", Verdict::Passed},
        PageRow{"HexadecimalIsRead", R"(<check id="img-1">$2</check>)", Verdict::NotApplicable},
        PageRow{"MissingCheck", R"(<check id="img-2">0</check>)", Verdict::NotChecked},
        PageRow{"NoChildren", "", Verdict::NotChecked},
        PageRow{"OtherElementName", R"(<test id="img-1">0</test>)", Verdict::NotChecked},
        PageRow{"IdInOtherCase", R"(<check id="IMG-1">1</check>)", Verdict::Failed},
        PageRow{"NamesInOtherCase", R"(<CHECK ID="img-1">2</CHECK>)", Verdict::NotApplicable},
        PageRow{"FirstDuplicateWins", R"(<check id="img-1">1</check><check id="img-1">0</check>)",
                Verdict::Failed},
        PageRow{"FirstDuplicateWinsUnreadable", R"(<check id="img-1">x</check><check id="img-1">0</check>)",
                Verdict::NotChecked},
        PageRow{"FirstDuplicateWinsNotChecked", R"(<check id="img-1">-1</check><check id="img-1">1</check>)",
                Verdict::NotChecked},
        PageRow{"CheckBelowAnotherElement", R"(<group><check id="img-1">0</check></group>)", Verdict::Passed},
        PageRow{"DocumentOrderNotDepth",
                R"(<group><check id="img-1">1</check></group><check id="img-1">0</check>)", Verdict::Failed},
        PageRow{"CheckOfANestedPage", R"(<page url="b.html"><check id="img-1">2</check></page>)",
                Verdict::NotApplicable}),
    kRowName);

// ---------------------------------------------------------------------------
// A site's result
// ---------------------------------------------------------------------------

constexpr Verdict P = Verdict::Passed;
constexpr Verdict F = Verdict::Failed;
constexpr Verdict N = Verdict::NotApplicable;
constexpr Verdict U = Verdict::NotChecked;

// One row holds the verdicts of a site's pages for one and the same checkpoint, and the result
// they must combine to.
struct SiteRow {
    const char* rowName;
    std::vector<Verdict> pageVerdicts;
    Verdict result;
};

void PrintTo(const SiteRow& row, std::ostream* os) { *os << row.rowName; }

class SiteResultOfVerdicts : public ::testing::TestWithParam<SiteRow> {};

TEST_P(SiteResultOfVerdicts, CombinesThePages)
{
    EXPECT_EQ(siteResult(GetParam().pageVerdicts), GetParam().result);
}

// The rows fix an order of strength: failed, then not checked, then passed, then not applicable.
// So {U, F, U} is failed, {P, U, P} is not checked, {N, P, N} is passed, and only a list made up
// of N alone gives not applicable. An empty list is not checked, because a site without pages has
// shown nothing.
INSTANTIATE_TEST_SUITE_P(Rules, SiteResultOfVerdicts,
                         ::testing::Values(SiteRow{"NoPagesNotChecked", {}, U}, SiteRow{"OnePassed", {P}, P},
                                           SiteRow{"OneFailed", {F}, F}, SiteRow{"OneNotApplicable", {N}, N},
                                           SiteRow{"OneNotChecked", {U}, U},
                                           SiteRow{"AllNotApplicable", {N, N, N}, N},
                                           SiteRow{"PassedWithNotApplicable", {N, P, N}, P},
                                           SiteRow{"FailedAmongPassed", {P, P, F}, F},
                                           SiteRow{"FailedBeatsNotChecked", {U, F, U}, F},
                                           SiteRow{"FailedBeatsNotApplicable", {N, F}, F},
                                           SiteRow{"NotCheckedAmongPassed", {P, U, P}, U},
                                           SiteRow{"NotCheckedAmongNotApplicable", {N, U}, U}),
                         kRowName);

// The expected URLs are compared in order, so pageUrls must list the pages in document order, with
// an outer page before the page nested in it.
struct SiteTreeRow {
    const char* rowName;
    std::string siteBody;  // children of the site; the checkpoint asked for is "1.1.1"
    std::vector<std::string> pageUrls;
    Verdict result;
};

void PrintTo(const SiteTreeRow& row, std::ostream* os) { *os << row.rowName; }

class SiteResultInTree : public ::testing::TestWithParam<SiteTreeRow> {};

TEST_P(SiteResultInTree, FindsThePagesAsTheCompletionCheckDoes)
{
    const auto document = parsed("<item name=\"s\">" + GetParam().siteBody + "</item>");
    const Node& site = *document->rootElement();
    std::vector<std::string> urls;
    // The page list is compared before the combined result. When both differ, pages were missed or
    // found twice; when only the result differs, the fault lies in reading or combining the
    // checks.
    for (const Node* page : pageElements(site))
        urls.push_back(page->attribute(u"url").toStdString());
    EXPECT_EQ(urls, GetParam().pageUrls);
    EXPECT_EQ(siteResult(site, u"1.1.1"), GetParam().result);
}

// A check directly below the site belongs to no page, so WithoutPages stays not checked in spite
// of its 0. In PageInOtherCaseBelowAGroup the page b is found although it is written PAGE and sits
// in a group; it has no check, and its not checked outweighs the passed of page a. In
// OuterPageReadsTheNestedCheck the single 2 is read for both pages, so two not applicable verdicts
// are combined.
INSTANTIATE_TEST_SUITE_P(
    Rules, SiteResultInTree,
    ::testing::Values(
        SiteTreeRow{"WithoutPages", R"(<check id="1.1.1">0</check>)", {}, U},
        SiteTreeRow{
            "TwoPagesPassedAndNotApplicable",
            R"(<page url="a"><check id="1.1.1">0</check></page><page url="b"><check id="1.1.1">2</check></page>)",
            {"a", "b"},
            P},
        SiteTreeRow{"PageInOtherCaseBelowAGroup",
                    R"(<page url="a"><check id="1.1.1">0</check></page><group><PAGE url="b"/></group>)",
                    {"a", "b"},
                    U},
        // The outer page reads its own check first; the inner one is a page of its own.
        SiteTreeRow{
            "NestedPageCountsOnItsOwn",
            R"(<page url="a"><check id="1.1.1">0</check><page url="b"><check id="1.1.1">1</check></page></page>)",
            {"a", "b"},
            F},
        // The outer page has no check of its own and takes the inner page's.
        SiteTreeRow{"OuterPageReadsTheNestedCheck",
                    R"(<page url="a"><page url="b"><check id="1.1.1">2</check></page></page>)",
                    {"a", "b"},
                    N}),
    kRowName);

// ---------------------------------------------------------------------------
// Targets and the checkpoints that count for them
// ---------------------------------------------------------------------------

TEST(ConformanceTargetText, NamesRoundTrip)
{
    for (ConformanceTarget target : {ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA})
        EXPECT_EQ(parseConformanceTarget(conformanceTargetName(target)), target);
    // The round trip would also hold for any other set of distinct spellings, so the exact names
    // are fixed separately.
    EXPECT_EQ(conformanceTargetName(ConformanceTarget::A), u"A");
    EXPECT_EQ(conformanceTargetName(ConformanceTarget::AA), u"AA");
    EXPECT_EQ(conformanceTargetName(ConformanceTarget::AAA), u"AAA");
    // The default is the widest target, the one for which checkpoints of all three levels count.
    EXPECT_EQ(kDefaultConformanceTarget, ConformanceTarget::AAA);
}

// Target names are matched by case and without trimming, which is stricter than the reading of a
// checkpoint's priority: "aa" is no target here, but as a priority it means AA.
TEST(ConformanceTargetText, ParsingTakesOnlyTheExactNames)
{
    // The rejected name is added to the message because all the names share one assertion, whose
    // position alone would not tell them apart.
    for (const char16_t* name : {u"", u"a", u"aa", u" A", u"AA ", u"AAAA", u"B", u"A+"})
        EXPECT_EQ(parseConformanceTarget(QStringView(name)), std::nullopt)
            << QStringView(name).toString().toStdString();
}

// In these rows a checkpoint that counts for one target also counts for the wider ones, so the
// three flags can change from false to true but not back.
struct CountRow {
    const char* rowName;
    const char16_t* priority;
    bool forA;
    bool forAA;
    bool forAAA;
};

void PrintTo(const CountRow& row, std::ostream* os) { *os << row.rowName; }

class CountsForTarget : public ::testing::TestWithParam<CountRow> {};

TEST_P(CountsForTarget, PriorityWithinTheTarget)
{
    // The view takes its length from the terminating zero. It points into a string literal, so it
    // stays valid throughout the test.
    const QStringView priority(GetParam().priority);
    // The second argument is the same in all three calls, so only the priority and the target
    // vary.
    EXPECT_EQ(countsForTarget(priority, u"", ConformanceTarget::A), GetParam().forA);
    EXPECT_EQ(countsForTarget(priority, u"", ConformanceTarget::AA), GetParam().forAA);
    EXPECT_EQ(countsForTarget(priority, u"", ConformanceTarget::AAA), GetParam().forAAA);
}

// A recognised priority is compared without regard to case and surrounding blanks: " \tAA\r\n " is
// AA and so does not count for target A. Anything unrecognised counts for every target, so a
// mistake in a catalogue makes the demand stricter and does not silently drop a checkpoint. "Level
// AA" shows that the text is not searched for a level, since AA would give false for target A;
// likewise "AAAA" is not cut down to AAA, which would count for AAA alone.
INSTANTIATE_TEST_SUITE_P(Rules, CountsForTarget,
                         ::testing::Values(CountRow{"A", u"A", true, true, true},
                                           CountRow{"AA", u"AA", false, true, true},
                                           CountRow{"AAA", u"AAA", false, false, true},
                                           CountRow{"LowerCase", u"aa", false, true, true},
                                           CountRow{"MixedCase", u"aAa", false, false, true},
                                           CountRow{"BlanksAround", u" \tAA\r\n ", false, true, true},
                                           CountRow{"EmptyCountsAlways", u"", true, true, true},
                                           CountRow{"BlankCountsAlways", u"  ", true, true, true},
                                           CountRow{"UnknownLetterCountsAlways", u"B", true, true, true},
                                           CountRow{"FourLettersCountAlways", u"AAAA", true, true, true},
                                           CountRow{"PlusCountsAlways", u"A+", true, true, true},
                                           CountRow{"BlankInsideCountsAlways", u"A A", true, true, true},
                                           CountRow{"WordsCountAlways", u"Level AA", true, true, true},
                                           CountRow{"FullWidthCountsAlways", u"\uFF21", true, true, true},
                                           CountRow{"NoBreakSpaceIsNoBlank", u"\u00A0A", true, true, true}),
                         kRowName);

// The results are zero-based positions in the catalogue. Target A takes c1 and also c2 and c5,
// whose priorities are empty and unknown; AA adds c3 and c4; AAA adds c0. That c0 then comes first
// shows that the order is the catalogue's and not that of the levels.
TEST(CountedCheckpoints, CatalogueOrderPerTarget)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue, checkpoint("c0", "AAA") + checkpoint("c1", "A") + checkpoint("c2", "")
                                 + checkpoint("c3", "AA") + checkpoint("c4", "aa") + checkpoint("c5", "X"));
    EXPECT_EQ(countedCheckpoints(catalogue, ConformanceTarget::A), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(countedCheckpoints(catalogue, ConformanceTarget::AA), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(countedCheckpoints(catalogue, ConformanceTarget::AAA), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// An empty list is a proper result here, not an error, and conformanceOf has an answer for it:
// met.
TEST(CountedCheckpoints, EmptyCatalogueCountsNothing)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue, "");
    EXPECT_TRUE(countedCheckpoints(catalogue, ConformanceTarget::AAA).empty());
}

// ---------------------------------------------------------------------------
// Conformance
// ---------------------------------------------------------------------------

TEST(Names, VerdictsAndConformance)
{
    // The comparison covers the full text, including lower case and the blanks in names of several
    // words, so any rewording shows up here.
    EXPECT_EQ(verdictName(Verdict::Passed), u"passed");
    EXPECT_EQ(verdictName(Verdict::Failed), u"failed");
    EXPECT_EQ(verdictName(Verdict::NotApplicable), u"not applicable");
    EXPECT_EQ(verdictName(Verdict::NotChecked), u"not checked");
    EXPECT_EQ(conformanceName(Conformance::Met), u"met");
    EXPECT_EQ(conformanceName(Conformance::NotMet), u"not met");
    EXPECT_EQ(conformanceName(Conformance::NotDetermined), u"not determined");
}

// Here a result stands for one counted checkpoint, already combined over all pages of the site,
// whereas a SiteRow holds one verdict per page.
struct ConformanceRow {
    const char* rowName;
    std::vector<Verdict> results;
    Conformance conformance;
};

void PrintTo(const ConformanceRow& row, std::ostream* os) { *os << row.rowName; }

class ConformanceOfResults : public ::testing::TestWithParam<ConformanceRow> {};

TEST_P(ConformanceOfResults, CombinesTheCountedResults)
{
    EXPECT_EQ(conformanceOf(GetParam().results), GetParam().conformance);
}

// One failure settles the matter, since answering the open checkpoints could not undo it: {U, F,
// U} is not met. Without a failure, one unchecked result leaves the conformance undetermined, as
// in {P, U, N}. Passed and not applicable both satisfy the target, even when nothing but not
// applicable is present. An empty list is met because no demand is left unfulfilled, which is the
// opposite of siteResult, where an empty list means not checked.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConformanceOfResults,
    ::testing::Values(ConformanceRow{"NothingCountedIsMet", {}, Conformance::Met},
                      ConformanceRow{"AllPassed", {P, P}, Conformance::Met},
                      ConformanceRow{"PassedAndNotApplicable", {N, P}, Conformance::Met},
                      ConformanceRow{"AllNotApplicable", {N, N}, Conformance::Met},
                      ConformanceRow{"NotCheckedLeavesItOpen", {P, U, N}, Conformance::NotDetermined},
                      ConformanceRow{"FailedIsNotMet", {P, F}, Conformance::NotMet},
                      ConformanceRow{"FailedBeatsNotChecked", {U, F, U}, Conformance::NotMet}),
    kRowName);

// The same site is judged for all three targets, so a row shows at which level its outcome
// changes.
struct SiteConformanceRow {
    const char* rowName;
    std::string siteBody;
    Conformance forA;
    Conformance forAA;
    Conformance forAAA;
};

void PrintTo(const SiteConformanceRow& row, std::ostream* os) { *os << row.rowName; }

class SiteConformance : public ::testing::TestWithParam<SiteConformanceRow> {};

// One checkpoint per level: "a" (A), "aa" (AA), "aaa" (AAA).
TEST_P(SiteConformance, PerTarget)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue, checkpoint("a", "A") + checkpoint("aa", "AA") + checkpoint("aaa", "AAA"));
    // The expected values can be worked out from the rules tested above: take the checkpoints that
    // count for the target, combine each one over the pages, then combine those results.
    const auto document = parsed("<item name=\"s\">" + GetParam().siteBody + "</item>");
    const Node& site = *document->rootElement();
    EXPECT_EQ(siteConformance(site, catalogue, ConformanceTarget::A), GetParam().forA);
    EXPECT_EQ(siteConformance(site, catalogue, ConformanceTarget::AA), GetParam().forAA);
    EXPECT_EQ(siteConformance(site, catalogue, ConformanceTarget::AAA), GetParam().forAAA);
}

constexpr Conformance Met = Conformance::Met;
constexpr Conformance NotMet = Conformance::NotMet;
// Open means that no counted checkpoint has failed but at least one still lacks a usable answer.
constexpr Conformance Open = Conformance::NotDetermined;

// In EachLevelDecidesItsTarget, A sees only the 0 and is met, AA adds an unanswered check and is
// open, and AAA adds a failure, which outweighs the open one. In AFailingSecondPageFails, "a" is 0
// and 2 and so passed, while "aa" is 0 and 1 and so failed; "aaa" is missing from both pages, but
// for AAA the failure at "aa" already decides. Without pages each checkpoint is not checked, so
// the site is open and not met by default.
INSTANTIATE_TEST_SUITE_P(
    Rules, SiteConformance,
    ::testing::Values(
        SiteConformanceRow{"WithoutPages", "", Open, Open, Open},
        SiteConformanceRow{
            "AllAnswered",
            R"(<page><check id="a">0</check><check id="aa">2</check><check id="aaa">0</check></page>)", Met,
            Met, Met},
        SiteConformanceRow{
            "EachLevelDecidesItsTarget",
            R"(<page><check id="a">0</check><check id="aa">-1</check><check id="aaa">1</check></page>)", Met,
            Open, NotMet},
        SiteConformanceRow{
            "FailedAtAFailsEveryTarget",
            R"(<page><check id="a">1</check><check id="aa">0</check><check id="aaa">0</check></page>)",
            NotMet, NotMet, NotMet},
        SiteConformanceRow{"OneOpenPageLeavesTheSiteOpen",
                           R"(<page><check id="a">0</check></page><page><check id="a">x</check></page>)",
                           Open, Open, Open},
        SiteConformanceRow{"AFailingSecondPageFails",
                           R"(<page><check id="a">0</check><check id="aa">0</check></page>)"
                           R"(<page><check id="a">2</check><check id="aa">1</check></page>)",
                           Met, NotMet, NotMet}),
    kRowName);

}  // namespace
