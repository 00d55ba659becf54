/*
 * Checks carrying a survey over to the version of the loaded catalogue. For accepted surveys the
 * tests compare the summary and the whole serialized document, where only the root's version may
 * change, and then confirm that checkOpenedSurvey accepts the result. The same surveys are also
 * opened without being carried over, to show that the ordinary refusal still stands. Documents
 * that are no survey must be refused and left unchanged. The last suite covers listedIds, which
 * shortens a list of ids for display.
 */
#include "survey/SurveyCarryOver.h"

#include "guideline/GuidelineCatalogue.h"
#include "support/ExampleSurvey.h"
#include "support/PrintQString.h"
#include "support/TestCatalogues.h"
#include "survey/OpenChecks.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using quorvel::guideline::GuidelineCatalogue;
using quorvel::survey::CarryOverResult;
using quorvel::survey::carryOverSurvey;
using quorvel::survey::checkOpenedSurvey;
using quorvel::survey::listedIds;
using quorvel::xml::Document;

namespace {

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// Version 2.1, knowing the example survey's three checkpoints and "G1".
const QByteArray kCatalogue = R"(<wai version="2.1"><cp id="1.1.1" priority="A" name="a.html">One</cp>)"
                              R"(<cp id="1.2.1" priority="A" name="b.html">Two</cp>)"
                              R"(<cp id="1.3.1" priority="AA" name="c.html">Three</cp>)"
                              R"(<cp id="G1" priority="AAA" name="d.html">Four</cp></wai>)";

/// \a text as Save writes it: byte-order mark and CR LF line ends.
QByteArray asSaved(const char* text)
{
    QByteArray bytes(text);
    // The text must have bare LF line ends; one already written with CR LF would end up with CR CR
    // LF.
    bytes.replace("\n", "\r\n");
    return "\xEF\xBB\xBF" + bytes;
}

/// Answers for criteria the catalogue knows (1.1.1, g1 in other case) and
/// for ones it does not (4.1.1 twice, X.9 in two spellings), with a comment
/// and an attribute of its own that must stay where they are.
constexpr char kUnknownChecksSurvey[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!--made by hand-->
<qvldocument wai="1.0" note="kept">
  <sites>
    <item name="Shop">
      <page url="/a">
        <check id="4.1.1" comment="parsing">1</check>
        <check id="1.1.1" comment="">0</check>
        <check id="X.9" comment="made up">2</check>
        <screenshot>a.png</screenshot>
      </page>
      <page url="/b">
        <check id="x.9" comment="">-1</check>
        <check id="4.1.1" comment="">0</check>
        <check id="g1" comment="lower case">0</check>
        <comment>second</comment>
      </page>
    </item>
  </sites>
</qvldocument>
)";

// Has no wai, which counts as version 1.0. The new attribute is expected after target, at the end
// of the root's tag.
constexpr char kWithoutVersion[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<qvldocument target="AA">
  <sites>
    <item name="Shop">
      <page url="/a">
        <check id="1.2.1" comment="">1</check>
      </page>
    </item>
  </sites>
</qvldocument>
)";

// Already has the catalogue's version, so carrying it over must leave each byte as it was.
constexpr char kSameVersion[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<qvldocument wai="2.1">
  <sites>
    <item name="Shop">
      <page url="/a">
        <check id="1.3.1" comment="">2</check>
      </page>
    </item>
  </sites>
</qvldocument>
)";

struct CarryRow {
    const char* rowName;
    const char* survey;      // in Save's layout, LF for CR LF
    const char* rootBefore;  // the root's tag in the survey ...
    const char* rootAfter;   // ... and in the survey carried over; every other byte stays
    const char* fromVersion;
    // Counts check elements, not different ids. In the survey with unknown checks, 1.1.1 and g1
    // give 2 carried, while 4.1.1 twice, X.9 and x.9 give 4 unknown.
    int carried;
    int unknown;
    // Lists an id once, with letter case ignored, in the spelling and order of its first
    // appearance: four unknown checks give just "4.1.1" and "X.9".
    QStringList unknownIds;
    bool openRefuses;  // whether Open refuses the survey against the catalogue
};

void PrintTo(const CarryRow& row, std::ostream* os) { *os << row.rowName; }

// clang-format off
const CarryRow kCarryRows[] = {
    {"example_survey_of_version_2_0", quorvel::testing::kExampleSurvey, R"(<qvldocument wai="2.0">)",
     R"(<qvldocument wai="2.1">)", "2.0", 3, 0, {}, true},
    {"checks_the_catalogue_does_not_know", kUnknownChecksSurvey, R"(<qvldocument wai="1.0" note="kept">)",
     R"(<qvldocument wai="2.1" note="kept">)", "1.0", 2, 4, {"4.1.1", "X.9"}, true},
    {"survey_without_version", kWithoutVersion, R"(<qvldocument target="AA">)",
     R"(<qvldocument target="AA" wai="2.1">)", "1.0", 1, 0, {}, true},
    {"survey_of_the_same_version", kSameVersion, R"(<qvldocument wai="2.1">)", R"(<qvldocument wai="2.1">)", "2.1",
     1, 0, {}, false},
};
// clang-format on

class CarryOverTest : public ::testing::TestWithParam<CarryRow> {
protected:
    // GoogleTest makes a new fixture for each test and row, so every one starts with a freshly
    // loaded catalogue.
    void SetUp() override { quorvel::testing::loadCatalogueXml(catalogue, kCatalogue); }

