/*
 * Checks the checkpoint detail functions against small guideline catalogues and surveys built on
 * the spot. The helpers turn lists of lines into survey bytes and parse them; the same helpers,
 * given other page children, produce the exact bytes the recording tests expect back from
 * serialize. Table-driven tests take one row per case, and the row's name becomes part of the
 * test's name. Catalogue indexes count from 0 while ids and captions count from 1, so in the
 * numbered catalogues index 1 is cp2. Pages are pointers into a document, which therefore has to
 * outlive them.
 */
#include "editing/CheckpointDetail.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/PrintQString.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace quorvel;
using namespace quorvel::editing;

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

// Names each table row's test. The generic parameter lets one lambda serve every row type that has
// a rowName. googletest needs these names to be unique within a table and free of blanks and
// punctuation other than the underscore, so a new row has to be named accordingly.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

using Catalogue = std::unique_ptr<guideline::GuidelineCatalogue>;

/// A catalogue loaded from a file holding \a checkpoints inside its root element.
Catalogue catalogueWith(const QString& checkpoints)
{
    // The folder and the file in it are deleted when this function returns, so the catalogue has
    // to be loaded before then.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("test.dnfg"));
    QFile file(path);
    // ADD_FAILURE marks the test as failed but does not leave the function. The ASSERT macros,
    // which would, compile only in functions returning void.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    file.write(("<wai version=\"2.0\">" + checkpoints + "</wai>").toUtf8());
    // Closing flushes the buffered bytes to disk; the loader opens the file by its path and could
    // otherwise find it empty or cut short.
    file.close();
    auto catalogue = std::make_unique<guideline::GuidelineCatalogue>();
    catalogue->LoadGuidelineFile(path);
    return catalogue;
}

/// Checkpoints cp1..cpN with priority A, link cpK.html and description "Checkpoint K".
Catalogue numberedCatalogue(int count)
{
    // QString::arg replaces every occurrence of the same placeholder, so one call fills the id,
    // the link and the description: 2 gives id "cp2", link "cp2.html" and "Checkpoint 2". It
    // returns a new string, which leaves the pattern intact for the next round.
    const QString checkpoint =
        QStringLiteral(R"(<checkpoint id="cp%1" priority="A" name="cp%1.html">Checkpoint %1</checkpoint>)");
    QString checkpoints;
    for (int number = 1; number <= count; ++number)
        checkpoints += checkpoint.arg(number);
    return catalogueWith(checkpoints);
}

/// The readable layout of \a lines: byte-order mark, each line ending in CR LF.
QByteArray layout(const std::vector<std::string>& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const std::string& line : lines)
        bytes += QByteArray::fromStdString(line) + "\r\n";
    return bytes;
}

/// The lines of a survey with one site "Home" holding one page whose children
/// are \a pageLines (already indented by eight blanks).
std::vector<std::string> surveyLines(const std::vector<std::string>& pageLines)
{
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="UTF-8"?>)", R"(<qvldocument wai="2.0">)",
                                   "  <sites>", R"(    <item name="Home">)"};
    // Without children the page is one self-closing tag. An opening and a closing tag on separate
    // lines would put a line break and blanks inside the page, and the tests that start from an
    // empty page would start from one with text.
    if (pageLines.empty()) {
        lines.emplace_back(R"(      <page url="/index.html"/>)");
    } else {
        lines.emplace_back(R"(      <page url="/index.html">)");
        lines.insert(lines.end(), pageLines.begin(), pageLines.end());
        lines.emplace_back("      </page>");
    }
    lines.insert(lines.end(), {"    </item>", "  </sites>", "</qvldocument>"});
    return lines;
}

xml::Document parsed(const QByteArray& bytes)
{
    xml::Document document;
    document.parse(bytes);
    return document;
}

xml::Document surveyWithPage(const std::vector<std::string>& pageLines)
{
    return parsed(layout(surveyLines(pageLines)));
}

