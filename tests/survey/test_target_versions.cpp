/*
 * Checks the rules of conformance targets on plain values, without a session or a survey. A word
 * such as 2.1/AA is parsed into a level, an optional version and a flag for EN 301 549;
 * countsForTarget then weighs a checkpoint's priority and version text against that target, and
 * countedCheckpoints applies this to a catalogue. The tests follow the same path: words first,
 * then version texts, then single checkpoints, and last whole catalogues. Tables name their
 * targets as words, which target() turns into values, so the counting tests depend on the parser
 * as well.
 */
#include "support/PrintQString.h"
#include "survey/Conformance.h"

#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace quorvel::survey;
using quorvel::guideline::GuidelineCatalogue;

namespace quorvel::survey {
void PrintTo(const ConformanceTarget& target, std::ostream* os)
{
    *os << conformanceTargetName(target).toStdString();
}
// Prints 2.10 as major 2 and minor 10, found by GoogleTest through the type's namespace like the
// overload above.
void PrintTo(const WcagVersion& version, std::ostream* os) { *os << version.major << '.' << version.minor; }
}  // namespace quorvel::survey

namespace {

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

constexpr ConformanceTarget kWcag21AA{ConformanceLevel::AA, WcagVersion{2, 1}};
constexpr ConformanceTarget kWcag20AAA{ConformanceLevel::AAA, WcagVersion{2, 0}};

/// The target named \a word, which must be one.
ConformanceTarget target(const char16_t* word)
{
    // An unknown word is reported as a failure with its text, and the default is returned so that
    // the test can go on without reading an empty optional.
    const std::optional<ConformanceTarget> parsed = parseConformanceTarget(QStringView(word));
    EXPECT_TRUE(parsed) << QStringView(word).toString().toStdString();
    return parsed.value_or(kDefaultConformanceTarget);
}

// ---------------------------------------------------------------------------
// The words
// ---------------------------------------------------------------------------

TEST(TargetWords, EveryTargetInTheOrderOfTheChoice)
{
    QStringList words;
    for (const ConformanceTarget& known : conformanceTargets())
        words.append(conformanceTargetName(known));
    // Joining the words checks content, order and number in one comparison: three bare levels,
    // three for 2.1, three for 2.0, and EN 301 549 last.
    EXPECT_EQ(words.join(u" | "),
              u"A | AA | AAA | 2.1/A | 2.1/AA | 2.1/AAA | 2.0/A | 2.0/AA | 2.0/AAA | EN 301 549");
}

TEST(TargetWords, EachWordReadsBackAsItsTarget)
{
    // Equality includes the EN flag, so reading "EN 301 549" back as plain 2.1/AA would fail here.
    for (const ConformanceTarget& known : conformanceTargets())
        EXPECT_EQ(parseConformanceTarget(conformanceTargetName(known)), known);
}

TEST(TargetWords, EnMeansWcag21AAWithItsOwnName)
{
    const ConformanceTarget en = target(u"EN 301 549");
    EXPECT_TRUE(en.en301549);
    EXPECT_EQ(en.level, ConformanceLevel::AA);
    EXPECT_EQ(en.version, (WcagVersion{2, 1}));
    // Level and version are the same as those of 2.1/AA; the flag alone keeps the two apart, so
    // each can be written back under its own name.
    EXPECT_NE(en, kWcag21AA);
    EXPECT_EQ(target(u"2.1/AA"), kWcag21AA);
    EXPECT_EQ(target(u"2.0/AAA"), kWcag20AAA);
}

TEST(TargetWords, OnlyTheExactWordsAreTargets)
{
    // Target words are not trimmed, unlike the version texts further down: a blank before, inside
    // or after the word is enough to refuse it. 2.2/AA has the right form but is still no word,
    // because only listed targets are accepted.
    for (const char16_t* word :
         {u"2.2/AA", u"2.1/aa", u"2.1 AA", u"2.1/ AA", u" 2.1/AA", u"2.1/AAAA", u"2.3/A", u"1.0/A", u"2/A",
          u"2.1/", u"/AA", u"EN301549", u"en 301 549", u"EN 301 549 ", u"EN 301 549 V3.2.1"})
        EXPECT_EQ(parseConformanceTarget(QStringView(word)), std::nullopt)
            << QStringView(word).toString().toStdString();
}

TEST(TargetWords, Wcag22IsTheCataloguesOwnAndNotAWordOfItsOwn)
{
    EXPECT_EQ(kDefaultConformanceTarget, ConformanceTarget::AAA);
    // A bare level carries no version at all, rather than 2.2, which is why its name is just the
    // level.
    EXPECT_FALSE(ConformanceTarget::AA.version);
    EXPECT_EQ(conformanceTargetName(ConformanceTarget::AA), u"AA");
}

struct ClauseRow {
    const char* rowName;
    const char16_t* criterion;
    const char16_t* clause;
};

void PrintTo(const ClauseRow& row, std::ostream* os) { *os << row.rowName; }

class En301549Clause : public ::testing::TestWithParam<ClauseRow> {};

TEST_P(En301549Clause, IsClauseNineFollowedByTheCriterion)
{
    EXPECT_EQ(en301549Clause(QStringView(GetParam().criterion)), QStringView(GetParam().clause));
}

// The clause is "9." put before the criterion's number, so 1.4.10 becomes 9.1.4.10. Blanks around
// the number are dropped first: " 2.4.7 " gives 9.2.4.7.
INSTANTIATE_TEST_SUITE_P(Criteria, En301549Clause,
                         ::testing::Values(ClauseRow{"NonTextContent", u"1.1.1", u"9.1.1.1"},
                                           ClauseRow{"ReflowTwoDigits", u"1.4.10", u"9.1.4.10"},
                                           ClauseRow{"StatusMessages", u"4.1.3", u"9.4.1.3"},
                                           ClauseRow{"BlanksOfAHandWrittenId", u" 2.4.7 ", u"9.2.4.7"}),
                         kRowName);

// ---------------------------------------------------------------------------
// Versions of criteria
// ---------------------------------------------------------------------------

struct VersionRow {
    const char* rowName;
    const char16_t* text;
    // Empty when the text is not a version, which callers must tell apart from any real version.
    std::optional<WcagVersion> version;
};

void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.rowName; }

