// Opening a survey named on the command line: Open without its file dialog.

#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::loadCatalogueOfVersion;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;

namespace {

QString fixture(const char* name) { return QStringLiteral(QUORVEL_FIXTURES_DIR "/session/") + name; }

/// The path a row opens, made in \a folder.
using PathMaker = std::function<QString(const QTemporaryDir& folder)>;

// Works on a copy in the temporary folder, so each test opens its own file and the fixture is left
// alone. QFile::copy does not overwrite, so a name can be copied into a folder once.
QString copied(const QTemporaryDir& folder, const char* name)
{
    const QString copy = folder.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(QFile::copy(fixture(name), copy));
    return copy;
}

struct OpenFileRow {
    const char* name;
    // Path and message are functions because the folder does not exist until the test runs, and
    // the message for a missing file contains the full path.
    PathMaker path;
    /// The message's content for \a path, or null when the survey is accepted.
    std::function<QString(const QString& path)> message;
};

void PrintTo(const OpenFileRow& row, std::ostream* out) { *out << row.name; }

// The reason goes in parentheses on a second line, after a carriage return and a line feed. The
// whole content is compared, so the line ending counts as well.
QString documentError(const QString& reason)
{
    return QStringLiteral("The document is not valid or could not be loaded.\r\n(") + reason + ')';
}

class OpenSurveyFile : public ::testing::TestWithParam<OpenFileRow> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no row works with a folder
        // that could not be made.
        ASSERT_TRUE(folder.isValid());
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
    }

    QTemporaryDir folder;
    guideline::GuidelineCatalogue catalogue;
};

TEST_P(OpenSurveyFile, OpensWithOpensChecksAndMessagesAndNoFileDialog)
{
    const OpenFileRow& row = GetParam();
    const QString path = row.path(folder);
    // Acceptance is told by isNull, not isEmpty. An accepting row has to return QString(), because
    // an empty but non-null string would count as an expected refusal.
    const QString expected = row.message(path);
    Session session(catalogue);
    ScriptedPrompts prompts;
    // The message is announced before the command runs. allAnswersUsed then shows that it really
    // came, and the number of calls that nothing else did.
    if (!expected.isNull())
        prompts.expectInfo();

    session.openSurveyFile(prompts, path);

    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(session.surveyOpen(), expected.isNull());
    if (expected.isNull()) {
        EXPECT_TRUE(prompts.calls().empty());
        EXPECT_EQ(session.fMyDocPath(), path);
        EXPECT_GT(session.lSites().Count(), 0);
        return;
    }
    ASSERT_EQ(prompts.calls().size(), 1u);
    const PromptCall& message = prompts.calls().front();
    EXPECT_EQ(message.operation, "showInfo");
    EXPECT_EQ(message.instruction, "Document Error");
    EXPECT_EQ(message.content, expected);
    EXPECT_EQ(message.icon, DialogIcon::Warning);
    // A refused file leaves the session as it began, with no survey open and no sites element.
    EXPECT_EQ(session.fMySites(), nullptr);
}

// The same file through Open's dialog ends the same way, dialog for dialog.
TEST_P(OpenSurveyFile, EndsAsOpenDoesWithTheSameFileChosen)
{
    const OpenFileRow& row = GetParam();
    const QString path = row.path(folder);
    const bool refused = !row.message(path).isNull();
    // Two sessions of their own keep the runs apart; opening twice in one session would bring the
    // question about replacing the open survey into the second run.
    Session byArgument(catalogue);
    Session byDialog(catalogue);
    ScriptedPrompts argumentPrompts;
    ScriptedPrompts dialogPrompts;
    // The choice is scripted first because the file dialog comes before any message about the
    // file.
    dialogPrompts.answerChoice(path);
    if (refused) {
        argumentPrompts.expectInfo();
        dialogPrompts.expectInfo();
    }

    byArgument.openSurveyFile(argumentPrompts, path);
    byDialog.openSurvey(dialogPrompts);

    // The dialog run has exactly one call more, the file choice at its front. An accepted file
    // gives 1 call against 0 and a refused one 2 against 1, so call n of the argument run is
    // compared with call n + 1 of the dialog run.
    ASSERT_EQ(dialogPrompts.calls().size(), argumentPrompts.calls().size() + 1);
    EXPECT_EQ(dialogPrompts.calls().front().operation, "chooseSurveyToOpen");
    for (std::size_t index = 0; index < argumentPrompts.calls().size(); ++index) {
        const PromptCall& fromArgument = argumentPrompts.calls()[index];
        const PromptCall& fromDialog = dialogPrompts.calls()[index + 1];
        EXPECT_EQ(fromArgument.operation, fromDialog.operation);
        EXPECT_EQ(fromArgument.instruction, fromDialog.instruction);
        EXPECT_EQ(fromArgument.content, fromDialog.content);
    }
    EXPECT_EQ(byArgument.surveyOpen(), byDialog.surveyOpen());
    EXPECT_EQ(byArgument.fMyDocPath(), byDialog.fMyDocPath());
    EXPECT_EQ(byArgument.lSites().Count(), byDialog.lSites().Count());
}