// Collects the pages in document order, at any depth. The document needs a root element, and the
// pointers stay usable only as long as the document lives. They are not const even when the
// document is, which is how a test can change a page of a const document.
std::vector<xml::Node*> pagesOf(const xml::Document& document)
{
    std::vector<xml::Node*> pages;
    survey::findDescendants(*document.rootElement(), u"page", pages);
    return pages;
}

// Needs a document with at least one page, since front() on an empty vector is undefined;
// surveyLines always writes one.
xml::Node& firstPage(const xml::Document& document) { return *pagesOf(document).front(); }

// ---------------------------------------------------------------------------
// Navigation: a button's step, then the range rule, then the caption shown.

struct NavigationRow {
    const char* rowName;
    int checkpointCount;
    // May lie outside the catalogue on purpose: -1 before anything was shown, or 70 left over from
    // a larger catalogue.
    int currentDetail;
    std::optional<Step> step;  // none: the page is merely shown
    // -1 when the catalogue has no checkpoint, as there is no valid index to land on.
    int expectedDetail;
    const char* expectedCaption;
};

// googletest finds this overload through the row's namespace and uses it to print the parameter.
// Without it, a failure would show the raw bytes of the struct. The other row types have one for
// the same reason.
void PrintTo(const NavigationRow& row, std::ostream* out) { *out << row.rowName; }

class Navigation : public testing::TestWithParam<NavigationRow> {};

// Runs the three calls in the order they depend on each other: the step may leave the range, the
// clamp brings it back, and only then is the checkpoint shown. With 65 checkpoints, Next from 3
// gives 4, which the clamp keeps, so the caption reads 5/65 and the label starts with cp5 in bold.
TEST_P(Navigation, LandsOnTheCheckpointInRangeAndCaptionsIt)
{
    const NavigationRow& row = GetParam();
    const Catalogue catalogue = numberedCatalogue(row.checkpointCount);
    const xml::Document document = surveyWithPage({});

    int detail = row.step ? stepDetail(*row.step, row.currentDetail) : row.currentDetail;
    detail = clampDetail(detail, row.checkpointCount);
    const CheckpointDisplay display = showCheckpoint(firstPage(document), *catalogue, detail);

    EXPECT_EQ(detail, row.expectedDetail);
    EXPECT_EQ(display.caption, QString::fromUtf8(row.expectedCaption));
    // The label must describe the very checkpoint the caption counts.
    const QString expectedHeading = detail < 0 ? QString() : QStringLiteral("<b>cp%1</b>").arg(detail + 1);
    // Compares only the start of the label. The closing tag belongs to the expected heading, so
    // cp1 cannot pass for cp10. For a negative index the heading is empty and this line holds for
    // any label; the next line is what then demands an empty one.
    EXPECT_EQ(display.checkHtml.left(expectedHeading.size()), expectedHeading);
    EXPECT_EQ(display.checkHtml.isEmpty(), detail < 0);
}

// Rows without a step exercise the clamp alone: -1 rises to 0 and 70 falls to 64, while an empty
// catalogue turns any number into -1 with caption 0/0. For Last, stepDetail gives the largest int,
// and the clamp to the catalogue's size makes that 64 of 65.
INSTANTIATE_TEST_SUITE_P(
    Rows, Navigation,
    testing::Values(
        NavigationRow{"last_of_65", 65, 3, Step::Last, 64, " CheckPoint 65/65 "},
        NavigationRow{"first_of_65_after_last", 65, 64, Step::First, 0, " CheckPoint 1/65 "},
        NavigationRow{"next_from_index_3_shows_5_of_65", 65, 3, Step::Next, 4, " CheckPoint 5/65 "},
        NavigationRow{"next_at_the_end_stays", 65, 64, Step::Next, 64, " CheckPoint 65/65 "},
        NavigationRow{"previous_at_the_start_stays", 65, 0, Step::Previous, 0, " CheckPoint 1/65 "},
        NavigationRow{"first_show_after_start_value", 65, -1, std::nullopt, 0, " CheckPoint 1/65 "},
        NavigationRow{"number_beyond_a_smaller_catalogue", 65, 70, std::nullopt, 64, " CheckPoint 65/65 "},
        NavigationRow{"previous_from_smallest_int", 65, kSmallest, Step::Previous, 0, " CheckPoint 1/65 "},
        NavigationRow{"one_checkpoint_shown", 1, -1, std::nullopt, 0, " CheckPoint 1/1 "},
        NavigationRow{"one_checkpoint_last", 1, 0, Step::Last, 0, " CheckPoint 1/1 "},
        NavigationRow{"one_checkpoint_next", 1, 0, Step::Next, 0, " CheckPoint 1/1 "},
        NavigationRow{"no_checkpoints_shown", 0, -1, std::nullopt, -1, " CheckPoint 0/0 "},
        NavigationRow{"no_checkpoints_first", 0, -1, Step::First, -1, " CheckPoint 0/0 "},
        NavigationRow{"no_checkpoints_last", 0, -1, Step::Last, -1, " CheckPoint 0/0 "},
        NavigationRow{"no_checkpoints_after_a_larger_catalogue", 0, 40, std::nullopt, -1,
                      " CheckPoint 0/0 "}),
    kRowName);

