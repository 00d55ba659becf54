/*
 * Runs mergeSurveys() on small surveys written as XML fragments and compares the serialised result
 * and the conflict count with what the merge rules call for. The merge changes its first argument
 * in place; the base survey is optional, and without one the merge is two-way. Most rules are rows
 * of one table, parsed by survey() and run by a single test. The separate tests cover merging a
 * survey with itself, the summary's counters, the check for differing catalogue versions and the
 * wording of a conflict comment.
 */
#include "survey/SurveyMerge.h"

#include "support/PrintQString.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <string>

using quorvel::survey::conflictComment;
using quorvel::survey::mergeSurveys;
using quorvel::survey::MergeSummary;
using quorvel::survey::refuseDifferentVersions;
using quorvel::xml::Document;

namespace {

// Shared naming function for table rows. The names have to be unique within the table and consist
// of letters, digits and underscores, or googletest refuses them.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// Parses a survey around the given sites. Inputs and expected results both go through here, so the
// rows can be written on one line: indentation and line ends come from the serialiser on both
// sides of a comparison.
Document survey(const std::string& sites, const std::string& wai = "2.2")
{
    Document document;
    // The fragment is pasted in unescaped, so it has to be well-formed XML with its own entities.
    // Its bytes are taken as UTF-8, which is what lets a row contain "Grün" directly.
    document.parse(QByteArray::fromStdString(R"(<qvldocument wai=")" + wai + R"("><sites>)" + sites
                                             + "</sites></qvldocument>"));
    return document;
}

/// A page of site "Shop" at /a holding \a content.
std::string shopPage(const std::string& content)
{
    // The content is pasted in as it is. With an empty string the page has no children, the same
    // as a self-closed page element.
    return R"(<item name="Shop"><page url="/a">)" + content + "</page></item>";
}

// One merge case. Answers are compared by the values they stand for, not by their spelling: "a
// &amp; b" equals "a &#38; b", and a check without a comment attribute equals one with an empty
// comment. An answer is the number together with its comment, so two checks that both say 1 still
// conflict when one comment is "x" and the other "y".
struct MergeRow {
    const char* rowName;
    // The base decides who changed something. With 0 in the base, 1 in ours and 0 in theirs, ours
    // wins without a conflict. It also tells a deletion from an addition: page /b in the base and
    // ours but not in theirs was deleted there, so it goes, unless ours has answered a check on
    // it, in which case it stays and no conflict is counted. Without a base a missing page cannot
    // be read as deleted, so whatever either side has is kept.
    const char* base;  // nullptr: a two-way merge
    // The side that is merged into, and whose order and spelling survive. Theirs may list checks
    // 3, 2, 1, yet the result stays 1, 2, 3. An id "g1" meets "G1" from theirs, takes over its
    // number 2 and is still written "g1". Check ids match without regard to case, also beyond
    // ASCII, as with &#196; and &#228;. Site names match exactly, so "Shop" and "shop" end up as
    // two sites.
    const char* ours;
    // Pages and sites found only here are added after those of ours. Where an address or name
    // occurs twice, the first pairs with the first and the second with the second: a second /a in
    // theirs becomes a second page and is not folded into the first. Check ids work differently,
    // as only the first of an id counts. If theirs has id 1 with 2 and again with 1, ours takes
    // the 2, and a later duplicate in ours stays untouched.
    const char* theirs;
    // What ours has to be afterwards. A conflicting answer gets -1 and a comment that quotes both
    // sides, with 0 shown as passed, 1 as failed and 2 as not applicable. For example, 2 against 0
    // gives "ours: not applicable" and "theirs: passed". Conflicting screenshots leave an empty
    // screenshot element and a note in the page's comment, creating that comment if needed.
    // Conflicting page comments are replaced by one text that holds both.
    const char* merged;
    // Counts single answers and texts, not pages. Two pages that differ in check 1, the second of
    // them also in check 2, give 3.
    int conflicts;
};

// Sites of the four surveys as the content of `sites`; every row is also
// merged with the sides swapped where the rule is symmetric (see below).
const MergeRow kMergeRows[] = {
    // Answers, three-way.
    {"sameOnBothSides", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)", 0},
    {"theirsAnswered", R"(<item name="Shop"><page url="/a"/></item>)", R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="c">2</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="c">2</check></page></item>)", 0},
    {"onlyOursChanged", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="why">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="why">1</check></page></item>)", 0},
    {"onlyTheirsChanged", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="why">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="why">1</check></page></item>)", 0},
    {"bothChangedAlike", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="x">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="x">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="x">1</check></page></item>)", 0},
    {"bothChangedDifferently", R"(<item name="Shop"><page url="/a"><check id="1" comment="">-1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="low contrast">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="fine">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="[merge conflict] ours: failed, comment &quot;low )"
     R"(contrast&quot;; theirs: passed, comment &quot;fine&quot;">-1</check></page></item>)",
     1},
    {"theirsDeletedWhatOursKept", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)", R"(<item name="Shop"><page url="/a"/></item>)", 0},
    {"theirsDeletedWhatOursChanged", R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">1</check></page></item>)", 0},
    {"idsMatchInAnyLetterCase", R"(<item name="Shop"><page url="/a"><check id="g1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="g1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="G1" comment="">2</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="g1" comment="">2</check></page></item>)", 0},
    {"idsMatchInAnyLetterCaseBeyondAscii",
     R"(<item name="Shop"><page url="/a"><check id="&#196;b" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="&#196;b" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="&#228;B" comment="">2</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="&#196;b" comment="">2</check></page></item>)", 0},
    {"answersInAnotherOrderOnEachSide",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check><check id="2" comment="">0</check>)"
     R"(<check id="3" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">1</check><check id="2" comment="">0</check>)"
     R"(<check id="3" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="3" comment="t">2</check><check id="2" comment="">0</check>)"
     R"(<check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">1</check><check id="2" comment="">0</check>)"
     R"(<check id="3" comment="t">2</check></page></item>)",
     0},
    {"onlyTheFirstAnswerOfAnIdCounts",
     R"(<item name="Shop"><page url="/a"><check id="2" comment="">0</check><check id="1" comment="">0</check>)"
     R"(</page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="2" comment="">0</check><check id="1" comment="">0</check>)"
     R"(<check id="1" comment="later">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check><check id="1" comment="">1</check>)"
     R"(<check id="2" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="2" comment="">0</check><check id="1" comment="">2</check>)"
     R"(<check id="1" comment="later">1</check></page></item>)",
     0},
    // Pages and sites, three-way.
    {"theirsAddedAPage", R"(<item name="Shop"><page url="/a"/></item>)", R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"><check id="1" comment="">0</check></page></item>)", 0},
    {"theirsDeletedAPageOursKept", R"(<item name="Shop"><page url="/a"/><page url="/b"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"/></item>)", R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)", 0},
    {"theirsDeletedAPageOursAnswered", R"(<item name="Shop"><page url="/a"/><page url="/b"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"><check id="1" comment="">0</check></page></item>)", 0},
    {"theirsDeletedAPageHoldingAPage", R"(<item name="Shop"><page url="/a"><page url="/a/b"/></page></item>)",
     R"(<item name="Shop"><page url="/a"><page url="/a/b"/></page></item>)", R"(<item name="Shop"/>)",
     R"(<item name="Shop"/>)", 0},
    {"oursDeletedASiteTheirsKept", R"(<item name="Shop"/><item name="Blog"/>)", R"(<item name="Shop"/>)",
     R"(<item name="Shop"/><item name="Blog"/>)", R"(<item name="Shop"/>)", 0},
    {"oursDeletedASiteTheirsChanged", R"(<item name="Shop"/><item name="Blog"/>)", R"(<item name="Shop"/>)",
     R"(<item name="Shop"/><item name="Blog"><page url="/p"/></item>)",
     R"(<item name="Shop"/><item name="Blog"><page url="/p"/></item>)", 0},
    {"bothAddedSites", "", R"(<item name="Shop"/>)", R"(<item name="Blog"/>)",
     R"(<item name="Shop"/><item name="Blog"/>)", 0},
    {"siteNamesMatchExactly", "", R"(<item name="Shop"/>)", R"(<item name="shop"/>)",
     R"(<item name="Shop"/><item name="shop"/>)", 0},
    // A page's texts, three-way.
    {"theirsWroteThePageComment", R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><comment>menu fixed</comment></page></item>)",
     R"(<item name="Shop"><page url="/a"><comment>menu fixed</comment></page></item>)", 0},
    {"bothNamedOtherScreenshots", R"(<item name="Shop"><page url="/a"><screenshot>a.png</screenshot></page></item>)",
     R"(<item name="Shop"><page url="/a"><screenshot>mine.png</screenshot></page></item>)",
     R"(<item name="Shop"><page url="/a"><screenshot>yours.png</screenshot></page></item>)",
     R"(<item name="Shop"><page url="/a"><screenshot/><comment>[merge conflict] screenshot ours: "mine.png"; )"
     R"(theirs: "yours.png"</comment></page></item>)",
     1},
    {"bothWroteOtherPageComments", R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><comment>one</comment></page></item>)",
     R"(<item name="Shop"><page url="/a"><comment>two</comment></page></item>)",
     R"(<item name="Shop"><page url="/a"><comment>[merge conflict] comment ours: "one"; theirs: "two"</comment>)"
     R"(</page></item>)",
     1},
    // Two-way: whatever one side has is taken; nothing is deleted.
    {"twoWayOnlyTheirsAnswered", nullptr, R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page></item>)", 0},
    {"twoWayOnlyOursHas", nullptr,
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page><page url="/b"/></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page><page url="/b"/></item>)", 0},
    {"twoWayAnsweredDifferently", nullptr,
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="[merge conflict] ours: not applicable, comment )"
     R"(&quot;&quot;; theirs: passed, comment &quot;&quot;">-1</check></page></item>)",
     1},
    // Answers compare as the texts they stand for, however the files write them.
    {"twoWaySameCommentWrittenOtherwise", nullptr, R"(<item name="Shop"><page url="/a"><check id="1" comment="a &amp; b">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="a &#38; b">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="a &amp; b">0</check></page></item>)", 0},
    {"twoWayMissingCommentReadsAsEmpty", nullptr, R"(<item name="Shop"><page url="/a"><check id="1">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1">0</check></page></item>)", 0},
    {"twoWayCommentsDifferAfterAReference", nullptr,
     R"(<item name="Shop"><page url="/a"><check id="1" comment="a &lt; b">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="a &lt; c">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="[merge conflict] ours: passed, comment &quot;a &lt; b)"
     R"(&quot;; theirs: passed, comment &quot;a &lt; c&quot;">-1</check></page></item>)",
     1},
    {"twoWayCommentOneLonger", nullptr,
     R"(<item name="Shop"><page url="/a"><check id="1" comment="Grün">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="Grün!">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="[merge conflict] ours: passed, comment &quot;Grün)"
     R"(&quot;; theirs: passed, comment &quot;Grün!&quot;">-1</check></page></item>)",
     1},
    {"twoWayConflictsAlikeOnTwoPages", nullptr,
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">2</check></page>)"
     R"(<page url="/b"><check id="1" comment="">2</check><check id="2" comment="x">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="">0</check></page>)"
     R"(<page url="/b"><check id="1" comment="">0</check><check id="2" comment="y">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"><check id="1" comment="[merge conflict] ours: not applicable, comment )"
     R"(&quot;&quot;; theirs: passed, comment &quot;&quot;">-1</check></page><page url="/b">)"
     R"(<check id="1" comment="[merge conflict] ours: not applicable, comment &quot;&quot;; theirs: passed, )"
     R"(comment &quot;&quot;">-1</check><check id="2" comment="[merge conflict] ours: failed, comment &quot;x)"
     R"(&quot;; theirs: failed, comment &quot;y&quot;">-1</check></page></item>)",
     3},
    {"twoWayTheOtherEvaluatorSPages", nullptr, R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/b"/></item><item name="Blog"><page url="/"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/b"/></item><item name="Blog"><page url="/"/></item>)", 0},
    // An address or name twice: the first pairs with the first, the second with the second.
    {"twoWaySecondPageOfAnAddress", nullptr, R"(<item name="Shop"><page url="/a"/></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">1</check></page></item>)", 0},
    {"twoWaySecondPagesAnswered", nullptr,
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="2" comment="">1</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">0</check>)"
     R"(<check id="2" comment="">1</check></page></item>)",
     0},
    {"twoWaySecondSiteOfAName", nullptr, R"(<item name="Shop"/>)",
     R"(<item name="Shop"/><item name="Shop"><page url="/b"/></item>)",
     R"(<item name="Shop"/><item name="Shop"><page url="/b"/></item>)", 0},
    {"theirsDeletedTheSecondPageOfAnAddress",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/><page url="/a"><check id="1" comment="">0</check></page></item>)",
     R"(<item name="Shop"><page url="/a"/></item>)", R"(<item name="Shop"><page url="/a"/></item>)", 0},
};

