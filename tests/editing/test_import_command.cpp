/*
 * Drives Session::importSurvey with scripted answers and checks three outcomes: the survey is
 * carried over, the user backs out, or the file is refused. Each test starts from a survey the
 * fixture has already opened, queues the answers the command will ask for, runs it, then compares
 * the recorded prompts and the open document with what is expected. The answers have to be queued
 * before the call, because they are used up while it runs. An import that does not go through must
 * leave the open survey as it was, which a shared helper checks against the state kept at set-up.
 */
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ExampleSurvey.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"
#include "xml/Document.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace quorvel;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;

namespace {

// GoogleTest makes the row name part of the test name, so it may hold only letters, digits and
// underscores and must be unique within its table.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// Version 2.1, knowing the example survey's three checkpoints.
const QByteArray kCatalogue = R"(<wai version="2.1"><cp id="1.1.1" priority="A" name="a.html">One</cp>)"
                              R"(<cp id="1.2.1" priority="A" name="b.html">Two</cp>)"
                              R"(<cp id="1.3.1" priority="AA" name="c.html">Three</cp></wai>)";

/// \a text as Save writes it: byte-order mark and CR LF line ends.
QByteArray asSaved(const QByteArray& text)
{
    QByteArray bytes = text;
    // The input must have bare LF line ends: an existing CR LF would become CR CR LF.
    bytes.replace("\n", "\r\n");
    return "\xEF\xBB\xBF" + bytes;
}

/// A survey of version 2.0 answering 1.1.1 and 25 criteria the catalogue
/// does not know, u1 to u25, on one page.
QByteArray unknownCriteriaSurvey()
{
    QByteArray checks;
    // Twenty-five is five more than the twenty names the message lists, so the expected text ends
    // in "u20 and 5 more". The check 1.1.1 is the one answer counted as carried over.
    for (int i = 1; i <= 25; ++i)
        checks += "        <check id=\"u" + QByteArray::number(i) + "\" comment=\"\">0</check>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvldocument wai=\"2.0\">\n  <sites>\n"
           "    <item name=\"Shop\">\n      <page url=\"/a\">\n        <check id=\"1.1.1\" "
           "comment=\"\">1</check>\n"
           + checks + "      </page>\n    </item>\n  </sites>\n</qvldocument>\n";
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // The fallback text makes an unreadable file show up in a failed comparison instead of looking
    // like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

/// A session on catalogue 2.1 with a survey of its own opened from a file,
/// and a folder for the files imported.
class ImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The session member was already constructed from this catalogue; the content arrives
        // here, before the first survey is opened.
        quorvel::testing::loadCatalogueXml(catalogue, kCatalogue);
        openPath =
            write(QStringLiteral("open.xml"),
                  asSaved("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvldocument wai=\"2.1\">\n  <sites>\n"
                          "    <item name=\"Open before\"/>\n  </sites>\n</qvldocument>\n"));
        session.openSurveyFile(prompts, openPath);
        ASSERT_TRUE(session.surveyOpen());
        // Keeps the document's own serialization rather than the file's bytes, so a later
        // comparison measures only changes to the open document.
        openBytes = session.fMyDoc()->document().serialize();
    }

    // EXPECT is used because GoogleTest's ASSERT macros need a function returning void. The local
    // QFile closes on return, so the bytes are on disk before a caller uses the path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    /// The open survey is still the one opened in SetUp, with its file.
    void expectOpenSurveyKept() const
    {
        // Guards the use of fMyDoc() below. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(session.surveyOpen());
        EXPECT_EQ(session.fMyDoc()->document().serialize(), openBytes);
        EXPECT_EQ(session.fMyDocPath(), openPath);
        ASSERT_EQ(session.lSites().Count(), 1);
        EXPECT_EQ(session.lSites().Text(0), QStringLiteral("Open before"));
    }

