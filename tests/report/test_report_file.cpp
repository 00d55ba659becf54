// A report written to its file: counted before it is written, refused when it
// would not fit, and never left half written.

#include "report/Report.h"

#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "support/TestCatalogues.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using quorvel::guideline::GuidelineCatalogue;
using quorvel::report::ReportFormat;
using quorvel::report::ReportOptions;
using quorvel::xml::Document;

namespace {

// Long texts, characters every format escapes, a nested page, a site without pages.
const char kSurvey[] = R"(<qvldocument wai="2.2"><sites>)"
                       R"(<item name="Caf&#233; &quot;=1+1&quot;, &lt;b&gt;"><page url="/a?x=1&amp;y=2">)"
                       R"(<check id="1.1.1" comment="3">1</check><check id="1.4.3">0</check>)"
                       R"(<comment>line one&#10;line &#65534; two</comment><screenshot>s,1.png</screenshot>)"
                       R"(<page url=""/></page></item><item name=""/>)"
                       R"(<item name="日本"><page url="/b"><check id="2.4.9">2</check></page></item>)"
                       R"(</sites></qvldocument>)";

// GoogleTest makes a new fixture for each test, so every test starts with an empty folder of its
// own and can check the complete list of files in it.
class ReportFileTest : public ::testing::Test {
protected:
    ReportFileTest()
    {
        // The checkpoints stand out of id order, one for each level.
        quorvel::testing::loadCatalogueXml(m_catalogue,
                                           R"(<wai version="2.2">)"
                                           R"(<cp id="2.4.9" priority="AAA" name="c.html">C</cp>)"
                                           R"(<cp id="1.1.1" priority="A" name="a.html">A</cp>)"
                                           R"(<cp id="1.4.3" priority="AA" name="b.html">B</cp>)"
                                           R"(</wai>)");
        // A fixed date gives the counting and the writing of a report the same input, whatever day
        // the tests run.
        m_options.date = QDate(2026, 12, 17);
    }

    /// The options for \a format: the first site for a format that needs one.
    ReportOptions optionsFor(const ReportFormat& format, const Document& survey) const
    {
        // Works on a copy, so a site set for one format does not carry over to the next. front()
        // needs a survey with at least one site; kSurvey has three.
        ReportOptions options = m_options;
        if (format.describesOneSite)
            options.site = &quorvel::report::reportedSites(survey, {}).front().element();
        return options;
    }

    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    GuidelineCatalogue m_catalogue;
    ReportOptions m_options;
    // Deletes the folder and what is in it when the fixture is destroyed.
    QTemporaryDir m_folder;
};

// A file that cannot be opened gives a marker text, so that a comparison does not mistake it for
// an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Returns void because the ASSERT macros leave the function with a plain return. They end only
// this helper, not the test that called it. The file is closed on return, so a reader afterwards
// sees all the bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST_F(ReportFileTest, CountedSizeIsTheWrittenSizeInEveryFormat)
{
    Document survey;
    survey.parse(kSurvey);
    for (const ReportFormat& format : quorvel::report::reportFormats()) {
        SCOPED_TRACE(format.word.toString().toStdString());
        const ReportOptions options = optionsFor(format, survey);
        quorvel::xml::ByteSink sink(1);
        quorvel::report::writeReport(format, survey, m_catalogue, options, sink);
        const QByteArray written = sink.finish();
        // The size must be counted in bytes after escaping. The site name "日本" shows the
        // difference: two characters, but six bytes in UTF-8.
        EXPECT_EQ(quorvel::report::reportSize(format, survey, m_catalogue, options), written.size());

        // The same path serves all formats, so from the second round on an existing file is
        // replaced; a shorter report must leave no tail of a longer one.
        const QString file = path("report");
        quorvel::report::writeReportFile(format, survey, m_catalogue, options, file);
        EXPECT_EQ(readFile(file), written);
    }
}

// A site name repeated on every record makes a report of a small survey far
// larger than any disk: it is refused at once, before anything is written.
TEST_F(ReportFileTest, ReportLargerThanTheFreeSpaceIsRefusedAndNothingIsWritten)
{
    const std::optional<qint64> room = quorvel::xml::freeSpaceFor(path("report.csv"));
    ASSERT_TRUE(room.has_value());
    constexpr qint64 kNameSize = 8 * 1024 * 1024;
    // One CSV record for each of the catalogue's three checkpoints. With 48 GiB free, 96 GiB
    // divided by 24 MiB is 4096, plus 1 gives 4097 pages. The added page makes up for the division
    // rounding down and keeps the count above zero.
    constexpr qint64 kRecordsPerPage = 3;
    // Twice the room: the free space may grow while the test runs.
    const qint64 pages = 2 * *room / (kNameSize * kRecordsPerPage) + 1;
    // The long name is held once and a page costs seven bytes, so the survey stays near 8 MiB
    // while its report would pass the free space.
    QByteArray xml = R"(<qvldocument wai="2.2"><sites><item name=")" + QByteArray(kNameSize, 'n') + "\">";
    for (qint64 page = 0; page < pages; ++page)
        xml += "<page/>";
    xml += "</item></sites></qvldocument>";
    Document survey;
    survey.parse(xml);
    const ReportFormat& csv = *quorvel::report::reportFormatNamed(u"csv");