class MergeTable : public ::testing::TestWithParam<MergeRow> {};

// Compares both the tree and the count, because a merge can write the right text and still report
// the wrong number. A new rule needs only a new row, as long as it can be shown with one page of
// text per side.
TEST_P(MergeTable, MergesAsTheRulesSay)
{
    const MergeRow& row = GetParam();
    // Not const, unlike the other two: this document receives the result, so it cannot be reused
    // as an input after the call.
    Document ours = survey(row.ours);
    const Document theirs = survey(row.theirs);
    // Parsed even for a two-way row, so that there is an object to take the address of. Such a row
    // passes nullptr and leaves this one unused. Passing the empty survey instead would be a
    // three-way merge in which both sides had added all their sites.
    const Document base = survey(row.base ? row.base : "");
    const MergeSummary summary = mergeSurveys(ours, row.base ? &base : nullptr, theirs);
    // Turned into std::string so that a mismatch is printed as readable text. The expected
    // fragment is parsed and serialised as well, which means that a row checks content and order
    // but not the layout of the source.
    EXPECT_EQ(ours.serialize().toStdString(), survey(row.merged).serialize().toStdString());
    EXPECT_EQ(summary.conflicts, row.conflicts);
}

INSTANTIATE_TEST_SUITE_P(Surveys, MergeTable, ::testing::ValuesIn(kMergeRows), kRowName);