struct SaturationRow {
    const char* rowName;
    Step step;
    int currentDetail;
    int expected;
};

void PrintTo(const SaturationRow& row, std::ostream* out) { *out << row.rowName; }

class StepAtIntLimits : public testing::TestWithParam<SaturationRow> {};

// stepDetail is not told how many checkpoints there are, so only the limits of int can stop it.
// Adding 1 to the largest int or taking 1 from the smallest would be undefined behaviour; both
// have to stay where they are. Last ignores the current index and returns the largest int.
TEST_P(StepAtIntLimits, StopsInsteadOfOverflowing)
{
    EXPECT_EQ(stepDetail(GetParam().step, GetParam().currentDetail), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, StepAtIntLimits,
                         testing::Values(SaturationRow{"next_at_largest", Step::Next, kLargest, kLargest},
                                         SaturationRow{"previous_at_smallest", Step::Previous, kSmallest,
                                                       kSmallest},
                                         SaturationRow{"last_is_largest", Step::Last, 7, kLargest}),
                         kRowName);

// One index is carried over two pages of one survey and a page of another. Each of the three holds
// a different answer (0, 1, 2) and comment for cp5, so a value read from the wrong page cannot go
// unnoticed.
TEST(CheckpointNumber, IsKeptAcrossPagesAndSurveys)
{
    const Catalogue catalogue = numberedCatalogue(65);
    const xml::Document first = surveyWithPage({R"(        <check id="cp5" comment="on A">0</check>)"});
    xml::Document second = parsed(layout(surveyLines({})));
    // Adds the second page beside the first, under the same site, so both belong to one survey.
    xml::Node& pageB = *survey::addChild(*firstPage(first).parent(), QStringLiteral("page"));
    survey::writeChildText(pageB, QStringLiteral("screenshot"), QStringLiteral("b.png"));
    // Index 3 is cp4, a neighbour with its own answer and comment. Reading one checkpoint too
    // early on this page would give 2 and "cp4 on B" instead of 1 and "on B".
    recordVerdict(pageB, *catalogue, 3, 2, QStringLiteral("cp4 on B"));
    recordVerdict(pageB, *catalogue, 4, 1, QStringLiteral("on B"));
    recordVerdict(firstPage(second), *catalogue, 4, 2, QStringLiteral("other survey"));

    // Every show brings the one window-wide number into range first.
    int detail = 4;
    // Captures the index by reference, so a clamped value would carry over to the next page shown.
    // Here 4 lies within 0..64 and stays 4 for all three.
    const auto show = [&](const xml::Node& page) {
        detail = clampDetail(detail, catalogue->CheckpointCount());
        return showCheckpoint(page, *catalogue, detail);
    };
    const CheckpointDisplay onA = show(firstPage(first));
    const CheckpointDisplay onB = show(pageB);
    const CheckpointDisplay onOther = show(firstPage(second));

    EXPECT_EQ(std::make_pair(onA.verdict, onA.checkpointComment), std::make_pair(0, QStringLiteral("on A")));
    EXPECT_EQ(std::make_pair(onB.verdict, onB.checkpointComment), std::make_pair(1, QStringLiteral("on B")));
    EXPECT_EQ(std::make_pair(onOther.verdict, onOther.checkpointComment),
              std::make_pair(2, QStringLiteral("other survey")));
    EXPECT_EQ(onB.caption, QStringLiteral(" CheckPoint 5/65 "));
    EXPECT_EQ(onB.screenshot, QStringLiteral("b.png"));
}

// ---------------------------------------------------------------------------
// Indexes with no checkpoint: nothing is read, nothing is written.

struct OutsideRow {
    const char* rowName;
    int checkpointCount;
    // Handed over without clampDetail, unlike in the navigation tests, so that the functions
    // themselves meet an index with no checkpoint.
    int detail;
};

void PrintTo(const OutsideRow& row, std::ostream* out) { *out << row.rowName; }

class OutsideTheCatalogue : public testing::TestWithParam<OutsideRow> {};

TEST_P(OutsideTheCatalogue, ShowsOnlyThePageFieldsAndRecordsNothing)
{
    const Catalogue catalogue = numberedCatalogue(GetParam().checkpointCount);
    // A check with an empty id is what an index without checkpoint would find.
    xml::Document document =
        surveyWithPage({R"(        <check id="" comment="hidden">1</check>)",
                        "        <screenshot>s.png</screenshot>", "        <comment>page note</comment>"});
    // Taken from the parsed tree rather than from the input lines, so the comparison at the end
    // sees only what the two calls changed.
    const QByteArray before = document.serialize();

    const CheckpointDisplay display = showCheckpoint(firstPage(document), *catalogue, GetParam().detail);
    recordVerdict(firstPage(document), *catalogue, GetParam().detail, 0, QStringLiteral("typed"));

    // Starts from a default display and fills in the page's own fields, so every other field has
    // to keep its default value. The caption is copied from the result, which leaves it out of
    // this comparison.
    CheckpointDisplay expected;
    expected.caption = display.caption;
    expected.screenshot = QStringLiteral("s.png");
    expected.pageComment = QStringLiteral("page note");
    EXPECT_EQ(display, expected);
    EXPECT_EQ(document.serialize(), before);
}

// With three checkpoints the valid indexes are 0..2; the rows take the nearest index on either
// side, -1 and 3, and the empty catalogue.
INSTANTIATE_TEST_SUITE_P(Rows, OutsideTheCatalogue,
                         testing::Values(OutsideRow{"no_checkpoints", 0, -1},
                                         OutsideRow{"before_the_first_of_three", 3, -1},
                                         OutsideRow{"past_the_last_of_three", 3, 3}),
                         kRowName);

// ---------------------------------------------------------------------------
// Showing a stored verdict.

struct VerdictRow {
    const char* rowName;
    std::vector<std::string> pageLines;
    // The answer position, 0..2, or -1 when no answer is selected.
    int verdict;
    const char* comment;
};

void PrintTo(const VerdictRow& row, std::ostream* out) { *out << row.rowName; }

class StoredVerdict : public testing::TestWithParam<VerdictRow> {};

// Shows index 1, so the check looked for is the one for cp2.
TEST_P(StoredVerdict, SelectsTheClampedAnswerAndItsComment)
{
    const Catalogue catalogue = numberedCatalogue(3);
    const xml::Document document = surveyWithPage(GetParam().pageLines);

    const CheckpointDisplay display = showCheckpoint(firstPage(document), *catalogue, 1);

    EXPECT_EQ(display.verdict, GetParam().verdict);
    EXPECT_EQ(display.checkpointComment, QString::fromUtf8(GetParam().comment));
}

// The expected answers are those of shownAnswer: 7 is cut to 2, and -3 becomes -1 but keeps its
// comment because it is still a number. "abc" and an empty text are no numbers, so the stored
// comment stays hidden too. In the row without a check for cp2, the comment of cp1 must not appear
// in its place.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredVerdict,
    testing::Values(
        VerdictRow{"yes", {R"(        <check id="cp2" comment="c">0</check>)"}, 0, "c"},
        VerdictRow{
            "above_2_shows_not_applicable", {R"(        <check id="cp2" comment="c">7</check>)"}, 2, "c"},
        VerdictRow{"below_0_shows_none_but_the_comment",
                   {R"(        <check id="cp2" comment="c">-3</check>)"},
                   -1,
                   "c"},
        VerdictRow{
            "letters_show_nothing", {R"(        <check id="cp2" comment="stored">abc</check>)"}, -1, ""},
        VerdictRow{
            "empty_text_shows_nothing", {R"(        <check id="cp2" comment="stored"></check>)"}, -1, ""},
        VerdictRow{
            "leading_blank_still_a_number", {R"(        <check id="cp2" comment="c"> 1</check>)"}, 1, "c"},
        VerdictRow{"without_comment_attribute", {R"(        <check id="cp2">1</check>)"}, 1, ""},
        VerdictRow{"missing_check", {R"(        <check id="cp1" comment="other">0</check>)"}, -1, ""},
        VerdictRow{"id_in_other_letter_case", {R"(        <check id="CP2" comment="c">2</check>)"}, 2, "c"},
        VerdictRow{
            "nested_check_found",
            {"        <group>", R"(          <check id="cp2" comment="deep">1</check>)", "        </group>"},
            1,
            "deep"}),
    kRowName);