class WcagVersionText : public ::testing::TestWithParam<VersionRow> {};

TEST_P(WcagVersionText, ReadsMajorDotMinor)
{
    EXPECT_EQ(parseWcagVersion(QStringView(GetParam().text)), GetParam().version);
}

// Blanks, tabs and line ends around the text are dropped, but one inside it is refused. There must
// be exactly two parts, both made of digits, so "2", "2." and "2.1.1" all fail. The minor part may
// have several digits: 2.10 is minor ten, not one. Full-width digits are refused although Unicode
// classes them as decimal digits.
INSTANTIATE_TEST_SUITE_P(Texts, WcagVersionText,
                         ::testing::Values(VersionRow{"Wcag20", u"2.0", WcagVersion{2, 0}},
                                           VersionRow{"Wcag22", u"2.2", WcagVersion{2, 2}},
                                           VersionRow{"BlanksAround", u" \t2.1\r\n", WcagVersion{2, 1}},
                                           VersionRow{"TwoDigitMinor", u"2.10", WcagVersion{2, 10}},
                                           VersionRow{"Empty", u"", std::nullopt},
                                           VersionRow{"MajorOnly", u"2", std::nullopt},
                                           VersionRow{"NoMinor", u"2.", std::nullopt},
                                           VersionRow{"NoMajor", u".1", std::nullopt},
                                           VersionRow{"ThreeParts", u"2.1.1", std::nullopt},
                                           VersionRow{"Letters", u"2.x", std::nullopt},
                                           VersionRow{"Named", u"WCAG 2.1", std::nullopt},
                                           VersionRow{"BlankInside", u"2. 1", std::nullopt},
                                           VersionRow{"FullWidthDigits", u"\uFF12.\uFF11", std::nullopt}),
                         kRowName);

TEST(WcagVersionOrder, ComparesTheNumbers)
{
    // The major number decides first, then the minor, each compared as a number. Compared as text,
    // 2.10 would come before 2.2.
    EXPECT_LT((WcagVersion{2, 0}), (WcagVersion{2, 1}));
    EXPECT_LT((WcagVersion{2, 2}), (WcagVersion{2, 10}));
    EXPECT_LT((WcagVersion{2, 10}), (WcagVersion{3, 0}));
    EXPECT_EQ(wcagVersionName(WcagVersion{2, 1}), u"2.1");
}

struct VersionCountRow {
    const char* rowName;
    const char16_t* priority;
    // The version as a catalogue would give it, which may be empty or unreadable.
    const char16_t* version;
    // Must be a known word, since it goes through target().
    const char16_t* target;
    bool counts;
};

void PrintTo(const VersionCountRow& row, std::ostream* os) { *os << row.rowName; }

class CountsForVersion : public ::testing::TestWithParam<VersionCountRow> {};

TEST_P(CountsForVersion, LevelAndVersionWithinTheTarget)
{
    const VersionCountRow& row = GetParam();
    EXPECT_EQ(countsForTarget(QStringView(row.priority), QStringView(row.version), target(row.target)),
              row.counts);
}