// Merging equal surveys has to change nothing in either mode. The sample therefore holds kinds of
// content that a careless merge could drop or move: a page inside a page, an XML comment between
// sites, a screenshot and a page comment next to an answer.
TEST(SurveyMerge, SurveyMergedWithItselfIsUnchanged)
{
    const std::string sites = shopPage(R"(<screenshot>a.png</screenshot><comment>c</comment>)"
                                       R"(<check id="1" comment="x">0</check><page url="/a/b"/>)")
                              + R"(<item name="Blog"/><!-- kept -->)";
    // The two modes reach the same result in different ways: with a base neither side has changed,
    // and without one the two sides simply agree.
    for (const bool threeWay : {false, true}) {
        Document ours = survey(sites);
        // Taken before the merge, since the merge works on ours directly. Using the serialised
        // form rather than the source text keeps differences in layout out of the comparison.
        const QByteArray before = ours.serialize();
        // A separate document parsed from the same text, so ours is never read as an input through
        // another name while it is being changed. In the three-way round it serves as base and as
        // theirs at once, which is possible because both are only read.
        const Document same = survey(sites);
        const MergeSummary summary = mergeSurveys(ours, threeWay ? &same : nullptr, same);
        EXPECT_EQ(ours.serialize(), before) << (threeWay ? "three-way" : "two-way");
        // The sum stands for six separate checks: counters do not go below zero, so a total of 0
        // means that each of them is 0.
        EXPECT_EQ(summary.conflicts + summary.answersTaken + summary.pagesTaken + summary.sitesTaken
                      + summary.pagesRemoved + summary.sitesRemoved,
                  0);
    }
}