// The first page mixes the cases in which a reader might be tempted to write: text that is no
// number, a number above 2, a nested check, and no check at all for cp1 and cp5. Showing them must
// neither tidy the stored text nor add missing elements.
TEST(ShowCheckpoint, ReadsOnlyWhileSteppingThroughEveryCheckpoint)
{
    const Catalogue catalogue = numberedCatalogue(5);
    xml::Document document = surveyWithPage(
        {R"(        <check id="cp2" comment="c">abc</check>)", R"(        <check id="cp3">9</check>)",
         "        <group>", R"(          <check id="cp4" comment="deep">1</check>)", "        </group>"});
    // A second page without screenshot, comment or any check.
    survey::addChild(*firstPage(document).parent(), QStringLiteral("page"));
    // Taken after the second page was added, so that this change does not count as a difference.
    const QByteArray before = document.serialize();

    for (xml::Node* page : pagesOf(document))
        for (int detail = 0; detail < catalogue->CheckpointCount(); ++detail)
            showCheckpoint(*page, *catalogue, detail);

    EXPECT_EQ(document.serialize(), before);
}

// The file holds the description's tags as entities, and reading it turns them back into real
// tags, which the label takes over as they are. Since the decoded description starts with a tag,
// no blank follows the first line break; since it ends in a word, one blank precedes the link's
// line breaks.
TEST(ShowCheckpoint, BuildsTheLabelFromTheCataloguesDecodedValues)
{
    const Catalogue catalogue =
        catalogueWith(QStringLiteral(R"(<checkpoint id="1.1.1" priority="A" )"
                                     R"(name="non-text.html">&lt;i&gt;Text&lt;/i&gt; )"
                                     R"(for images</checkpoint>)"));
    const xml::Document document = surveyWithPage({});

    EXPECT_EQ(showCheckpoint(firstPage(document), *catalogue, 0).checkHtml,
              QStringLiteral(R"(<b>1.1.1</b> (priority A):<br><i>Text</i> for images )"
                             R"(<br/><br/><a href="non-text.html">More infos on the WAI Webpage...</a>)"));
}

