/*
 * Pins the CSV report down to its bytes: byte order mark, header, records ended by CR LF, and the
 * quoting of fields. The fixture loads a catalogue with one checkpoint per level; report() wraps a
 * sites fragment into a survey, parses it and returns the report for comparison with kBom, kHeader
 * and the expected records. Further tests cover writing into a sink, progress calls, conformance
 * targets, the clause column of EN 301 549 and input that leaves the header alone. The last table
 * sends page comments through the quoting rules, among them the apostrophe put before text that a
 * spreadsheet would evaluate.
 */
#include "report/CsvReport.h"

#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

using quorvel::survey::ConformanceTarget;
using quorvel::report::csvReport;
using quorvel::report::writeCsvReport;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;

namespace {

// Takes any row type with a rowName member, so both parameter tables of this file share it.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// Expected in front of the header even when no record follows; spreadsheets use it to recognise
// UTF-8.
const std::string kBom = "\xEF\xBB\xBF";
// Eight columns, so a record with empty trailing fields still needs all seven commas. The EN 301
// 549 target adds a clause column, and its test spells out that header itself.
const std::string kHeader = "site,page,criterion,level,verdict,comment,page_comment,screenshot\r\n";

/// The records, each ended by CR LF.
std::string records(std::initializer_list<std::string> lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\r\n";
    return joined;
}

/// One checkpoint per level, the AAA one first so that catalogue order shows.
class CsvReportTest : public ::testing::Test {
protected:
    CsvReportTest()
    {
        quorvel::testing::loadCatalogueXml(m_catalogue,
                                           R"(<wai version="2.2">)"
                                           R"(<cp id="2.4.9" priority="AAA" name="c.html">C</cp>)"
                                           R"(<cp id="1.1.1" priority="A" name="a.html">A</cp>)"
                                           R"(<cp id="1.4.3" priority="AA" name="b.html">B</cp>)"
                                           R"(</wai>)");
    }

    // Takes only the inside of the survey's root element; the declaration and the root are added
    // here. The result is a std::string so that it compares directly with the concatenated
    // literals.
    std::string report(const std::string& sites, ConformanceTarget target)
    {
        Document survey;
        survey.parse(QByteArray::fromStdString(
            R"(<?xml version="1.0" encoding="UTF-8"?><qvldocument wai="2.2">)" + sites + "</qvldocument>"));
        return csvReport(survey, m_catalogue, target).toStdString();
    }

    // Filled in the constructor and only read afterwards, both by report() and by the tests that
    // call the writer themselves.
    GuidelineCatalogue m_catalogue;
};

// Sites in file order (not sorted as the site list shows them), a comment
// among them skipped, a site without pages giving no rows, pages nested and
// spelt in other case found as the completion check finds them, and every
// kind of text that needs care in a field.
const std::string kOddSurvey = R"(
  <sites>
    <item name="Zoo">
      <page url="plain.html">
        <screenshot>plain.png</screenshot>
        <check id="1.1.1" comment="hidden while unreadable">x</check>
        <check id="1.4.3" comment="-1 keeps its comment">-1</check>
      </page>
    </item>
    <!-- not a site -->
    <item name="Caf&#233;, &quot;Bar&quot; &amp; &lt;Grill&gt;">
      <page url="/menu?a=1&amp;b=2">
        <screenshot>men&#252;.png</screenshot>
        <comment>line one&#13;&#10;line two</comment>
        <check id="1.1.1" comment="alt &quot;missing&quot;, see logo">1</check>
        <check id="1.4.3" comment="">2</check>
        <check id="2.4.9" comment="AAA only">0</check>
      </page>
    </item>
    <item name="Empty"/>
    <item name="日本">
      <group>
        <PAGE url="a.html">
          <check id="1.1.1">0</check>
          <page url="b.html"><check id="1.4.3" comment="a&#10;b">0</check></page>
        </PAGE>
      </group>
    </item>
  </sites>)";

// At AA the checkpoint 2.4.9 drops out, so the four pages give two records each. A verdict that is
// no integer reads as not checked and hides its comment, whereas -1 reads the same but keeps it,
// with an apostrophe for the leading minus. The record of a.html for 1.4.3 comes from the check
// inside the nested b.html: the search for a check goes down into nested pages, so that check
// shows up for both.
TEST_F(CsvReportTest, OddSurveyByteForByte)
{
    // The site name has a comma and quotation marks, so the whole field is quoted and each inner
    // mark doubled; the page address needs neither and stays bare. The verdict and the check's
    // comment go between this part and cafeEnd.
    const std::string cafe = "\"Caf\xC3\xA9, \"\"Bar\"\" & <Grill>\",/menu?a=1&b=2,";
    // The CR LF written as references in the survey stays inside the quotes as part of the field
    // and does not end the record.
    const std::string cafeEnd = "\"line one\r\nline two\",men\xC3\xBC.png";
    const std::string japan = "\xE6\x97\xA5\xE6\x9C\xAC,";
    const std::string expected = kBom + kHeader
                                 + records({
                                     "Zoo,plain.html,1.1.1,A,not checked,,,plain.png",
                                     "Zoo,plain.html,1.4.3,AA,not checked,'-1 keeps its comment,,plain.png",
                                     cafe + "1.1.1,A,failed,\"alt \"\"missing\"\", see logo\"," + cafeEnd,
                                     cafe + "1.4.3,AA,not applicable,," + cafeEnd,
                                     japan + "a.html,1.1.1,A,passed,,,",
                                     japan + "a.html,1.4.3,AA,passed,\"a\nb\",,",
                                     japan + "b.html,1.1.1,A,not checked,,,",
                                     japan + "b.html,1.4.3,AA,passed,\"a\nb\",,",
                                 });
    EXPECT_EQ(report(kOddSurvey, ConformanceTarget::AA), expected);
}

