// Compare: an earlier survey file against the open survey as it stands, written
// to the file and in the format the person chose, or nowhere, with a message.

#include "editing/BackgroundWork.h"
#include "editing/Session.h"
#include "resources/Strings.h"
#include "support/FileBytes.h"
#include "support/PrintQString.h"
#include "support/TestCatalogues.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::fileBytes;
using quorvel::testing::OneCheckpointSurvey;
using quorvel::testing::writeFileBytes;

namespace {

/// Page /a of site Shop failed checkpoint 1.1.1.
const QByteArray kEarlier =
    R"(<qvldocument wai="2.0"><sites><item name="Shop"><page url="/a">)"
    R"(<check id="1.1.1" comment="no alt">1</check></page></item></sites></qvldocument>)";

/// The open survey, never saved: page /a of Shop now passes.
class CompareCommandTest : public ::testing::Test, protected OneCheckpointSurvey {
protected:
    // Builds the open survey with the commands a person would use, each answer queued before the
    // command that takes it. The verdict 0 recorded for 1.1.1 stands against the 1 in kEarlier,
    // which makes exactly one fixed criterion.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(writeFileBytes(earlierPath, kEarlier));
        prompts.answerInput(true, QStringLiteral("Shop"));
        session.addSite(prompts);
        prompts.answerInput(true, QStringLiteral("/a"));
        session.addPage(prompts);
        session.recordVerdict(0, QStringLiteral("alt added"));
    }

    // For tests that let the work run its course; a test that interrupts it calls
    // compareWithSurvey with a BackgroundWork of its own.
    std::optional<QString> compare()
    {
        WorkInPlace work;
        return session.compareWithSurvey(prompts, work);
    }

    // Names come in call order and cover the whole life of the fixture, so the two askInput calls
    // of SetUp stand first.
    QStringList operations() const
    {
        QStringList names;
        for (const quorvel::testing::PromptCall& call : prompts.calls())
            names << call.operation;
        return names;
    }

    // Declared before the two paths, because their initialisers call filePath on it and members
    // are initialised in order of declaration.
    QTemporaryDir folder;
    QString earlierPath = folder.filePath(QStringLiteral("earlier.xml"));
    QString outputPath = folder.filePath(QStringLiteral("changes.json"));
};

TEST_F(CompareCommandTest, WritesTheChangeFromTheEarlierFileToTheUnsavedSurvey)
{
    // The answers are queued in the order the dialogs come: first the earlier survey, then the
    // output file with its format.
    prompts.answerChoice(earlierPath);
    prompts.answerComparison(ComparisonChoice{outputPath, report::compareFormatNamed(u"json")});
    EXPECT_EQ(compare(), outputPath);

    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(operations(), QStringList({"askInput", "askInput", "chooseSurveyToOpen", "chooseComparison"}));
    const QJsonObject comparison = QJsonDocument::fromJson(fileBytes(outputPath)).object();
    // The survey holds one criterion, 1 in the earlier file and 0 now, so it counts once as fixed
    // and nothing is left to count as unchanged.
    EXPECT_EQ(comparison[u"counts"][u"fixed"].toInt(), 1) << fileBytes(outputPath).toStdString();
    EXPECT_EQ(comparison[u"counts"][u"unchanged"].toInt(), 0);
    EXPECT_EQ(fileBytes(earlierPath), kEarlier) << "the earlier survey is only read";
}

TEST_F(CompareCommandTest, EachFormatGoesToItsFile)
{
    struct Case {
        const char16_t* format;
        // The CSV text begins with the UTF-8 byte order mark. Its last escape ends before the "s"
        // of "site" because "s" is no hexadecimal digit; a heading starting with a to f would be
        // swallowed by the escape.
        QByteArray begins;
    };
    for (const Case& row : {Case{u"html", "<!DOCTYPE html>"}, Case{u"csv", "\xEF\xBB\xBFsite,page,criterion"},
                            Case{u"json", "{\""}}) {
        // A separate file for each format, so one round cannot pass on what an earlier round
        // wrote.
        const QString path = folder.filePath(QStringLiteral("changes.") + QString::fromUtf16(row.format));
        prompts.answerChoice(earlierPath);
        prompts.answerComparison(ComparisonChoice{path, report::compareFormatNamed(row.format)});
        EXPECT_EQ(compare(), path);
        EXPECT_TRUE(fileBytes(path).startsWith(row.begins)) << fileBytes(path).left(40).toStdString();
        EXPECT_TRUE(fileBytes(path).contains("fixed")) << path.toStdString();
    }
}

TEST_F(CompareCommandTest, ProposesANameBesideTheSavedSurvey)
{
    const QString surveyPath = folder.filePath(QStringLiteral("audit.xml"));
    // The new survey has no path yet, so saving asks for one, and this answer gives the survey the
    // name that the proposal is built from.
    prompts.answerChoice(surveyPath);
    session.saveSurvey(prompts);
    ASSERT_EQ(session.fMyDocPath(), surveyPath);

    prompts.answerChoice(earlierPath);
    prompts.answerComparison(std::nullopt);
    EXPECT_EQ(compare(), std::nullopt);
    // The proposal is read from the recorded dialog call. For audit.xml it is audit-comparison in
    // the same folder, without an extension, as the format is still to be chosen in that dialog.
    EXPECT_EQ(prompts.calls().back().inputText, folder.filePath(QStringLiteral("audit-comparison")));
}