    QTemporaryDir folder;
    guideline::GuidelineCatalogue catalogue;
    ScriptedPrompts prompts;
    // Must stay declared below catalogue: members are initialised in declaration order and
    // destroyed in reverse, so the session is built from a constructed catalogue and goes away
    // first.
    editing::Session session{catalogue};
    QString openPath;
    QByteArray openBytes;
};

struct ImportRow {
    const char* rowName;
    QByteArray survey;  // as Save writes it
    QStringList sites;  // as the site list shows them (its mini-HTML)
    QString message;    // %1: the file imported
};

// GoogleTest finds this through argument-dependent lookup and prints the name for a failing row,
// where it would otherwise dump the object's raw bytes.
void PrintTo(const ImportRow& row, std::ostream* os) { *os << row.rowName; }

const ImportRow kImportRows[] = {
    {"example_survey_of_version_2_0",
     asSaved(quorvel::testing::kExampleSurvey),
     {QStringLiteral("Shop &amp; Service"), QStringLiteral("Town library")},
     QStringLiteral(
         "From \"%1\", 3 answers were carried over from catalogue version 2.0 to version 2.1. The "
         "imported survey is not saved yet: Save asks for a file name.\r\nThis catalogue knows every "
         "criterion the survey answers.")},
    {"criteria_the_catalogue_does_not_know",
     asSaved(unknownCriteriaSurvey()),
     {QStringLiteral("Shop")},
     QStringLiteral(
         "From \"%1\", 1 answers were carried over from catalogue version 2.0 to version 2.1. The "
         "imported survey is not saved yet: Save asks for a file name.\r\n25 answers for criteria this "
         "catalogue does not know are kept unchanged in the survey: u1, u2, u3, u4, u5, u6, u7, u8, u9, "
         "u10, u11, u12, u13, u14, u15, u16, u17, u18, u19, u20 and 5 more")},
};

class ImportSurveyTest : public ImportCommandTest, public ::testing::WithParamInterface<ImportRow> {};

TEST_P(ImportSurveyTest, OpensTheSurveyCarriedOverAsANewUnsavedOne)
{
    const ImportRow& row = GetParam();
    // The "%2" in the file name catches a message built by successive arg() calls: once the path
    // stands in the text, a later arg() would replace that "%2" as well. The single arg(path)
    // below leaves it literal.
    const QString path = write(QStringLiteral("older %2.xml"), row.survey);
    prompts.answerYesNo(true);
    prompts.answerChoice(path);
    prompts.expectInfo();

    session.importSurvey(prompts);

    ASSERT_TRUE(prompts.allAnswersUsed());
    // Fatal, because entries 0 to 2 are indexed below.
    ASSERT_EQ(prompts.calls().size(), 3u);
    EXPECT_EQ(prompts.calls()[0].instruction, QStringLiteral("Clear survey"));
    EXPECT_EQ(prompts.calls()[1].operation, QStringLiteral("chooseSurveyToOpen"));
    const PromptCall& message = prompts.calls()[2];
    EXPECT_EQ(message.operation, QStringLiteral("showInfo"));
    EXPECT_EQ(message.instruction, QStringLiteral("Survey imported"));
    EXPECT_EQ(message.icon, editing::DialogIcon::Information);
    EXPECT_EQ(message.content, row.message.arg(path));
    // Everything the file held, now made with the loaded catalogue; no file name yet.
    QByteArray expected = row.survey;
    // Only the version in the root tag may differ. The answers u1 to u25, for instance, must come
    // back byte for byte, along with the byte-order mark and the CR LF line ends.
    expected.replace("<qvldocument wai=\"2.0\">", "<qvldocument wai=\"2.1\">");
    EXPECT_EQ(session.fMyDoc()->document().serialize(), expected);
    EXPECT_TRUE(session.fMyDocPath().isEmpty());
    QStringList sites;
    for (int entry = 0; entry < session.lSites().Count(); ++entry)
        sites.append(session.lSites().Text(entry));
    EXPECT_EQ(sites, row.sites);
    // The import may only read its source; the same check after Save shows that saving does not
    // write back to it either.
    EXPECT_EQ(bytesOf(path), row.survey);

    // Save asks for a name, as after New, and writes the survey carried over.
    const QString savedPath = folder.filePath(QStringLiteral("carried over.xml"));
    prompts.answerChoice(savedPath);
    session.saveSurvey(prompts);
    EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("chooseSurveySavePath"));
    EXPECT_EQ(bytesOf(savedPath), expected);
    EXPECT_EQ(bytesOf(path), row.survey);
}