    GuidelineCatalogue catalogue;
};

TEST_P(CarryOverTest, KeepsEveryByteButTheVersion)
{
    const CarryRow& row = GetParam();
    const QByteArray input = asSaved(row.survey);
    Document document;
    document.parse(input);
    // Parsing and serializing alone must already reproduce the input. Otherwise a mere difference
    // in layout would show up below as if the carry-over had caused it.
    ASSERT_EQ(document.serialize(), input) << "the row's survey must be in Save's layout";

    const CarryOverResult result = carryOverSurvey(document, catalogue);

    // The summary is compared only when there is no refusal. The refusal's text is read only if
    // this assertion fails, when there is one.
    ASSERT_FALSE(result.refusal) << result.refusal->toStdString();
    EXPECT_EQ(result.summary.fromVersion, QString::fromUtf8(row.fromVersion));
    EXPECT_EQ(result.summary.toVersion, QStringLiteral("2.1"));
    EXPECT_EQ(result.summary.checksCarried, row.carried);
    EXPECT_EQ(result.summary.checksUnknown, row.unknown);
    EXPECT_EQ(result.summary.unknownIds, row.unknownIds);
    QByteArray expected = input;
    // The replace below changes every occurrence, so the tag must stand in the survey exactly once
    // for the expected bytes to be right.
    ASSERT_EQ(expected.count(row.rootBefore), 1);
    expected.replace(row.rootBefore, row.rootAfter);
    EXPECT_EQ(document.serialize(), expected);
    // The result is a survey Open accepts for the catalogue.
    EXPECT_FALSE(checkOpenedSurvey(document, catalogue.version()));
}

// Uses a newly parsed document without carryOverSurvey, so it shows what opening the survey does
// by itself. For the survey without a version the message names V1.0, the same value as the
// summary's fromVersion.
TEST_P(CarryOverTest, OpenKeepsRefusingTheSurvey)
{
    const CarryRow& row = GetParam();
    Document document;
    document.parse(asSaved(row.survey));
    const std::optional<QString> refusal = checkOpenedSurvey(document, catalogue.version());
    EXPECT_EQ(refusal.has_value(), row.openRefuses);
    if (refusal) {
        EXPECT_EQ(*refusal,
                  QStringLiteral("The document was written with WAI V%1, currently WAI V2.1 is loaded.")
                      .arg(QString::fromUtf8(row.fromVersion)));
    }
}

INSTANTIATE_TEST_SUITE_P(Surveys, CarryOverTest, ::testing::ValuesIn(kCarryRows), kRowName);

struct RefusalRow {
    const char* rowName;
    const char* xml;
    const char* refusal;
};

void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.rowName; }

// Both documents also have a version other than the catalogue's 2.1, yet the message is about
// their structure, so that is judged first.
const RefusalRow kRefusalRows[] = {
    {"other_root", R"(<survey wai="2.0"><sites/></survey>)", "No valid document"},
    {"without_sites", R"(<qvldocument wai="2.0"><item name="Shop"/></qvldocument>)", "No valid document"},
};

class CarryOverRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(CarryOverRefusalTest, RefusesWhatIsNoSurveyAndChangesNothing)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, kCatalogue);
    Document document;
    document.parse(GetParam().xml);
    // Taken from the parsed document rather than from the row's text, because these short texts
    // need not be in the layout that serialize writes.
    const QByteArray before = document.serialize();

    const CarryOverResult result = carryOverSurvey(document, catalogue);

    EXPECT_EQ(result.refusal, QString::fromUtf8(GetParam().refusal));
    EXPECT_EQ(document.serialize(), before);
}

INSTANTIATE_TEST_SUITE_P(NoSurveys, CarryOverRefusalTest, ::testing::ValuesIn(kRefusalRows), kRowName);

/// "id1" ... "id<count>".
QStringList numberedIds(int count)
{
    QStringList ids;
    for (int i = 1; i <= count; ++i)
        ids.append(QStringLiteral("id%1").arg(i));
    return ids;
}

struct ListRow {
    const char* rowName;
    QStringList ids;
    QString listed;
};

void PrintTo(const ListRow& row, std::ostream* os) { *os << row.rowName; }

// With a limit of 5, seven ids show five "and 2 more". A single id is cut to 40 UTF-16 units plus
// an ellipsis. In the last row 39 letters are followed by a character of two units, so a cut at 40
// would split it; the text ends after 39 instead.
const ListRow kListRows[] = {
    {"none", {}, {}},
    {"all_shown", numberedIds(3), QStringLiteral("id1, id2, id3")},
    {"more_than_shown", numberedIds(7), QStringLiteral("id1, id2, id3, id4, id5 and 2 more")},
    {"long_id_cut",
     {QString(50, u'a'), QStringLiteral("b")},
     QString(40, u'a') + u'\u2026' + QStringLiteral(", b")},
    {"cut_keeps_a_character_whole",
     {QString(39, u'a') + QString::fromUcs4(U"\U0001F600") + u'z'},
     QString(39, u'a') + u'\u2026'},
};

class ListedIdsTest : public ::testing::TestWithParam<ListRow> {};

TEST_P(ListedIdsTest, ShowsTheFirstAndCountsTheRest)
{
    // Only the number of ids shown is passed in; the length at which a single id is cut is set by
    // listedIds itself.
    EXPECT_EQ(listedIds(GetParam().ids, 5), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListedIdsTest, ::testing::ValuesIn(kListRows), kRowName);

}  // namespace