// Theirs brings two answers for the page both sides have, and one new site with two pages. Each
// counter gets a number that can be worked out from these fragments alone.
TEST(SurveyMerge, SummaryCountsWhatCameIn)
{
    Document ours = survey(shopPage(""));
    // "Old" exists only in the base, so both sides have dropped it. The merge finds nothing left
    // to remove, and the site must not come back either.
    const Document base = survey(shopPage("") + R"(<item name="Old"/>)");
    const Document theirs = survey(shopPage(R"(<check id="1" comment="">0</check><check id="2" comment="">1</check>)")
                                   + R"(<item name="Blog"><page url="/x"/><page url="/y"/></item>)");
    const MergeSummary summary = mergeSurveys(ours, &base, theirs);
    EXPECT_EQ(summary.sitesTaken, 1);
    // Pages inside a newly taken site count too: /x and /y arrive with "Blog", while the shared
    // page /a is not counted.
    EXPECT_EQ(summary.pagesTaken, 2);
    // Both come from the shared page /a, where ours had no answers, so they are taken without a
    // conflict.
    EXPECT_EQ(summary.answersTaken, 2);
    EXPECT_EQ(summary.sitesRemoved, 0);  // ours had already deleted "Old"
    EXPECT_EQ(summary.conflicts, 0);
}