// ---------------------------------------------------------------------------
// Recording verdicts and checkpoint comments: exact bytes of the survey.

struct RecordRow {
    const char* rowName;
    std::vector<std::string> pageBefore;
    std::vector<std::pair<int, const char*>> edits;  // (answer, comment field text) per handler run
    std::vector<std::string> pageAfter;
};

void PrintTo(const RecordRow& row, std::ostream* out) { *out << row.rowName; }

class RecordVerdict : public testing::TestWithParam<RecordRow> {};

// Comparing the whole file also covers what must not change: sibling elements, the order of
// attributes, indentation and line ends.
TEST_P(RecordVerdict, WritesTheCheckThatIsShown)
{
    const Catalogue catalogue = numberedCatalogue(3);
    xml::Document document = surveyWithPage(GetParam().pageBefore);

    // The edits run one after the other on the same document, so each finds what the one before it
    // left, as successive keystrokes would. Index 1 is cp2.
    for (const auto& [answer, comment] : GetParam().edits)
        recordVerdict(firstPage(document), *catalogue, 1, answer, QString::fromUtf8(comment));

    EXPECT_EQ(document.serialize().toStdString(), layout(surveyLines(GetParam().pageAfter)).toStdString());
}

// Carries the eight blanks surveyLines expects of a page's child. The file name is also what
// screenshotFileName leaves of the path used in the new-survey test.
const std::string kScreenshotLine = "        <screenshot>home.png</screenshot>";