// One row is accepted and three are refused, each for a different reason: the root element's name,
// the version, and a file that cannot be opened. The missing file is just a path in the folder,
// with nothing created there.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenSurveyFile,
    ::testing::Values(
        OpenFileRow{"accepted_survey", [](const QTemporaryDir& dir) { return copied(dir, "sites.xml"); },
                    [](const QString&) { return QString(); }},
        OpenFileRow{"root_of_another_name",
                    [](const QTemporaryDir& dir) { return copied(dir, "other-root.xml"); },
                    [](const QString&) { return documentError(QStringLiteral("No valid document")); }},
        OpenFileRow{"other_version", [](const QTemporaryDir& dir) { return copied(dir, "other-wai.xml"); },
                    [](const QString&) {
                        return documentError(QStringLiteral(
                            "The document was written with WAI V1.5, currently WAI V2.0 is loaded."));
                    }},
        OpenFileRow{"missing_file",
                    [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("missing.xml")); },
                    [](const QString& path) {
                        return documentError(
                            QStringLiteral("Cannot open file \"%1\": No such file or directory").arg(path));
                    }}),
    [](const auto& row) { return std::string(row.param.name); });

/// Opening over an open survey asks first, as Open does.
class OpenSurveyFileOverSurvey : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
        // Nothing is scripted, since starting a survey in a session without one is expected to ask
        // nothing.
        ScriptedPrompts none;
        session.newSurvey(none);
        // The marker attribute labels this survey. A survey loaded from sites.xml lacks it, so
        // newSurveyStillOpen can tell the two apart even though a survey is open in both cases.
        survey::writeAttribute(*session.fMyDoc()->rootElement(), QStringLiteral("marker"),
                               QStringLiteral("new"));
        path = copied(folder, "sites.xml");
    }

    bool newSurveyStillOpen() const
    {
        // The test for an open survey comes first, because the root element may be dereferenced
        // only when there is a document.
        return session.surveyOpen() && survey::hasAttribute(*session.fMyDoc()->rootElement(), u"marker");
    }

    QTemporaryDir folder;
    // Declared before session, whose initializer uses it; members are built in the order of their
    // declaration.
    guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    QString path;
};

TEST_F(OpenSurveyFileOverSurvey, NoKeepsTheOpenSurvey)
{
    ScriptedPrompts prompts;
    prompts.answerYesNo(false);

    session.openSurveyFile(prompts, path);

    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls().front().instruction, "Clear survey");
    EXPECT_TRUE(newSurveyStillOpen());
    // The new survey has not been saved and has no path. After No, the path of the declined file
    // must not show up here.
    EXPECT_TRUE(session.fMyDocPath().isEmpty());
}

TEST_F(OpenSurveyFileOverSurvey, YesOpensTheFile)
{
    ScriptedPrompts prompts;
    prompts.answerYesNo(true);

    session.openSurveyFile(prompts, path);

    // The question is the only call, so Yes leads straight to the file with no file dialog and no
    // message.
    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls().front().instruction, "Clear survey");
    EXPECT_FALSE(newSurveyStillOpen());
    EXPECT_TRUE(session.surveyOpen());
    EXPECT_EQ(session.fMyDocPath(), path);
}

}  // namespace