// An empty result means that the two surveys may be merged; otherwise the result holds the text of
// the refusal.
TEST(SurveyMerge, DifferentCatalogueVersionsAreRefused)
{
    EXPECT_FALSE(refuseDifferentVersions(survey("", "2.2"), survey("", "2.2")));
    const std::optional<QString> refusal = refuseDifferentVersions(survey("", "2.2"), survey("", "2.1"));
    // Asserted because the next line reads the text, which must not be done on an empty optional.
    ASSERT_TRUE(refusal);
    // Looks only for the two version numbers, so the wording around them is free to change. Both
    // have to be named for the reader to see which survey differs from which.
    EXPECT_TRUE(refusal->contains(QStringLiteral("2.2")) && refusal->contains(QStringLiteral("2.1")));

    // Built by hand because survey() writes a wai attribute in every case, and this test needs a
    // root that has none.
    Document withoutVersion;
    withoutVersion.parse("<qvldocument><sites/></qvldocument>");
    EXPECT_FALSE(refuseDifferentVersions(withoutVersion, survey("", "1.0")));  // read as 1.0, as Open does
}

// Tests the wording by itself, without a merge. Each side is a number, or nullopt where there is
// no answer, together with a comment. A side without an answer still shows its comment, here as an
// empty pair of quotes.
TEST(SurveyMerge, ConflictCommentNamesBothSides)
{
    // Quotes inside a comment are kept as they are: a "b" is set between quotes without any
    // escaping. The &quot; seen in the table rows comes from writing this text into an attribute,
    // so escaping it here as well would do it twice.
    EXPECT_EQ(conflictComment({QStringLiteral("1"), QStringLiteral("a \"b\"")}, {std::nullopt, QString()}),
              QStringLiteral("[merge conflict] ours: failed, comment \"a \"b\"\"; theirs: no answer, comment \"\""));
}

}  // namespace
