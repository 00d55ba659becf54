// Characters a survey may hold but a report's format may not: every report
// stays well-formed, and the HTML report shows what XML cannot hold as U+FFFD.

#include "guideline/GuidelineCatalogue.h"
#include "report/CsvReport.h"
#include "report/EarlReport.h"
#include "report/HtmlReport.h"
#include "support/TestCatalogues.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <QJsonDocument>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using quorvel::guideline::GuidelineCatalogue;
using quorvel::report::ReportOptions;
using quorvel::xml::Document;

namespace {

// The checkpoint has the id that surveyHolding() answers, so the survey's one answer belongs to a
// known checkpoint.
constexpr char kCatalogue[] =
    R"(<wai version="2.2"><checkpoint id="1.1.1" priority="A" name="a.html">A</checkpoint></wai>)";

// Builds the text from single UTF-16 units, so that a row can hold half a surrogate pair, which no
// UTF-8 literal can express. A whole pair is given as its two units: 0xD83D, 0xDE00 is U+1F600.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text += QChar(code);
    return text;
}

struct CharacterRow {
    const char* rowName;
    QString character;   // put between "a" and "b" in the site's name and the comments
    std::string inHtml;  // the bytes the HTML report shows for it
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure message in place
// of the raw bytes of the struct.
void PrintTo(const CharacterRow& row, std::ostream* os) { *os << row.rowName; }

const std::string kReplacement = "\xEF\xBF\xBD";

/// A survey of one site with one page and one answer, each text the row's.
Document surveyHolding(const QString& odd)
{
    // The survey is parsed with plain letters first and the odd text is written into the tree
    // afterwards: XML 1.0 has no legal way to write U+FFFE or U+0001, and a lone surrogate has no
    // UTF-8 form. The lookups below are dereferenced unchecked, so the literal must keep its item,
    // page and check.
    Document survey;
    survey.parse(R"(<qvldocument wai="2.2"><sites><item name="x"><page url="p"><comment>c</comment>)"
                 R"(<check id="1.1.1" comment="c">1</check></page></item></sites></qvldocument>)");
    using namespace quorvel::survey;
    quorvel::xml::Node* site = findChild(*sitesElement(survey), u"item");
    quorvel::xml::Node* page = findChild(*site, u"page");
    const QString text = QStringLiteral("a") + odd + QStringLiteral("b");
    writeAttribute(*site, "name", text);
    writeAttribute(*findChild(*page, u"check"), "comment", text);
    return survey;
}

bool isValidUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error; a decoder with state
    // would wait for the rest.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens only when the result is converted to a QString, so this otherwise unused
    // variable must stay, and must come before hasError().
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

/// The first error a strict XML reader finds in \a bytes, or nothing.
std::string xmlError(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    // atEnd() is also true once an error has been raised, so the loop ends at the first error as
    // well as at the end of the document.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError()
               ? reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber())
               : std::string();
}

class ReportCharacters : public ::testing::TestWithParam<CharacterRow> {
protected:
    ReportCharacters() { quorvel::testing::loadCatalogueXml(m_catalogue, kCatalogue); }

    ReportOptions optionsFor(const Document& survey) const
    {
        ReportOptions options;
        // The site is a pointer into the survey's tree, so the survey must outlive the options.
        options.site = quorvel::survey::findChild(*quorvel::survey::sitesElement(survey), u"item");
        return options;
    }

    GuidelineCatalogue m_catalogue;
};

TEST_P(ReportCharacters, HtmlIsWellFormedXmlAndShowsTheCharacterAsExpected)
{
    const Document survey = surveyHolding(GetParam().character);
    const QByteArray html = quorvel::report::htmlReport(survey, m_catalogue, ReportOptions());
    EXPECT_EQ(xmlError(html), "");
    EXPECT_TRUE(isValidUtf8(html));
    // The neighbours "a" and "b" pin down the number of characters shown. Two surrogates in the
    // wrong order must give two replacement characters, not one for both.
    EXPECT_NE(html.toStdString().find("<h2>a" + GetParam().inHtml + "b</h2>"), std::string::npos);
}

TEST_P(ReportCharacters, CsvIsValidUtf8)
{
    const Document survey = surveyHolding(GetParam().character);
    const QByteArray csv = quorvel::report::csvReport(survey, m_catalogue);
    EXPECT_TRUE(isValidUtf8(csv));
    // The line break before the name is the end of the header record.
    EXPECT_TRUE(csv.contains("\r\na")) << "the site's name starts a row";
}

TEST_P(ReportCharacters, EvaluationIsValidJsonWithoutRawControlCharacters)
{
    const Document survey = surveyHolding(GetParam().character);
    // This report describes a single site, so the options have to name one.
    const QByteArray json = quorvel::report::earlReport(survey, m_catalogue, optionsFor(survey));
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(isValidUtf8(json));
    // Line feeds lay the file out; any other control character would be raw in a string.
    for (const char byte : json)
        EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << int(byte);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ReportCharacters,
    ::testing::Values(
        CharacterRow{"NonCharacterFFFE", units({0xFFFE}), kReplacement},
        CharacterRow{"NonCharacterFFFF", units({0xFFFF}), kReplacement},
        CharacterRow{"ControlCharacter", units({0x01}), kReplacement},
        CharacterRow{"Escape", units({0x1B}), kReplacement},
        CharacterRow{"LoneHighSurrogate", units({0xD800}), kReplacement},
        CharacterRow{"LoneLowSurrogate", units({0xDCE9}), kReplacement},
        CharacterRow{"SurrogatesInTheWrongOrder", units({0xDE00, 0xD83D}), kReplacement + kReplacement},
        CharacterRow{"TabIsKept", units({0x09}), "\t"},
        CharacterRow{"ReplacementCharacterIsKept", units({0xFFFD}), kReplacement},
        CharacterRow{"CharacterBeforeTheNonCharactersIsKept", units({0xFFFC}), "\xEF\xBF\xBC"},
        CharacterRow{"PairIsKept", units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
        CharacterRow{"NonCharacterOutsideTheFirstPlaneIsKept", units({0xD83F, 0xDFFE}), "\xF0\x9F\xBF\xBE"}),
    [](const auto& row) { return std::string(row.param.rowName); });

}  // namespace