// In the keystroke row the first edit creates the check with -1, and the next two rewrite that
// same element, so one check remains with "ab" and 0. An empty comment is stored as an empty
// attribute, not left out. A check found under "CP2" keeps that spelling of its id, and one
// rewritten in place keeps its position before its siblings.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordVerdict,
    testing::Values(
        RecordRow{"answer_adds_check_as_last_child",
                  {kScreenshotLine},
                  {{1, ""}},
                  {kScreenshotLine, R"(        <check id="cp2" comment="">1</check>)"}},
        RecordRow{"same_answer_again_gives_same_bytes",
                  {kScreenshotLine},
                  {{1, ""}, {1, ""}},
                  {kScreenshotLine, R"(        <check id="cp2" comment="">1</check>)"}},
        RecordRow{"comment_typed_without_answer",
                  {kScreenshotLine},
                  {{-1, "a"}},
                  {kScreenshotLine, R"(        <check id="cp2" comment="a">-1</check>)"}},
        RecordRow{"keystrokes_then_answer_rewrite_one_check",
                  {},
                  {{-1, "a"}, {-1, "ab"}, {0, "ab"}},
                  {R"(        <check id="cp2" comment="ab">0</check>)"}},
        RecordRow{"bad_stored_text_rewritten_in_place",
                  {R"(        <check id="cp2" comment="old">abc</check>)", "        <comment>note</comment>"},
                  {{2, "new"}},
                  {R"(        <check id="cp2" comment="new">2</check>)", "        <comment>note</comment>"}},
        RecordRow{"id_in_other_letter_case_reused",
                  {R"(        <check id="CP2" comment="">0</check>)"},
                  {{1, "x"}},
                  {R"(        <check id="CP2" comment="x">1</check>)"}},
        RecordRow{"comment_attribute_added_after_id",
                  {R"(        <check id="cp2">0</check>)"},
                  {{0, "z"}},
                  {R"(        <check id="cp2" comment="z">0</check>)"}},
        // The check the panel shows and the reports count is the one written,
        // nested or not: a new direct child would leave the old answer shown.
        RecordRow{"nested_check_written_where_it_is_read",
                  {"        <group>", R"(          <check id="cp2" comment="deep">0</check>)", "        </group>"},
                  {{1, "top"}},
                  {"        <group>", R"(          <check id="cp2" comment="top">1</check>)", "        </group>"}},
        RecordRow{"first_of_two_checks_written",
                  {R"(        <check id="cp2" comment="a">0</check>)", R"(        <check id="cp2" comment="b">2</check>)"},
                  {{1, "c"}},
                  {R"(        <check id="cp2" comment="c">1</check>)", R"(        <check id="cp2" comment="b">2</check>)"}}),
    kRowName);