INSTANTIATE_TEST_SUITE_P(Surveys, ImportSurveyTest, ::testing::ValuesIn(kImportRows), kRowName);

// Answering No must end the command at the question, so no file choice is recorded after it. In
// the second pass an empty optional plays the cancelled file dialog, and the final allAnswersUsed
// covers both passes.
TEST_F(ImportCommandTest, NoOrACancelledChoiceChangesNothing)
{
    prompts.answerYesNo(false);
    session.importSurvey(prompts);
    EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("askYesNo"));
    expectOpenSurveyKept();

    prompts.answerYesNo(true);
    prompts.answerChoice(std::nullopt);
    session.importSurvey(prompts);
    EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("chooseSurveyToOpen"));
    EXPECT_TRUE(prompts.allAnswersUsed());
    expectOpenSurveyKept();
}

struct RefusedRow {
    const char* rowName;
    QByteArray bytes;    // empty: no file at all
    const char* reason;  // in the message, or nullptr for the reader's own
};

void PrintTo(const RefusedRow& row, std::ostream* os) { *os << row.rowName; }

// None of the 300 items is closed, so with the two outer elements 302 levels are open at the end.
QByteArray nestedTooDeep()
{
    QByteArray bytes = "<qvldocument wai=\"2.0\"><sites>";
    for (int level = 0; level < 300; ++level)
        bytes += "<item>";
    return bytes;
}

const RefusedRow kRefusedRows[] = {
    {"not_xml", "<qvldocument wai=\"2.0\"><sites>", nullptr},
    {"nested_too_deep", nestedTooDeep(), nullptr},
    {"no_survey", "<html><sites/></html>", "(No valid document)"},
    {"missing_file", QByteArray(), nullptr},
};

class ImportRefusedTest : public ImportCommandTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(ImportRefusedTest, SaysWhyAndKeepsTheOpenSurvey)
{
    const RefusedRow& row = GetParam();
    // Empty bytes select a path that is never written, so a row cannot describe an existing file
    // of zero length.
    const QString path = row.bytes.isEmpty() ? folder.filePath(QStringLiteral("missing.xml"))
                                             : write(QStringLiteral("refused.xml"), row.bytes);
    prompts.answerYesNo(true);
    prompts.answerChoice(path);
    prompts.expectInfo();

    session.importSurvey(prompts);

    ASSERT_TRUE(prompts.allAnswersUsed());
    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.instruction, QStringLiteral("Document Error"));
    EXPECT_EQ(message.icon, editing::DialogIcon::Warning);
    // The fixed text ends in an opening parenthesis and the reason "(No valid document)" begins
    // with that same character, so the two checks overlap by one. Rows with a null reason check
    // only this beginning.
    EXPECT_TRUE(
        message.content.startsWith(QStringLiteral("The document is not valid or could not be loaded.\r\n(")))
        << message.content.toStdString();
    if (row.reason) {
        EXPECT_TRUE(message.content.endsWith(QLatin1String(row.reason))) << message.content.toStdString();
    }
    // The user has already agreed to clear the survey, yet a failed read must keep it. The open
    // survey can therefore be given up only once the new one has been read successfully.
    expectOpenSurveyKept();
}

INSTANTIATE_TEST_SUITE_P(Files, ImportRefusedTest, ::testing::ValuesIn(kRefusedRows), kRowName);

}  // namespace
