// The fuzz targets' report checks: a sound report passes, and each broken
// promise is found and named.

#include "fuzz/CatalogueChecks.h"
#include "fuzz/ReportChecks.h"
#include "guideline/GuidelineCatalogue.h"
#include "report/Report.h"
#include "survey/SurveyModel.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using quorvel::fuzz::reportFailure;

/// Texts a report must take care with, in every place a report shows them.
constexpr char kHostileSurvey[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<qvldocument wai="2.0"><sites>
  <item name="&lt;b&gt;Home&lt;/b&gt;">
    <page url="=HYPERLINK(&quot;x&quot;)"><screenshot>&#9;-1</screenshot>
      <comment>a,"b"&#13;&#10;c &amp;amp; &lt;!--</comment>
      <check id="1.1" comment="@SUM(A1)">1</check><check id="1.2" comment=" +2">-1</check>
    </page>
    <page url="https://example.test/?a=1&amp;b=&lt;2&gt;"/>
  </item>
  <item name=" =1+1"/>
</sites></qvldocument>
)xml";

// Tests the report checks from both sides: reports written from a hostile survey must give an
// empty failure text, while hand-made reports in a table must be failed for the stated reason or,
// in a few rows, pass. Both tests build a fresh Survey, whose constructor loads a catalogue and
// then parses the survey text, and both hand its document to reportFailure. The check needs that
// document because it looks for the survey's own texts in the report, as the row with an unescaped
// item name shows.
struct Survey {
    Survey()
    {
        quorvel::fuzz::loadGeneratedCatalogue(catalogue, {QStringLiteral("1.1"), QStringLiteral("1.2")},
                                              QStringLiteral("2.0"),
                                              {QStringLiteral("A"), QStringLiteral("<AA>")});
        document.parse(QByteArray(kHostileSurvey));
    }
    quorvel::guideline::GuidelineCatalogue catalogue;
    quorvel::xml::Document document;
};

TEST(ReportChecks, PassEveryFormatsReportOfTexts)
{
    const Survey survey;
    for (const quorvel::report::ReportFormat& format : quorvel::report::reportFormats()) {
        quorvel::report::ReportOptions options;
        // The view is a temporary, so the kept pointer must be to an element owned by the
        // document, which outlives the loop. front() relies on the survey text having at least one
        // site.
        options.site = &quorvel::survey::SurveyView(survey.document).sites().front().element();
        quorvel::xml::ByteSink sink(1024);
        quorvel::report::writeReport(format, survey.document, survey.catalogue, options, sink);
        // Comparing text with "" instead of testing for null makes a mismatch print what the check
        // found.
        EXPECT_EQ(reportFailure(format, sink.finish(), survey.document).toStdString(), "")
            << format.word.toString().toStdString();
    }
}

struct Broken {
    const char* format;
    QByteArray bytes;
    const char* found;  ///< a piece of the failure, or nullptr for a report that passes
};

// Must stay in the namespace of Broken, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Broken& broken, std::ostream* out)
{
    *out << broken.format << ": " << broken.bytes.toStdString();
}

class BrokenReport : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenReport, IsNamed)
{
    const Survey survey;
    const Broken& broken = GetParam();
    // The looked-up format is dereferenced at once, so each row's word must name an existing
    // format.
    const QString failure =
        reportFailure(*quorvel::report::reportFormatNamed(QString::fromLatin1(broken.format)), broken.bytes,
                      survey.document);
    if (!broken.found)
        EXPECT_TRUE(failure.isNull()) << failure.toStdString();
    else
        EXPECT_TRUE(failure.contains(QString::fromUtf8(broken.found))) << failure.toStdString();
}

// The escape \xBF ends before the "s" only because "s" is no hexadecimal digit; a header starting
// with a to f would be swallowed by it.
const QByteArray kCsvStart =
    "\xEF\xBB\xBFsite,page,criterion,level,verdict,comment,page_comment,screenshot\r\n";

// Rows with nullptr keep the checks from being too strict. The csv one has eight fields: a, then
// the quoted text running from b to d, then '=1, then ' @x, then e, f, g and h. Commas and CRLF
// inside quotes do not split a record, and a leading apostrophe keeps a field from counting as a
// formula. Blanks do not: U+3000 before -1 is still reported.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenReport,
    ::testing::Values(
        Broken{"html", "<p>a < b</p>", "a \"<\" in text"},
        Broken{"html", "<p>AT&T</p>", "opens no character reference"},
        Broken{"html", "<p title=\"a&b\">x</p>", "opens no character reference"},
        Broken{"html", "<p><b>x</p></b>", "</p> closes b"},
        Broken{"html", "<main><p>x</p>", "<main> is never closed"},
        Broken{"html", "<p a=\"x\"y\">z</p>", "malformed attribute"}, Broken{"html", "<p>\x01</p>", "U+0001"},
        Broken{"html", "<p>\xC2\x85</p>", "U+0085"}, Broken{"html", "<p>\xEF\xBF\xBE</p>", "U+fffe"},
        Broken{"html", "<p>\xC0\xAF</p>", "invalid UTF-8"},
        Broken{"html", "<p>\xED\xA0\x80</p>", "invalid UTF-8"},
        Broken{"html", "<p><b>Home</b></p>", "text \"<b>Home</b>\" unescaped"},
        Broken{"html", "<!DOCTYPE html><p class=\"a\">&lt;b&gt;Home&lt;/b&gt; &#39; &#x27;<br><img/></p>",
               nullptr},
        Broken{"csv", "site,page,criterion,level,verdict,comment,page_comment,screenshot\r\n",
               "byte order mark"},
        Broken{"csv", kCsvStart + "a,b,c,d,e,f,g\r\n", "record 1 has 7 fields"},
        Broken{"csv", kCsvStart + "a,b,c,d,e,f,g,\"h\r\n", "never closed"},
        Broken{"csv", kCsvStart + "a,b,c,d,e,f,g,h\"i\r\n", "neither a comma nor CRLF"},
        Broken{"csv", kCsvStart + "a,b,c,d,e,f,g,h\n", "neither a comma nor CRLF"},
        Broken{"csv", kCsvStart + "=1+1,b,c,d,e,f,g,h\r\n", "formula \"=1+1\""},
        Broken{"csv", kCsvStart + "a,\" \u3000-1\",c,d,e,f,g,h\r\n", "formula"},
        Broken{"csv", kCsvStart + "a,b,\"\rx\",d,e,f,g,h\r\n", "formula \"\\x0dx\""},
        Broken{"csv", kCsvStart + "a,\"b,\"\"c\"\"\r\nd\",'=1,' @x,e,f,g,h\r\n", nullptr},
        Broken{"earl", "{\"a\": }", "JSON"}, Broken{"earl", "{\"a\": \"\xFF\"}", "invalid UTF-8"}));

}  // namespace