// Builds with tree operations what the other tests parse from text, and expects the same bytes.
// New elements are appended last, so the order of the calls is the order in the file: the
// screenshot has to be recorded before the verdict. The null comment is stored as an empty
// attribute.
TEST(RecordVerdict, IntoANewSurveyGivesTheExactFile)
{
    const Catalogue catalogue = numberedCatalogue(3);
    auto created = survey::SurveyDocument::createForCatalogue(QStringLiteral("2.0"));
    xml::Node& sites = *survey::findChild(*created->rootElement(), u"sites");
    xml::Node& site = *survey::addChild(sites, QStringLiteral("item"));
    survey::writeAttribute(site, QStringLiteral("name"), QStringLiteral("Home"));
    xml::Node& page = *survey::addChild(site, QStringLiteral("page"));
    survey::writeAttribute(page, QStringLiteral("url"), QStringLiteral("/index.html"));
    recordScreenshot(page, screenshotFileName(QStringLiteral(R"(D:\shots\home.png)")));

    recordVerdict(page, *catalogue, 1, 1, QString());

    const std::vector<std::string> pageAfter{kScreenshotLine,
                                             R"(        <check id="cp2" comment="">1</check>)"};
    EXPECT_EQ(created->document().serialize().toStdString(), layout(surveyLines(pageAfter)).toStdString());
}

// ---------------------------------------------------------------------------
// Page fields.

TEST(PageFields, KeepOneElementEachAndAnEmptiedCommentStays)
{
    xml::Document document = surveyWithPage({});
    xml::Node& page = firstPage(document);

    recordPageComment(page, QStringLiteral("first"));
    recordScreenshot(page, QStringLiteral("a.png"));
    recordPageComment(page, QString());
    recordScreenshot(page, QStringLiteral("b.png"));

    const std::vector<std::string> pageAfter{"        <comment/>", "        <screenshot>b.png</screenshot>"};
    EXPECT_EQ(document.serialize().toStdString(), layout(surveyLines(pageAfter)).toStdString());
}

struct ScreenshotRow {
    const char* rowName;
    const char* typed;
    const char* stored;
};

void PrintTo(const ScreenshotRow& row, std::ostream* out) { *out << row.rowName; }

class ScreenshotFileName : public testing::TestWithParam<ScreenshotRow> {};

