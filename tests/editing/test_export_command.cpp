// Export: the report goes to the file and in the format the user chose, or
// nowhere, with a message, when it cannot be made or written.

#include "report/CsvReport.h"
#include "editing/BackgroundWork.h"
#include "editing/Session.h"
#include "resources/Strings.h"
#include "support/TwoSiteSurvey.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <sys/resource.h>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::survey::ConformanceTarget;
using quorvel::report::csvReport;
using quorvel::testing::TwoSiteSession;

namespace {

// A file that is missing or cannot be opened gives the same empty array as an empty file, so tests
// for absence use QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertions end only this helper, not the calling test. The QFile destructor closes and
// flushes, so the bytes are on disk when the call returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::optional<QString> exportIn(TwoSiteSession& s)
{
    WorkInPlace work;
    return s.session.exportReport(s.prompts, work);
}

struct Export : ::testing::Test {
    TwoSiteSession s;
    // Built from s.folder, so s has to be declared first: members are initialised in the order of
    // their declaration.
    QString reportPath = s.folder.filePath(QStringLiteral("report.csv"));
    std::optional<QString> exportReport() { return exportIn(s); }
    // Needs at least one recorded prompt, since back() on an empty container is undefined. Each
    // test using it runs an export that asks for a file first.
    const quorvel::testing::PromptCall& lastCall() const { return s.prompts.calls().back(); }
};

TEST_F(Export, WritesTheChosenFormatForTheSessionsTargetToTheChosenFile)
{
    s.session.setConformanceTarget(ConformanceTarget::AA);
    s.prompts.answerExport(ExportChoice{reportPath, quorvel::report::reportFormatNamed(u"csv")});

    EXPECT_EQ(exportReport(), reportPath) << "the report's place, for the window to tell";

    const QByteArray written = readFile(reportPath);
    EXPECT_EQ(written, csvReport(s.session.fMyDoc()->document(), s.catalogue, ConformanceTarget::AA));
    // The AAA report must differ from the AA one, otherwise the comparison above would also hold
    // for an export that ignored the session's target.
    EXPECT_NE(written, csvReport(s.session.fMyDoc()->document(), s.catalogue, ConformanceTarget::AAA))
        << "the session's target, not the default, decides what is counted";
    // Both sides of the first comparison depend on csvReport, so this literal row ties the content
    // to something that function did not produce.
    EXPECT_TRUE(written.contains("Town library,/index.html,1.2.1,A,failed,Video without captions,"));
    EXPECT_TRUE(s.prompts.allAnswersUsed());
    ASSERT_EQ(lastCall().operation.toStdString(), "chooseExport");
    EXPECT_EQ(lastCall().inputText, QDir(s.folder.path()).filePath(QStringLiteral("survey")))
        << "the report is proposed beside the survey, named like it";
}

TEST_F(Export, CancelledWritesNothing)
{
    s.prompts.answerExport(std::nullopt);

    EXPECT_EQ(exportReport(), std::nullopt);

    EXPECT_FALSE(QFile::exists(reportPath));
    EXPECT_EQ(lastCall().operation.toStdString(), "chooseExport") << "nothing asked after the dialog";
}

// The csv export above runs with no site selected, but the earl format describes a single site.
// The file dialog still comes first, and the message follows once the format is known.
TEST_F(Export, EvaluationWithoutASelectedSiteAsksForOneAndWritesNothing)
{
    s.prompts.answerExport(ExportChoice{reportPath, quorvel::report::reportFormatNamed(u"earl")});
    s.prompts.expectInfo();

    EXPECT_EQ(exportReport(), std::nullopt);

    EXPECT_FALSE(QFile::exists(reportPath));
    ASSERT_EQ(lastCall().operation.toStdString(), "showInfo");
    EXPECT_EQ(lastCall().instruction, text(Str::ExportNeedsSiteTitle));
    EXPECT_EQ(lastCall().content, text(Str::ExportNeedsSiteText));
    EXPECT_TRUE(s.prompts.allAnswersUsed());
}

TEST_F(Export, EvaluationOfTheSelectedSiteIsWrittenWithoutAQuestion)
{
    s.selectSite(QStringLiteral("Shop & Service"));
    s.prompts.answerExport(ExportChoice{reportPath, quorvel::report::reportFormatNamed(u"earl")});

    exportReport();

    EXPECT_TRUE(QFile::exists(reportPath));
    EXPECT_EQ(lastCall().operation.toStdString(), "chooseExport");
}

// A lookup by name that ignored case would stop at the first item, "Shop" with /upper. Finding
// /lower and not /upper shows that the export follows the selected element.
TEST(ExportOfOneSite, DescribesTheSelectedSiteNotOneNamedLikeIt)
{
    // Two names that differ in letter case only, as a file made elsewhere may hold.
    TwoSiteSession s(R"(<qvldocument wai="2.0"><sites><item name="Shop"><page url="/upper"/></item>)"
                     R"(<item name="shop"><page url="/lower"/></item></sites></qvldocument>)");
    const QString reportPath = s.folder.filePath(QStringLiteral("shop.json"));
    s.selectSite(QStringLiteral("shop"));
    s.prompts.answerExport(ExportChoice{reportPath, quorvel::report::reportFormatNamed(u"earl")});

    exportIn(s);

    const QByteArray written = readFile(reportPath);
    EXPECT_TRUE(written.contains("\"title\":\"shop\"")) << written.toStdString();
    EXPECT_TRUE(written.contains("/lower"));
    EXPECT_FALSE(written.contains("/upper"));
}

TEST_F(Export, MissingFolderIsAnErrorMessageAndMakesNoFile)
{
    const QString path = s.folder.filePath(QStringLiteral("missing/report.csv"));
    s.prompts.answerExport(ExportChoice{path, quorvel::report::reportFormatNamed(u"csv")});
    s.prompts.expectInfo();

    EXPECT_EQ(exportReport(), std::nullopt);

    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(lastCall().operation.toStdString(), "showInfo");
    EXPECT_EQ(lastCall().instruction, text(Str::ExportErrorTitle));
    // Only the start of the message is fixed; the reason after it comes from the failed write, so
    // the test asks merely that it names the file.
    EXPECT_TRUE(lastCall().content.startsWith(text(Str::ExportErrorText)));
    EXPECT_TRUE(lastCall().content.contains(u"report.csv")) << "the reason names the file";
    EXPECT_EQ(lastCall().icon, DialogIcon::Error);
}

/// Lets no file grow beyond a few bytes while it lives, which fails any
/// write, also as root, which permission bits would not stop.
class FileSizeLimit {
public:
    // The order matters: the old limit is saved first, and SIGXFSZ is ignored before the limit
    // drops, because its default action ends the process. With the signal ignored, a write past 16
    // bytes fails with an error instead. Only the soft limit changes, so raising it again needs no
    // privilege.
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit capped{16, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse: the limit goes back up while the signal is still ignored, so no write
        // can meet the low limit with the old handler in place.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(Export, FailedWriteIsAnErrorMessageAndLeavesTheOldFileAsItWas)
{
    // These 23 bytes exceed the 16 allowed later, so the old report must be written before the
    // limit exists.
    writeFile(reportPath, "the report of last week");
    s.prompts.answerExport(ExportChoice{reportPath, quorvel::report::reportFormatNamed(u"csv")});
    s.prompts.expectInfo();

    {
        // The limit holds for the whole process, so the inner block lifts it before the remaining
        // checks run and print.
        const FileSizeLimit full;
        EXPECT_EQ(exportReport(), std::nullopt);
    }

    EXPECT_EQ(readFile(reportPath), "the report of last week");
    EXPECT_EQ(QDir(s.folder.path()).entryList(QDir::Files), (QStringList{"report.csv", "survey.xml"}))
        << "no temporary file is left behind";
    ASSERT_EQ(lastCall().operation.toStdString(), "showInfo");
    EXPECT_EQ(lastCall().instruction, text(Str::ExportErrorTitle));
    EXPECT_EQ(lastCall().icon, DialogIcon::Error);
}

/// Stops the work at its first progress, as a person pressing Cancel at once would.
class StoppedAtOnce : public BackgroundWork {
public:
    void run(const Work& work, const quorvel::editing::WorkTexts&) override
    {
        // The work receives a progress callback that throws WorkStopped on its first call. The
        // exception unwinds through the report being made, and exportReport turns it into an empty
        // result without a message.
        work([](qsizetype, qsizetype) { throw WorkStopped{}; });
    }
};

TEST_F(Export, StoppedReportSaysNothingAndLeavesTheOldFileAsItWas)
{
    writeFile(reportPath, "the report of last week");
    const QString newPath = s.folder.filePath(QStringLiteral("new.html"));
    // One path holds an older report and the other does not exist yet, so the loop covers both
    // keeping a file and creating none.
    for (const QString& path : {reportPath, newPath}) {
        s.prompts.answerExport(ExportChoice{path, quorvel::report::reportFormatNamed(u"html")});
        StoppedAtOnce work;
        EXPECT_EQ(s.session.exportReport(s.prompts, work), std::nullopt) << "a stopped report is not told of";
    }

    EXPECT_EQ(readFile(reportPath), "the report of last week");
    EXPECT_EQ(QDir(s.folder.path()).entryList(QDir::Files), (QStringList{"report.csv", "survey.xml"}));
    EXPECT_TRUE(s.prompts.allAnswersUsed());
    EXPECT_EQ(lastCall().operation.toStdString(), "chooseExport") << "no message after the last choice";
}

/// How the chosen report file names the survey being reported.
struct SurveyNameRow {
    const char* rowName;
    // The signature is shared by ::symlink and ::link: existing path first, new name second, 0 on
    // success.
    int (*link)(const char* survey, const char* name);  // nullptr: the survey's own path
};

void PrintTo(const SurveyNameRow& row, std::ostream* os) { *os << row.rowName; }

class ExportOverTheSurvey : public ::testing::TestWithParam<SurveyNameRow> {};

TEST_P(ExportOverTheSurvey, IsRefusedWithAMessageAndLeavesTheSurveyAsItWas)
{
    TwoSiteSession s;
    const QString survey = s.session.fMyDocPath();
    const QByteArray before = readFile(survey);
    QString chosen = survey;
    if (GetParam().link) {
        chosen = s.folder.filePath(QStringLiteral("report.csv"));
        // encodeName converts to the file system's encoding, and its temporary byte arrays live
        // until the call returns.
        ASSERT_EQ(GetParam().link(QFile::encodeName(survey), QFile::encodeName(chosen)), 0);
    }
    s.prompts.answerExport(ExportChoice{chosen, quorvel::report::reportFormatNamed(u"csv")});
    s.prompts.expectInfo();

    exportIn(s);

    // A hard link has a path of its own and resolves to no other, so comparing path text alone
    // would miss that it is the same file as the survey.
    EXPECT_EQ(readFile(survey), before);
    const quorvel::testing::PromptCall& shown = s.prompts.calls().back();
    ASSERT_EQ(shown.operation.toStdString(), "showInfo");
    EXPECT_EQ(shown.instruction, text(Str::ExportErrorTitle));
    EXPECT_TRUE(shown.content.contains(text(Str::ReportOverSurvey).arg(chosen))) << shown.content.toStdString();
    EXPECT_EQ(shown.icon, DialogIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(Names, ExportOverTheSurvey,
                         ::testing::Values(SurveyNameRow{"survey_path", nullptr},
                                           SurveyNameRow{"symbolic_link", ::symlink},
                                           SurveyNameRow{"hard_link", ::link}),
                         [](const auto& row) { return std::string(row.param.rowName); });

TEST(ExportWithoutSurvey, AsksNothing)
{
    TwoSiteSession s;
    // Closing asks a yes/no question. That it is still the last recorded call afterwards shows
    // that the export opened no dialog.
    s.prompts.answerYesNo(true);
    s.session.closeSurvey(s.prompts);

    exportIn(s);

    EXPECT_EQ(s.prompts.calls().back().operation.toStdString(), "askYesNo");
}

}  // namespace