// One side uses default options and the other names AAA, so this also depends on AAA being the
// default target of the options.
TEST_F(CsvReportTest, WritesTheSameIntoASink)
{
    Document survey;
    survey.parse(QByteArray::fromStdString("<qvldocument wai=\"2.2\">" + kOddSurvey + "</qvldocument>"));
    quorvel::xml::ByteSink sink(1);
    writeCsvReport(survey, m_catalogue, {}, sink);
    EXPECT_EQ(sink.finish(), csvReport(survey, m_catalogue, ConformanceTarget::AAA));
}

// The calls start with 0 of 4 before the first page, so four pages make five calls. The site
// without pages adds none, and a page nested in another counts as one of its own.
TEST_F(CsvReportTest, TellsProgressAfterEveryPage)
{
    Document survey;
    survey.parse(QByteArray::fromStdString("<qvldocument wai=\"2.2\">" + kOddSurvey + "</qvldocument>"));
    std::vector<std::pair<qsizetype, qsizetype>> calls;
    quorvel::xml::ByteSink sink(1);
    quorvel::report::ReportOptions options;
    options.progress = [&calls](qsizetype done, qsizetype total) { calls.emplace_back(done, total); };
    writeCsvReport(survey, m_catalogue, options, sink);
    // Zoo, Café, Empty and 日本 (with a page nested in a page): four pages in all.
    EXPECT_EQ(calls, (std::vector<std::pair<qsizetype, qsizetype>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

struct TargetRow {
    const char* rowName;
    ConformanceTarget target;
    // The records without byte order mark and header, each with its CR LF.
    std::string rows;
};

void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.rowName; }

// Adds only the parameter interface, because CsvReportTest already is a Test; deriving from
// TestWithParam as well would bring in a second Test base.
class CsvReportTarget : public CsvReportTest, public ::testing::WithParamInterface<TargetRow> {};

// The survey lists its checks as 1.4.3, 2.4.9, 1.1.1, yet the AAA records come as 2.4.9, 1.1.1,
// 1.4.3: the catalogue sets the order and the target only filters. The verdicts 0, 1 and 2 read as
// passed, failed and not applicable.
TEST_P(CsvReportTarget, RowsForTheCountedCheckpointsInCatalogueOrder)
{
    const std::string sites =
        R"(<sites><item name="s"><page url="p"><check id="1.4.3">1</check>)"
        R"(<check id="2.4.9">2</check><check id="1.1.1">0</check></page></item></sites>)";
    EXPECT_EQ(report(sites, GetParam().target), kBom + kHeader + GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Targets, CsvReportTarget,
                         ::testing::Values(TargetRow{"A", ConformanceTarget::A, "s,p,1.1.1,A,passed,,,\r\n"},
                                           TargetRow{"AA", ConformanceTarget::AA,
                                                     "s,p,1.1.1,A,passed,,,\r\n"
                                                     "s,p,1.4.3,AA,failed,,,\r\n"},
                                           TargetRow{"AAA", ConformanceTarget::AAA,
                                                     "s,p,2.4.9,AAA,not applicable,,,\r\n"
                                                     "s,p,1.1.1,A,passed,,,\r\n"
                                                     "s,p,1.4.3,AA,failed,,,\r\n"}),
                         kRowName);

// The clause is the criterion's number with "9." in front, so 1.4.3 becomes 9.1.4.3. The target
// counts levels A and AA, which leaves 2.4.9 out.
TEST_F(CsvReportTest, UnderEn301549EachCriterionHasItsClause)
{
    const std::string sites = R"(<sites><item name="s"><page url="p"><check id="1.4.3">1</check>)"
                              R"(<check id="1.1.1">0</check></page></item></sites>)";
    EXPECT_EQ(report(sites, quorvel::survey::kEn301549Target),
              kBom + "site,page,criterion,clause,level,verdict,comment,page_comment,screenshot\r\n"
                  + records({"s,p,1.1.1,9.1.1.1,A,passed,,,", "s,p,1.4.3,9.1.4.3,AA,failed,,,"}));
}

TEST_F(CsvReportTest, DefaultTargetIsAAA)
{
    Document survey;
    survey.parse(
        R"(<qvldocument wai="2.2"><sites><item name="s"><page url="p"/></item></sites></qvldocument>)");
    EXPECT_EQ(csvReport(survey, m_catalogue), csvReport(survey, m_catalogue, ConformanceTarget::AAA));
    // One line end for the header and one for each of the three checkpoints on the single page.
    // The AAA checkpoint is among them, so a default of AA would give 3.
    EXPECT_EQ(csvReport(survey, m_catalogue).count("\r\n"), 4);
}

// A survey without a sites element is no error; it has nothing to list.
TEST_F(CsvReportTest, HeaderAloneWithoutSitesElement)
{
    EXPECT_EQ(report("<other/>", ConformanceTarget::AAA), kBom + kHeader);
}

// One site is empty and the other has an element that holds no page, so the descent into nested
// elements finds nothing as well.
TEST_F(CsvReportTest, HeaderAloneWithoutPages)
{
    EXPECT_EQ(
        report(R"(<sites><item name="a"/><item name="b"><group/></item></sites>)", ConformanceTarget::AAA),
        kBom + kHeader);
}

// Has a page but no checkpoint to combine it with, and a page alone gives no record. It loads its
// own empty catalogue and so does without the fixture.
TEST(CsvReportWithoutCheckpoints, HeaderAlone)
{
    GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, R"(<wai version="2.2"/>)");
    Document survey;
    survey.parse(
        R"(<qvldocument wai="2.2"><sites><item name="s"><page url="p"/></item></sites></qvldocument>)");
    EXPECT_EQ(csvReport(survey, catalogue).toStdString(), kBom + kHeader);
}

// ---------------------------------------------------------------------------
// Quoting, shown on the page comment (the last field but one)
// ---------------------------------------------------------------------------

struct FieldRow {
    const char* rowName;
    std::string commentXml;  // the page comment as written in the survey
    std::string field;       // the bytes expected in its place
};

void PrintTo(const FieldRow& row, std::ostream* os) { *os << row.rowName; }

class CsvField : public CsvReportTest, public ::testing::WithParamInterface<FieldRow> {};

// The row's text goes into the survey as XML, so the parser turns references into characters
// before the report sees them. Target A leaves one record; its check has no comment and its page
// no screenshot, hence the empty fields on both sides of the page comment.
TEST_P(CsvField, QuotedOnlyWhenNeeded)
{
    const std::string sites = R"(<sites><item name="s"><page url="p"><comment>)" + GetParam().commentXml
                              + R"(</comment><check id="1.1.1">0</check></page></item></sites>)";
    EXPECT_EQ(report(sites, ConformanceTarget::A),
              kBom + kHeader + "s,p,1.1.1,A,passed,," + GetParam().field + ",\r\n");
}

// Commas, quotation marks, CR and LF call for quotes; semicolons, tabs and blanks do not. A lone
// quotation mark becomes four, two outer ones round a doubled one. Text starting with =, +, - or @
// gets an apostrophe, also when tabs, line ends, blanks or a non-breaking space come before that
// character. The apostrophe is put on before quoting, so it ends up inside the quotes in the row
// with A1,B1. The same characters further inside, as in a=1-2, change nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, CsvField,
    ::testing::Values(
        FieldRow{"Empty", "", ""}, FieldRow{"Plain", "fine", "fine"}, FieldRow{"Comma", "a,b", "\"a,b\""},
        FieldRow{"Quote", "say &quot;hi&quot;", "\"say \"\"hi\"\"\""},
        FieldRow{"OnlyAQuote", "&quot;", "\"\"\"\""}, FieldRow{"CarriageReturn", "a&#13;b", "\"a\rb\""},
        FieldRow{"LineFeed", "a&#10;b", "\"a\nb\""},
        FieldRow{"SemicolonTabAndBlanksStayBare", " a;&#9;b ", " a;\tb "},
        FieldRow{"MarkupCharacters", "&lt;b&gt; &amp; &apos;", "<b> & '"},
        FieldRow{"NonAscii", "&#228;&#8364;\xF0\x9F\x98\x80", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        FieldRow{"NonAsciiWithComma", "&#228;,", "\"\xC3\xA4,\""},
        FieldRow{"FormulaShownAsText", "=1+2", "'=1+2"},
        FieldRow{"CommandFormulaShownAsText", "=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        FieldRow{"Plus", "+1", "'+1"}, FieldRow{"Minus", "-2", "'-2"},
        FieldRow{"At", "@SUM(A1)", "'@SUM(A1)"}, FieldRow{"LeadingTab", "&#9;=1", "'\t=1"},
        FieldRow{"LeadingCarriageReturnQuoted", "&#13;=1", "\"'\r=1\""},
        FieldRow{"FormulaWithCommaQuotedAfterTheApostrophe", "=A1,B1", "\"'=A1,B1\""},
        FieldRow{"FormulaCharacterInsideStaysBare", "a=1-2", "a=1-2"},
        // Spreadsheets that trim blanks on import would still evaluate these.
        FieldRow{"FormulaAfterBlanks", " =3+3", "' =3+3"},
        FieldRow{"MinusAfterANonBreakingSpace", "&#160;-1", "'\xC2\xA0-1"},
        FieldRow{"BlanksBeforeText", "  ok", "  ok"}),
    kRowName);

}  // namespace