// The cut falls after whichever of the two separators comes last. In a\b:c.png that is the colon,
// leaving "c.png"; in C:dir\x.png it is the backslash, leaving "x.png". A separator at the very
// end leaves nothing, and a forward slash is an ordinary character.
TEST_P(ScreenshotFileName, KeepsWhatFollowsTheLastBackslashOrColon)
{
    EXPECT_EQ(screenshotFileName(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenshotFileName,
    testing::Values(ScreenshotRow{"drive_and_folder", R"(D:\shots\home.png)", "home.png"},
                    ScreenshotRow{"drive_letter_alone", "C:", ""},
                    ScreenshotRow{"slash_is_no_separator", "a/b.png", "a/b.png"},
                    ScreenshotRow{"trailing_backslash", R"(x\)", ""},
                    ScreenshotRow{"network_share", R"(\\server\share\p.png)", "p.png"},
                    ScreenshotRow{"bare_name", "home.png", "home.png"},
                    ScreenshotRow{"colon_after_last_backslash", R"(a\b:c.png)", "c.png"},
                    ScreenshotRow{"backslash_after_colon", R"(C:dir\x.png)", "x.png"},
                    ScreenshotRow{"slash_after_backslash_kept", R"(a\b/c.png)", "b/c.png"},
                    ScreenshotRow{"empty", "", ""}),
    kRowName);

// ---------------------------------------------------------------------------
// The label text.

struct LabelRow {
    const char* rowName;
    const char* id;
    const char* priority;
    const char* description;
    const char* name;
    // A std::string, unlike the fields above, because the rows join a literal and the result of
    // moreInfo; a plain pointer could not own the joined text.
    std::string html;
};

/// The third piece, which every row ends with.
std::string moreInfo(const std::string& name)
{
    return R"(<br/><br/><a href=")" + name + R"(">More infos on the WAI Webpage...</a>)";
}

void PrintTo(const LabelRow& row, std::ostream* out) { *out << row.rowName; }

class CheckText : public testing::TestWithParam<LabelRow> {};

// A blank stands on each side of the description unless that side is a tag. "Text alternatives"
// gets both, "<i>Italic</i> words" only the one behind it, "Words <b>bold</b>" only the one in
// front, and "<i>x</i>" none. An empty description has no tag at either end, so both blanks
// remain, side by side.
TEST_P(CheckText, JoinsThePiecesByTheBlankRule)
{
    const LabelRow& row = GetParam();
    const QString html = checkText(QString::fromUtf8(row.id), QString::fromUtf8(row.priority),
                                   QString::fromUtf8(row.description), QString::fromUtf8(row.name));
    EXPECT_EQ(html, QString::fromStdString(row.html));
}

// The row with %1 and %2 as values guards against building the label by chained QString::arg
// calls, where a later call would take a %1 or %2 inside a value already inserted for a
// placeholder and replace it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckText,
    testing::Values(LabelRow{"plain_description_between_blanks", "1.1.1", "A", "Text alternatives", "nt.html",
                             R"(<b>1.1.1</b> (priority A):<br> Text alternatives )" + moreInfo("nt.html")},
                    LabelRow{"description_starting_with_tag_joins_after_br", "1.1.1", "A",
                             "<i>Italic</i> words", "nt.html",
                             R"(<b>1.1.1</b> (priority A):<br><i>Italic</i> words )" + moreInfo("nt.html")},
                    LabelRow{"description_ending_with_tag_joins_the_link", "1.1.1", "A", "Words <b>bold</b>",
                             "nt.html",
                             R"(<b>1.1.1</b> (priority A):<br> Words <b>bold</b>)" + moreInfo("nt.html")},
                    LabelRow{"description_all_markup_joins_both_sides", "2.4.1", "AA", "<i>x</i>", "",
                             R"(<b>2.4.1</b> (priority AA):<br><i>x</i>)" + moreInfo("")},
                    LabelRow{"id_holding_markup_not_escaped", "<i>1 < 2</i>", "A&B", "d", "q\"x",
                             R"(<b><i>1 < 2</i></b> (priority A&B):<br> d )" + moreInfo(R"(q"x)")},
                    LabelRow{"placeholders_in_values_stay_as_written", "%2", "%1", "%1", "%1",
                             R"(<b>%2</b> (priority %1):<br> %1 )" + moreInfo("%1")},
                    LabelRow{"empty_description_keeps_both_blanks", "1.1.1", "A", "", "nt.html",
                             R"(<b>1.1.1</b> (priority A):<br>  )" + moreInfo("nt.html")}),
    kRowName);

// ---------------------------------------------------------------------------
// The link to open.

struct LinkRow {
    const char* rowName;
    const char* prefix;
    const char* target;
    const char* opened;
};

void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.rowName; }

class LinkToOpen : public testing::TestWithParam<LinkRow> {};

// The two strings are joined exactly as given: no slash is added when the prefix lacks one, and a
// target that is already a complete address still gets the prefix in front. Only an empty prefix
// leaves the target unchanged.
TEST_P(LinkToOpen, JoinsPrefixAndTargetWithNothingBetween)
{
    EXPECT_EQ(linkToOpen(QString::fromUtf8(GetParam().prefix), QString::fromUtf8(GetParam().target)),
              QString::fromUtf8(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkToOpen,
                         testing::Values(LinkRow{"empty_prefix_opens_target_alone", "",
                                                 "https://x.org/a.html", "https://x.org/a.html"},
                                         LinkRow{"prefix_without_slash_gets_none", "https://www.w3.org/WAI",
                                                 "intro.html", "https://www.w3.org/WAIintro.html"},
                                         LinkRow{"complete_target_still_prefixed", "https://a.org/",
                                                 "https://b.org/", "https://a.org/https://b.org/"}),
                         kRowName);

}  // namespace