// Level and version must both fit: an A checkpoint from 2.2 is left out of 2.1/AAA by its version,
// an AAA one from 2.0 is left out of 2.1/AA by its level. A target without a version skips the
// version test, so even 3.0 counts for AA. A checkpoint whose version is missing or unreadable
// passes that test for every target. An unknown priority does not switch it off: X from 2.2 is
// still left out of 2.0/A.
INSTANTIATE_TEST_SUITE_P(
    Rules, CountsForVersion,
    ::testing::Values(VersionCountRow{"SameVersionCounts", u"A", u"2.1", u"2.1/A", true},
                      VersionCountRow{"EarlierVersionCounts", u"AA", u"2.0", u"2.1/AA", true},
                      VersionCountRow{"LaterVersionIsLeftOut", u"A", u"2.2", u"2.1/AAA", false},
                      VersionCountRow{"Wcag21LeftOutOf20", u"AA", u"2.1", u"2.0/AA", false},
                      VersionCountRow{"LevelStillDecides", u"AAA", u"2.0", u"2.1/AA", false},
                      VersionCountRow{"CataloguesOwnVersionTakesEveryVersion", u"A", u"2.2", u"A", true},
                      VersionCountRow{"EvenALaterOne", u"AA", u"3.0", u"AA", true},
                      VersionCountRow{"WithoutVersionCountsForEvery", u"A", u"", u"2.0/A", true},
                      VersionCountRow{"UnknownVersionCountsForEvery", u"A", u"next", u"2.0/A", true},
                      VersionCountRow{"BlanksAroundAVersion", u"AA", u" 2.2 ", u"2.1/AA", false},
                      VersionCountRow{"TwoPointTenIsLater", u"A", u"2.10", u"2.1/A", false},
                      VersionCountRow{"UnknownPriorityStillByVersion", u"X", u"2.2", u"2.0/A", false},
                      VersionCountRow{"EnTakesWcag21", u"AA", u"2.1", u"EN 301 549", true},
                      VersionCountRow{"EnLeavesOutWcag22", u"AA", u"2.2", u"EN 301 549", false},
                      VersionCountRow{"EnLeavesOutAAA", u"AAA", u"2.0", u"EN 301 549", false}),
    kRowName);

TEST(CountedCheckpoints, ACatalogueWithoutVersionsCountsForEveryVersionAsForItsLevel)
{
    GuidelineCatalogue catalogue;
    // The fourth checkpoint has no priority, so the comparison also covers one whose level is
    // unknown.
    quorvel::testing::loadCatalogueXml(catalogue, R"(<wai version="2.2">
<checkpoint id="1" priority="A"/><checkpoint id="2" priority="AA"/><checkpoint id="3" priority="AAA"/>
<checkpoint id="4"/></wai>)");
    for (const ConformanceTarget& known : conformanceTargets()) {
        // The same level without version or EN flag. As no checkpoint here has a version, the
        // version test can drop none, and EN 301 549 must count the same ones as plain AA.
        const ConformanceTarget sameLevel{known.level, std::nullopt, false};
        EXPECT_EQ(countedCheckpoints(catalogue, known), countedCheckpoints(catalogue, sameLevel))
            << conformanceTargetName(known).toStdString();
    }
}

// ---------------------------------------------------------------------------
// The bundled catalogue, which lacks 4.1.1
// ---------------------------------------------------------------------------

struct BundledRow {
    const char* rowName;
    const char16_t* target;
    int counted;
};

void PrintTo(const BundledRow& row, std::ostream* os) { *os << row.rowName; }

// Loads the catalogue once for all rows; they only count in it, so sharing it does not tie one row
// to another.
class BundledCatalogueCounts : public ::testing::TestWithParam<BundledRow> {
protected:
    static void SetUpTestSuite()
    {
        catalogue = new GuidelineCatalogue;
        // The macro must expand to a string literal, because QStringLiteral accepts nothing else.
        catalogue->LoadGuidelineFile(QStringLiteral(QUORVEL_BUNDLED_CATALOGUE));
    }
    static void TearDownTestSuite()
    {
        delete catalogue;
        // Leaves no dangling pointer behind; a repeated run of the suite sets it anew in
        // SetUpTestSuite.
        catalogue = nullptr;
    }

    // A pointer, so that the catalogue is made when the suite starts and not during static
    // initialisation.
    static GuidelineCatalogue* catalogue;
};

GuidelineCatalogue* BundledCatalogueCounts::catalogue = nullptr;

TEST_P(BundledCatalogueCounts, TheCriteriaOfTheTarget)
{
    // The cast matches the unsigned type of size() and avoids comparing signed with unsigned.
    EXPECT_EQ(countedCheckpoints(*catalogue, target(GetParam().target)).size(),
              std::size_t(GetParam().counted));
}

// Each count includes the lower levels and the earlier versions: the 49 of 2.1/AA are the 29 of
// 2.1/A and 20 more at AA, and 12 more than the 37 of 2.0/AA. EN 301 549 also gives 49, having the
// same level and version. Adding or removing a checkpoint in the bundled catalogue changes every
// count whose target takes it in.
INSTANTIATE_TEST_SUITE_P(
    Targets, BundledCatalogueCounts,
    ::testing::Values(BundledRow{"Wcag20A", u"2.0/A", 24}, BundledRow{"Wcag20AA", u"2.0/AA", 37},
                      BundledRow{"Wcag20AAA", u"2.0/AAA", 60}, BundledRow{"Wcag21A", u"2.1/A", 29},
                      BundledRow{"Wcag21AA", u"2.1/AA", 49}, BundledRow{"Wcag21AAA", u"2.1/AAA", 77},
                      BundledRow{"Wcag22A", u"A", 31}, BundledRow{"Wcag22AA", u"AA", 55},
                      BundledRow{"Wcag22AAA", u"AAA", 86}, BundledRow{"En301549", u"EN 301 549", 49}),
    kRowName);

}  // namespace