    const QString refused = path("refused.csv");
    const QString existing = path("existing.csv");
    writeFile(existing, "the old report");
    // Runs once for a target that does not exist and once for one that does, since a refusal must
    // neither create the first nor empty the second.
    for (const QString& target : {refused, existing}) {
        try {
            quorvel::report::writeReportFile(csv, survey, m_catalogue, m_options, target);
            ADD_FAILURE() << "a report larger than the disk was written";
        } catch (const std::exception& error) {
            const QString message = QString::fromUtf8(error.what());
            // The expected number is counted again here, because the message must give the
            // report's exact size, written with the digit grouping of the default locale.
            const qint64 size = quorvel::report::reportSize(csv, survey, m_catalogue, m_options);
            EXPECT_GT(size, *room);
            EXPECT_TRUE(message.contains(QLocale().toString(size))) << message.toStdString();
            EXPECT_TRUE(message.contains(target)) << message.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(refused));
    EXPECT_EQ(readFile(existing), "the old report");
    // Listing the folder also catches a leftover under some other visible name, which the two
    // checks above would miss.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"existing.csv"});
}

// Not derived from std::exception, so a handler for ordinary errors does not catch it, and
// EXPECT_THROW can tell a stop from a failed write.
struct Stop {};

// Progress runs once over the counting and once over the writing; a progress
// that throws (the person stopped the report) in either leaves no file, and
// an existing one as it was.
TEST_F(ReportFileTest, ProgressCoversCountingAndWritingAndStoppingLeavesNoFile)
{
    Document survey;
    survey.parse(kSurvey);
    const ReportFormat& html = *quorvel::report::reportFormatNamed(u"html");
    std::vector<std::pair<qsizetype, qsizetype>> calls;
    ReportOptions options = m_options;
    // The total is twice the number of pages. Counting reports 0 to 3 and writing 3 to 6, so 3
    // comes twice: as the end of the first pass and the start of the second.
    options.progress = [&calls](qsizetype done, qsizetype total) { calls.emplace_back(done, total); };
    quorvel::report::writeReportFile(html, survey, m_catalogue, options, path("whole.html"));
    // Three pages: the nested one counts.
    EXPECT_EQ(calls, (std::vector<std::pair<qsizetype, qsizetype>>{
                         {0, 6}, {1, 6}, {2, 6}, {3, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}));

    // 1 stops during the counting, 4 during the writing, and 6 at the last call, when all pages
    // are done but the old file must still not have been replaced.
    for (qsizetype stopAt : {1, 4, 6}) {
        SCOPED_TRACE(stopAt);
        const QString existing = path("existing.html");
        writeFile(existing, "the old report");
        options.progress = [stopAt](qsizetype done, qsizetype) {
            if (done == stopAt)
                throw Stop{};
        };
        EXPECT_THROW(quorvel::report::writeReportFile(html, survey, m_catalogue, options, existing), Stop);
        EXPECT_EQ(readFile(existing), "the old report");
        // whole.html is left from the first half of the test. The parentheses keep the macro from
        // splitting the list at its comma.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), (QStringList{"existing.html", "whole.html"}));
    }
}

struct NameRow {
    const char* typed;
    const char* chosen;  // the format chosen in the dialog
    const char* path;    // the file written
    const char* format;  // in the format
};

TEST(ReportFileName, ASuffixThatNamesAFormatChoosesIt)
{
    // A known suffix wins over the chosen format, in any letter case, and leaves the path alone.
    // An unknown one is kept and the format's own is added: notes.txt becomes notes.txt.html. A
    // dot in a folder name such as v1.2 is no suffix, and a bare dot at the end is not doubled:
    // "report." becomes report.csv.
    const NameRow rows[] = {
        {"/tmp/report.csv", "html", "/tmp/report.csv", "csv"},
        {"/tmp/REPORT.HTML", "csv", "/tmp/REPORT.HTML", "html"},
        {"/tmp/site.json", "html", "/tmp/site.json", "earl"},
        {"/tmp/report.html", "html", "/tmp/report.html", "html"},
        {"/tmp/report", "csv", "/tmp/report.csv", "csv"},
        {"/tmp/notes.txt", "html", "/tmp/notes.txt.html", "html"},
        {"/tmp/v1.2/report", "earl", "/tmp/v1.2/report.json", "earl"},
        {"/tmp/report.", "csv", "/tmp/report.csv", "csv"},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.typed);
        const quorvel::report::ReportFile file = quorvel::report::reportFileFor(
            QString::fromUtf8(row.typed), *quorvel::report::reportFormatNamed(QString::fromUtf8(row.chosen)));
        EXPECT_EQ(file.path, QString::fromUtf8(row.path));
        // Compares pointers: the file must refer to the very entry that a lookup by name returns,
        // not to an equal copy.
        EXPECT_EQ(file.format, quorvel::report::reportFormatNamed(QString::fromUtf8(row.format)));
    }
}

}  // namespace