TEST_F(CompareCommandTest, CancelledChoicesWriteNothingAndSayNothing)
{
    // Cancels once at each stage. In the first run no comparison answer is queued, so the command
    // has to end before the second dialog.
    prompts.answerChoice(std::nullopt);
    EXPECT_EQ(compare(), std::nullopt);
    prompts.answerChoice(earlierPath);
    prompts.answerComparison(std::nullopt);
    EXPECT_EQ(compare(), std::nullopt);

    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_FALSE(operations().contains(QStringLiteral("showInfo")));
    EXPECT_FALSE(QFile::exists(outputPath));
}

/// What cannot be compared or written is told, and any file at the chosen path stays as it was.
TEST_F(CompareCommandTest, FailuresAreMessagesAndLeaveTheFilesAsTheyWere)
{
    struct Case {
        const char* name;
        QByteArray earlier;        // what the earlier file holds
        bool choosesOutput;        // whether the output dialog comes at all
        bool outputIsEarlier;      // the output named as the earlier file
        const char* outputFolder;  // a folder below the temporary one, "" for itself
        // Left at {} where just the fixed title and opening of the message are checked.
        QString reason;            // what the message must contain
    };
    // The first two rows fail while the earlier file is read, so the output dialog does not come
    // and no answer may be queued for it; the other two fail on the chosen output.
    const Case cases[] = {
        {"not XML", "<qvldocument", false, false, "", {}},
        {"no survey", "<html/>", false, false, "", {}},
        {"output over the earlier survey", kEarlier, true, true, "",
         text(Str::CompareOverSurvey).arg(earlierPath)},
        {"output into a missing folder", kEarlier, true, false, "missing/", {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Written anew in each round, since the rows differ in what the earlier file holds.
        ASSERT_TRUE(writeFileBytes(earlierPath, row.earlier));
        const QString path =
            row.outputIsEarlier
                ? earlierPath
                : folder.filePath(QString::fromLatin1(row.outputFolder) + QStringLiteral("changes.html"));
        // Read before the command runs. In the row that names the earlier survey as output, this
        // is the survey itself, so an overwrite would show.
        const QByteArray before = fileBytes(path);
        prompts.answerChoice(earlierPath);
        if (row.choosesOutput)
            prompts.answerComparison(ComparisonChoice{path, report::compareFormatNamed(u"html")});
        prompts.expectInfo();
        EXPECT_EQ(compare(), std::nullopt);

        EXPECT_TRUE(prompts.allAnswersUsed());
        const quorvel::testing::PromptCall& message = prompts.calls().back();
        EXPECT_EQ(message.instruction, text(Str::CompareErrorTitle));
        EXPECT_EQ(message.icon, DialogIcon::Error);
        EXPECT_TRUE(message.content.startsWith(text(Str::CompareErrorText))) << message.content.toStdString();
        EXPECT_TRUE(message.content.contains(row.reason)) << message.content.toStdString();
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(fileBytes(earlierPath), row.earlier);
    }
}

TEST_F(CompareCommandTest, OutputOverTheOpenSurveyIsRefused)
{
    // Saving comes first because an unsaved survey has no file that the output could collide with.
    const QString surveyPath = folder.filePath(QStringLiteral("audit.xml"));
    prompts.answerChoice(surveyPath);
    session.saveSurvey(prompts);
    const QByteArray saved = fileBytes(surveyPath);

    prompts.answerChoice(earlierPath);
    prompts.answerComparison(ComparisonChoice{surveyPath, report::compareFormatNamed(u"html")});
    prompts.expectInfo();
    EXPECT_EQ(compare(), std::nullopt);
    EXPECT_TRUE(prompts.calls().back().content.contains(text(Str::CompareOverSurvey).arg(surveyPath)));
    EXPECT_EQ(fileBytes(surveyPath), saved);
}

/// Stops the work at its first progress, as a person pressing Cancel at once would.
class StoppedAtOnce : public BackgroundWork {
public:
    void run(const Work& work, const WorkTexts& texts) override
    {
        EXPECT_EQ(texts.title, Str::CmdCompare);
        // Runs the work in the calling thread with a progress callback that throws at its first
        // report. WorkStopped then passes through the comparison, and compareWithSurvey has to
        // turn it into an empty result.
        work([](qsizetype, qsizetype) { throw WorkStopped{}; });
    }
};

TEST_F(CompareCommandTest, StoppedComparisonSaysNothingAndWritesNothing)
{
    // The output exists beforehand, so the test also shows that a stopped comparison leaves an
    // older file whole, which a check for a missing file could not.
    ASSERT_TRUE(writeFileBytes(outputPath, "last week's comparison"));
    prompts.answerChoice(earlierPath);
    prompts.answerComparison(ComparisonChoice{outputPath, report::compareFormatNamed(u"json")});
    StoppedAtOnce work;
    EXPECT_EQ(session.compareWithSurvey(prompts, work), std::nullopt);
    // The output dialog is the last recorded call, so no message followed the stop.
    EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("chooseComparison"));
    EXPECT_EQ(fileBytes(outputPath), "last week's comparison");
}

TEST_F(CompareCommandTest, AnEarlierSurveyOfAnotherCatalogueVersionCompares)
{
    // Changes the version in a copy of kEarlier and nothing else, so page and criterion still
    // match and the count stays at one fixed.
    ASSERT_TRUE(writeFileBytes(earlierPath, QByteArray(kEarlier).replace("wai=\"2.0\"", "wai=\"1.0\"")));
    prompts.answerChoice(earlierPath);
    prompts.answerComparison(ComparisonChoice{outputPath, report::compareFormatNamed(u"json")});
    EXPECT_EQ(compare(), outputPath);
    const QJsonObject comparison = QJsonDocument::fromJson(fileBytes(outputPath)).object();
    EXPECT_EQ(comparison[u"earlierVersion"].toString(), QStringLiteral("1.0"));
    EXPECT_EQ(comparison[u"counts"][u"fixed"].toInt(), 1);
}

}  // namespace
