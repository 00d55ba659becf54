/*
 * Drives a Session through New, Open, Save and Close with queued prompt answers, then compares
 * what remains in memory, in the site and page lists, in the command states and on disk. A common
 * fixture supplies the catalogue, the session and a private temporary folder; derived fixtures add
 * tables of start states, refused files, unwritable places and thrown failures. Answers must be
 * queued before the command that asks for them, and the recorded calls then show which dialogs
 * came and with which texts. The last table checks the save path rules directly, without a session
 * command.
 */
#include "editing/CommandStates.h"
#include "editing/SavePathCheck.h"
#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/SessionAccess.h"
#include "support/TestCatalogues.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::loadCatalogueOfVersion;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;
using quorvel::testing::SessionAccess;

namespace {

// Passed to session.conditions() on each query, so states taken before and after a command differ
// only through the session itself.
constexpr int kCheckpointCount = 3;
// Name of an attribute put on the root of the start survey, which lets a test recognise that
// document later by content instead of by address.
const QString kMarker = QStringLiteral("marker");

QString fixture(const QString& name) { return QStringLiteral(QUORVEL_FIXTURES_DIR "/session/") + name; }

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int callsOf(const ScriptedPrompts& prompts, const char* operation)
{
    int count = 0;
    // The comparison yields a bool, which adds 1 for a matching call and 0 for another.
    for (const PromptCall& call : prompts.calls())
        count += call.operation == QLatin1String(operation);
    return count;
}

/// The root's `wai` attribute of the survey stored at \a path.
QString storedVersion(const QString& path)
{
    // Loads into a document separate from the session's, so the answer comes from the disk and not
    // from memory. The file must have a root element, since the pointer is dereferenced unchecked.
    survey::SurveyDocument stored;
    stored.load(path);
    return survey::readAttribute(*stored.rootElement(), u"wai");
}

/// A session working with catalogue version 2.0, and a folder of its own for
/// the survey files it opens and saves (fixtures are copied there first, so
/// no test writes into the fixtures).
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(folder.isValid());
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
    }

    QString copyOfFixture(const QString& name, const QString& copyName = {})
    {
        const QString copy = folder.filePath(copyName.isEmpty() ? name : copyName);
        // QFile::copy refuses to overwrite, so an earlier copy under the same name has to go
        // first. Removing a file that is not there does no harm here, and the result is ignored.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(fixture(name), copy)) << name.toStdString();
        // QFile::copy carries over the permissions of the source. If the fixtures are read-only,
        // the copy would be too, and a later Save to it would fail for a reason the test is not
        // about.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }

    /// Opens \a path into a session that has no survey yet.
    void openWithoutSurvey(const QString& path)
    {
        // A separate prompt object keeps this dialog out of the fixture's prompts, so tests that
        // count calls or read the first one see just what their own commands asked.
        ScriptedPrompts choose;
        choose.answerChoice(path);
        session.openSurvey(choose);
        ASSERT_TRUE(session.surveyOpen()) << path.toStdString();
    }

    CommandStates states() const { return commandStates(session.conditions(kCheckpointCount)); }

    QTemporaryDir folder;
    // Declared before the session, which is built from it and goes on using this same object:
    // tests load another version into it after the session exists and expect Open to judge files
    // by the new one.
    guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    ScriptedPrompts prompts;
};

// ---------------------------------------------------------------------------
// The states of a survey and the transitions between them.

enum class Start { NoSurvey, NewSurvey, SurveyWithFile };
enum class Command { New, Open, Save, Close };
// Yes and No answer the question about losing the current survey. Cancel dismisses a file dialog
// instead, so "Yes, Cancel" means agreeing to clear and then choosing no file.
enum class Reply { Yes, No, ChooseAcceptedFile, ChooseRefusedFile, ChooseSavePath, Cancel, AcknowledgeError };
enum class End { NoSurvey, NewSurvey, AcceptedFile, SavedFile, Unchanged };

// The replies are listed in the order the command asks for them. The test requires each of them to
// be used, so a row also fixes how many dialogs appear: an empty list means none.
struct TransitionRow {
    const char* name;
    Start start;
    Command command;
    std::vector<Reply> replies;
    End end;
};

void PrintTo(const TransitionRow& row, std::ostream* out) { *out << row.name; }

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Transition : public FileCommandsTest, public ::testing::WithParamInterface<TransitionRow> {
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        acceptedPath = copyOfFixture(QStringLiteral("sites.xml"), QStringLiteral("accepted.xml"));
        refusedPath = copyOfFixture(QStringLiteral("other-root.xml"));
        startPath = copyOfFixture(QStringLiteral("nested-pages.xml"), QStringLiteral("start.xml"));
        // Only a path: no file exists there until a Save row creates it.
        savePath = folder.filePath(QStringLiteral("saved.xml"));
    }

    void enter(Start start)
    {
        // Holds no answers, because New asks nothing while no survey is open. Being local, it also
        // leaves the fixture's prompts empty for the command under test.
        ScriptedPrompts none;
        if (start == Start::NewSurvey)
            session.newSurvey(none);
        if (start == Start::SurveyWithFile) {
            openWithoutSurvey(startPath);
            // A site and a page selected, so that leaving the survey has lists to empty.
            session.selectSite(session.lSites().Find(QStringLiteral("Deep")));
            ASSERT_GT(session.lPages().Count(), 0);
        }
        // Marked last, once the survey exists. The attribute is written in memory only, so
        // start.xml on disk does not have it, and a survey loaded or created later lacks it too.
        if (session.surveyOpen())
            survey::writeAttribute(*session.fMyDoc()->rootElement(), kMarker, QStringLiteral("start"));
    }

    /// Whether the open survey is the one the test started with (a new
    /// document may well be allocated where the old one was).
    bool startSurveyStillOpen() const
    {
        // surveyOpen() is tested first, so the document is not dereferenced when there is none.
        return session.surveyOpen() && survey::hasAttribute(*session.fMyDoc()->rootElement(), kMarker);
    }

    // Turns the row's replies into queued answers. It runs after enter(), when acceptedPath,
    // refusedPath and savePath are set.
    void script(const std::vector<Reply>& replies)
    {
        for (Reply reply : replies) {
            switch (reply) {
            case Reply::Yes:
                prompts.answerYesNo(true);
                break;
            case Reply::No:
                prompts.answerYesNo(false);
                break;
            case Reply::ChooseAcceptedFile:
                prompts.answerChoice(acceptedPath);
                break;
            case Reply::ChooseRefusedFile:
                prompts.answerChoice(refusedPath);
                break;
            case Reply::ChooseSavePath:
                prompts.answerChoice(savePath);
                break;
            case Reply::Cancel:
                prompts.answerChoice(std::nullopt);
                break;
            // Not a choice but an expected message: it has to be queued as well, so that a row
            // without it fails to account for an error box.
            case Reply::AcknowledgeError:
                prompts.expectInfo();
                break;
            }
        }
    }

    void run(Command command)
    {
        switch (command) {
        case Command::New:
            session.newSurvey(prompts);
            break;
        case Command::Open:
            session.openSurvey(prompts);
            break;
        case Command::Save:
            session.saveSurvey(prompts);
            break;
        case Command::Close:
            session.closeSurvey(prompts);
            break;
        }
    }

    /// Every question is the one of its command, with the exact texts.
    void expectQuestionsOf(Command command)
    {
        // Open shares the "Clear survey" wording with New, since both replace the current survey;
        // only Close has its own text.
        const bool close = command == Command::Close;
        for (const PromptCall& call : prompts.calls()) {
            if (call.operation != QLatin1String("askYesNo"))
                continue;
            EXPECT_EQ(call.instruction, close ? "Close survey" : "Clear survey");
            EXPECT_EQ(call.content,
                      close
                          ? "Do you want to close the current survey (all not saved changes will be lost)?"
                          : "Do you want to clear the current survey (all not saved changes will be lost)?");
            EXPECT_EQ(call.button, "&Yes|&No");
        }
    }

    void expectNoSurvey()
    {
        EXPECT_FALSE(session.surveyOpen());
        EXPECT_EQ(session.fMySites(), nullptr);
        EXPECT_EQ(session.lSites().Count(), 0);
        EXPECT_EQ(session.lPages().Count(), 0);
        // A default-constructed CommandStates stands for nothing being enabled, so a command left
        // enabled after the survey has gone shows up here.
        EXPECT_EQ(states(), CommandStates{});
    }

    /// An open survey with nothing selected: the survey commands enabled,
    /// everything that needs a site or a page disabled, the details hidden.
    void expectFreshlyOpened()
    {
        // These two are assertions because the lines below dereference the document and its sites
        // element.
        ASSERT_TRUE(session.surveyOpen());
        ASSERT_NE(session.fMySites(), nullptr);
        EXPECT_EQ(survey::elementName(*session.fMySites()), "sites");
        EXPECT_EQ(session.fMySites()->parent(), session.fMyDoc()->rootElement());
        EXPECT_EQ(session.lSites().Selected(), -1);
        EXPECT_EQ(session.lPages().Count(), 0);
        CommandStates expected;
        // Lists what an open survey enables without a selection. The other fields keep their
        // defaults, so a command that wrongly becomes available fails the comparison just as a
        // missing one does.
        expected.save = expected.close = expected.merge = expected.compare = expected.check = expected.exportReport = expected.addSite = true;
        EXPECT_EQ(states(), expected);
    }

    QString acceptedPath, refusedPath, startPath, savePath;
};

TEST_P(Transition, EndsInTheStateOfTheTable)
{
    const TransitionRow& row = GetParam();
    enter(row.start);
    // The snapshot is taken after enter() and before the command. The entries are copied, since
    // the lists themselves may be emptied or refilled by it.
    const survey::SurveyDocument* documentBefore = session.fMyDoc();
    const QString pathBefore = session.fMyDocPath();
    const std::vector<EntryList::Entry> sitesBefore = session.lSites().entries();
    const std::vector<EntryList::Entry> pagesBefore = session.lPages().entries();
    const int siteSelectedBefore = session.lSites().Selected();
    const int pageSelectedBefore = session.lPages().Selected();
    const CommandStates statesBefore = states();
    script(row.replies);

    run(row.command);

    // A leftover answer means that a dialog the row expects did not appear.
    EXPECT_TRUE(prompts.allAnswersUsed());
    expectQuestionsOf(row.command);
    switch (row.end) {
    case End::NoSurvey:
        expectNoSurvey();
        break;
    case End::NewSurvey:
        expectFreshlyOpened();
        EXPECT_FALSE(startSurveyStillOpen());
        EXPECT_TRUE(session.fMyDocPath().isEmpty());
        EXPECT_EQ(session.lSites().Count(), 0);
        EXPECT_EQ(survey::childCount(*session.fMySites()), 0u);
        EXPECT_EQ(survey::readAttribute(*session.fMyDoc()->rootElement(), u"wai"), "2.0");
        break;
    case End::AcceptedFile:
        expectFreshlyOpened();
        EXPECT_FALSE(startSurveyStillOpen());
        EXPECT_EQ(session.fMyDocPath(), acceptedPath);
        // sites.xml holds four child elements under its sites element; the comment between them is
        // not listed.
        EXPECT_EQ(session.lSites().Count(), 4);
        break;
    case End::SavedFile:
        EXPECT_TRUE(startSurveyStillOpen());
        EXPECT_EQ(session.fMyDoc(), documentBefore);
        EXPECT_EQ(session.fMyDocPath(), savePath);
        // After a successful save the file holds exactly what the document in memory serialises
        // to, including the marker attribute.
        EXPECT_EQ(bytesOf(savePath), session.fMyDoc()->document().serialize());
        break;
    // Answering Yes does not discard the survey by itself: if the file dialog is then cancelled,
    // everything stays. Once a file has been chosen and refused, the old survey is gone, and the
    // table expects NoSurvey.
    case End::Unchanged:
        EXPECT_TRUE(startSurveyStillOpen());
        EXPECT_EQ(session.fMyDoc(), documentBefore);
        EXPECT_EQ(session.fMyDocPath(), pathBefore);
        EXPECT_EQ(session.lSites().Count(), static_cast<int>(sitesBefore.size()));
        // Compares element addresses rather than texts, which shows that the list still points
        // into the same tree and was not rebuilt from a reloaded one.
        for (int index = 0; index < session.lSites().Count(); ++index)
            EXPECT_EQ(session.lSites().Element(index), sitesBefore[static_cast<std::size_t>(index)].element);
        EXPECT_EQ(session.lPages().Count(), static_cast<int>(pagesBefore.size()));
        EXPECT_EQ(session.lSites().Selected(), siteSelectedBefore);
        EXPECT_EQ(session.lPages().Selected(), pageSelectedBefore);
        EXPECT_EQ(states(), statesBefore);
        break;
    }
}

using R = Reply;
using T = TransitionRow;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    StateTable, Transition,
    ::testing::Values(
        T{"no_survey_New", Start::NoSurvey, Command::New, {}, End::NewSurvey},
        T{"no_survey_Open_loaded", Start::NoSurvey, Command::Open, {R::ChooseAcceptedFile},
          End::AcceptedFile},
        T{"no_survey_Open_cancelled", Start::NoSurvey, Command::Open, {R::Cancel}, End::NoSurvey},
        T{"no_survey_Open_refused", Start::NoSurvey, Command::Open,
          {R::ChooseRefusedFile, R::AcknowledgeError}, End::NoSurvey},
        T{"no_survey_Save_does_nothing", Start::NoSurvey, Command::Save, {}, End::NoSurvey},
        T{"no_survey_Close_does_nothing", Start::NoSurvey, Command::Close, {}, End::NoSurvey},
        T{"new_New_yes", Start::NewSurvey, Command::New, {R::Yes}, End::NewSurvey},
        T{"with_file_New_yes", Start::SurveyWithFile, Command::New, {R::Yes}, End::NewSurvey},
        T{"new_Open_yes_loaded", Start::NewSurvey, Command::Open, {R::Yes, R::ChooseAcceptedFile},
          End::AcceptedFile},
        T{"with_file_Open_yes_loaded", Start::SurveyWithFile, Command::Open, {R::Yes, R::ChooseAcceptedFile},
          End::AcceptedFile},
        T{"new_Open_yes_cancelled", Start::NewSurvey, Command::Open, {R::Yes, R::Cancel}, End::Unchanged},
        T{"with_file_Open_yes_cancelled", Start::SurveyWithFile, Command::Open, {R::Yes, R::Cancel},
          End::Unchanged},
        T{"new_Open_yes_refused", Start::NewSurvey, Command::Open,
          {R::Yes, R::ChooseRefusedFile, R::AcknowledgeError}, End::NoSurvey},
        T{"with_file_Open_yes_refused", Start::SurveyWithFile, Command::Open,
          {R::Yes, R::ChooseRefusedFile, R::AcknowledgeError}, End::NoSurvey},
        T{"new_New_no", Start::NewSurvey, Command::New, {R::No}, End::Unchanged},
        T{"new_Open_no", Start::NewSurvey, Command::Open, {R::No}, End::Unchanged},
        T{"new_Close_no", Start::NewSurvey, Command::Close, {R::No}, End::Unchanged},
        T{"with_file_New_no", Start::SurveyWithFile, Command::New, {R::No}, End::Unchanged},
        T{"with_file_Open_no", Start::SurveyWithFile, Command::Open, {R::No}, End::Unchanged},
        T{"with_file_Close_no", Start::SurveyWithFile, Command::Close, {R::No}, End::Unchanged},
        T{"new_Save_path_chosen", Start::NewSurvey, Command::Save, {R::ChooseSavePath}, End::SavedFile},
        T{"new_Save_cancelled", Start::NewSurvey, Command::Save, {R::Cancel}, End::Unchanged},
        T{"with_file_Save_without_dialog", Start::SurveyWithFile, Command::Save, {}, End::Unchanged},
        T{"new_Close_yes", Start::NewSurvey, Command::Close, {R::Yes}, End::NoSurvey},
        T{"with_file_Close_yes", Start::SurveyWithFile, Command::Close, {R::Yes}, End::NoSurvey}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(FileCommandsTest, NewAfterCloseHasNoPathSoItsFirstSaveAsksForOne)
{
    openWithoutSurvey(copyOfFixture(QStringLiteral("sites.xml")));
    prompts.answerYesNo(true);
    session.closeSurvey(prompts);
    // The close has left no survey open, so New asks nothing and needs no queued answer.
    session.newSurvey(prompts);
    const QString path = folder.filePath(QStringLiteral("fresh.xml"));
    prompts.answerChoice(path);

    session.saveSurvey(prompts);

    // If the path of the closed survey survived, this Save would write over sites.xml without a
    // dialog and the count would be 0.
    EXPECT_EQ(callsOf(prompts, "chooseSurveySavePath"), 1);
    EXPECT_EQ(session.fMyDocPath(), path);
    EXPECT_TRUE(QFile::exists(path));
}

// ---------------------------------------------------------------------------
// Open: the checks and what a refusal says.

struct RefusalRow {
    const char* name;
    const char* fixture;
    const char* catalogueVersion;
    // The whole message as shown, including the reason in brackets, because the test compares it
    // for equality.
    const char* content;
};

void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class OpenRefused : public FileCommandsTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(OpenRefused, ShowsTheFailureInsideTheDocumentErrorAndLeavesNoSurvey)
{
    const RefusalRow& row = GetParam();
    // Replaces the 2.0 catalogue from SetUp, so each row can pair a file with the version it is
    // judged against.
    loadCatalogueOfVersion(catalogue, QString::fromUtf8(row.catalogueVersion));
    const QString path = copyOfFixture(QString::fromUtf8(row.fixture));
    const QByteArray bytesBefore = bytesOf(path);
    prompts.answerChoice(path);
    prompts.expectInfo();

    session.openSurvey(prompts);

    // Exactly the file dialog and the message: with no survey open, there is no question about
    // clearing one.
    ASSERT_EQ(prompts.calls().size(), 2u);
    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.operation, "showInfo");
    EXPECT_EQ(message.instruction, "Document Error");
    EXPECT_EQ(message.content, QString::fromUtf8(row.content));
    EXPECT_EQ(message.button, "&Ok");
    EXPECT_EQ(message.icon, DialogIcon::Warning);
    EXPECT_FALSE(session.surveyOpen());
    EXPECT_EQ(session.fMySites(), nullptr);
    EXPECT_EQ(bytesOf(path), bytesBefore) << "a refused survey file is never written";
}

// A missing version attribute and an empty one are told apart. The missing one counts as 1.0 and
// is reported as "WAI V1.0", while the empty one stays empty and gives "WAI V," with nothing after
// the V.
INSTANTIATE_TEST_SUITE_P(
    Checks, OpenRefused,
    ::testing::Values(
        RefusalRow{
            "file_does_not_load", "ends-inside-sites.xml", "2.0",
            "The document is not valid or could not be loaded.\r\n(Missing close tag in element sites)"},
        RefusalRow{"file_without_element", "only-a-comment.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n(No root element found in xml)"},
        RefusalRow{"root_of_another_name", "other-root.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n(No valid document)"},
        RefusalRow{"sites_not_a_child_of_the_root", "without-sites.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n(No valid document)"},
        RefusalRow{"other_version", "other-wai.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n"
                   "(The document was written with WAI V1.5, currently WAI V2.0 is loaded.)"},
        RefusalRow{"without_version_counts_as_1_0", "without-wai.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n"
                   "(The document was written with WAI V1.0, currently WAI V2.0 is loaded.)"},
        RefusalRow{"empty_version", "empty-wai.xml", "2.0",
                   "The document is not valid or could not be loaded.\r\n"
                   "(The document was written with WAI V, currently WAI V2.0 is loaded.)"}),
    [](const auto& row) { return std::string(row.param.name); });

struct AcceptedRow {
    const char* name;
    const char* fixture;
    const char* catalogueVersion;
    const char* versionSavedNext;  // the root's wai attribute in the file after the next Save
};

void PrintTo(const AcceptedRow& row, std::ostream* out) { *out << row.name; }

class OpenAccepted : public FileCommandsTest, public ::testing::WithParamInterface<AcceptedRow> {};

// The file itself changes only on Save, also where the check added the
// version in memory.
TEST_P(OpenAccepted, OpensWithoutAMessageAndTheNextSaveWritesTheVersion)
{
    const AcceptedRow& row = GetParam();
    loadCatalogueOfVersion(catalogue, QString::fromUtf8(row.catalogueVersion));
    const QString path = copyOfFixture(QString::fromUtf8(row.fixture));
    const QByteArray bytesBefore = bytesOf(path);
    prompts.answerChoice(path);

    session.openSurvey(prompts);

    ASSERT_TRUE(session.surveyOpen());
    EXPECT_EQ(session.fMyDocPath(), path);
    EXPECT_EQ(bytesOf(path), bytesBefore);

    // Saves to the path just opened. That file now gains whatever version the check settled on in
    // memory.
    session.saveSurvey(prompts);

    EXPECT_EQ(prompts.calls().size(), 1u) << "only the open dialog";
    EXPECT_EQ(storedVersion(path), QString::fromUtf8(row.versionSavedNext));
}

// Versions are compared without regard to letter case: the catalogue is loaded as wcag-2.2a, yet
// the saved file holds WCAG-2.2A, so opening does not replace the survey's spelling by the
// catalogue's. A file without a version is accepted under 1.0 and gets that value on saving.
INSTANTIATE_TEST_SUITE_P(
    Versions, OpenAccepted,
    ::testing::Values(AcceptedRow{"without_version_under_1_0", "without-wai.xml", "1.0", "1.0"},
                      AcceptedRow{"version_in_other_case", "wai-in-other-case.xml", "wcag-2.2a", "WCAG-2.2A"},
                      AcceptedRow{"root_name_in_other_case", "root-in-other-case.xml", "2.0", "2.0"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FileCommandsTest, OpenListsEveryChildElementOfSitesWhateverItsNameAndSelectsNone)
{
    openWithoutSurvey(copyOfFixture(QStringLiteral("sites.xml")));

    // Beta, a comment, alpha, a group named Other and an item without name.
    std::vector<QString> texts;
    for (const EntryList::Entry& entry : session.lSites().entries()) {
        texts.push_back(entry.text);
        ASSERT_NE(entry.element, nullptr);
        EXPECT_TRUE(entry.element->isElement());
        // The entries point at the nodes of the open document, not at copies, so a command that
        // takes an entry's element acts on the survey itself.
        EXPECT_EQ(entry.element->parent(), session.fMySites());
        EXPECT_EQ(survey::readAttribute(*entry.element, u"name"), entry.text);
    }
    // The list is sorted without regard to case, unlike the file's order of Beta, alpha, Other and
    // the nameless item. A plain character sort would put "Beta" before "alpha", and the item
    // without a name sorts first as empty text.
    EXPECT_EQ(texts, (std::vector<QString>{"", "alpha", "Beta", "Other"}));
    EXPECT_EQ(survey::elementName(*session.lSites().Element(3)), "group");
    EXPECT_EQ(session.lSites().Selected(), -1);
    EXPECT_EQ(session.lPages().Count(), 0);
}

// ---------------------------------------------------------------------------
// Save.

TEST_F(FileCommandsTest, NewSurveyAsksForAPathOnceThenSavesWithoutAsking)
{
    session.newSurvey(prompts);
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    prompts.answerChoice(path);
    session.saveSurvey(prompts);
    ASSERT_EQ(session.fMyDocPath(), path);
    ASSERT_TRUE(QFile::exists(path));
    // Changes the tree directly, past the session's commands, so the next Save has to serialise
    // the current document and cannot rely on being told of an edit.
    survey::writeAttribute(*survey::addChild(SessionAccess::sites(session), QStringLiteral("item")),
                           QStringLiteral("name"), QStringLiteral("Later"));

    session.saveSurvey(prompts);
    session.saveSurvey(prompts);

    // One dialog for three saves: the first one's path is kept and used by the other two.
    EXPECT_EQ(callsOf(prompts, "chooseSurveySavePath"), 1);
    EXPECT_EQ(bytesOf(path), session.fMyDoc()->document().serialize());
    EXPECT_TRUE(bytesOf(path).contains("name=\"Later\""));
}

TEST_F(FileCommandsTest, CancelledSaveDialogWritesNothingAndTheNextSaveAsksAgain)
{
    session.newSurvey(prompts);
    prompts.answerChoice(std::nullopt);
    session.saveSurvey(prompts);
    EXPECT_TRUE(session.fMyDocPath().isEmpty());
    // Nothing was copied into the folder in this test, so an empty folder also rules out a
    // leftover temporary file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    prompts.answerChoice(path);
    session.saveSurvey(prompts);

    EXPECT_EQ(callsOf(prompts, "chooseSurveySavePath"), 2);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(FileCommandsTest, SaveAfterOpenWritesBackToTheOpenedFileWithoutADialog)
{
    const QString path = copyOfFixture(QStringLiteral("sites.xml"));
    openWithoutSurvey(path);
    survey::writeAttribute(*survey::addChild(SessionAccess::sites(session), QStringLiteral("item")),
                           QStringLiteral("name"), QStringLiteral("Added"));

    session.saveSurvey(prompts);  // no answer queued: a dialog would fail the test

    survey::SurveyDocument stored;
    stored.load(path);
    const xml::Node* sites = survey::findChild(*stored.rootElement(), u"sites");
    ASSERT_NE(sites, nullptr);
    EXPECT_NE(survey::findChildByAttributeValue(*sites, u"item", u"name", u"Added", false), nullptr);
}

struct UnwritableRow {
    const char* name;
    void (*block)(const QDir&);    // makes <folder>/blocked/survey.xml unwritable
    void (*unblock)(const QDir&);  // makes it writable again
};

void PrintTo(const UnwritableRow& row, std::ostream* out) { *out << row.name; }

class SaveIntoUnwritablePlace : public FileCommandsTest,
                                public ::testing::WithParamInterface<UnwritableRow> {};

TEST_P(SaveIntoUnwritablePlace, ReportsSaveErrorWithTheReasonThenAsksAgainStartingAtTheFailedPath)
{
    const QDir base(folder.path());
    // The obstacle has to be in place before the save, and it sits on the folder "blocked", not on
    // the survey file itself.
    GetParam().block(base);
    const QString path = base.filePath(QStringLiteral("blocked/survey.xml"));
    session.newSurvey(prompts);
    const survey::SurveyDocument* document = session.fMyDoc();
    // Serialised before the save, as the reference for two later checks: the failed save left the
    // document alone, and the second one wrote exactly this.
    const QByteArray bytes = document->document().serialize();
    prompts.answerChoice(path);
    prompts.expectInfo();

    session.saveSurvey(prompts);

    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.operation, "showInfo");
    EXPECT_EQ(message.instruction, "Save Error");
    // Only the fixed start and the closing bracket are compared, because the text between them is
    // the system's own reason and varies with platform and obstacle.
    EXPECT_TRUE(
        message.content.startsWith("Could not save the document\r\n(Cannot write file \"" + path + "\": "))
        << message.content.toStdString();
    EXPECT_TRUE(message.content.endsWith(')')) << message.content.toStdString();
    EXPECT_EQ(message.button, "&Ok");
    EXPECT_EQ(message.icon, DialogIcon::Warning);
    EXPECT_EQ(session.fMyDocPath(), QString()) << "a path that failed is not kept";
    EXPECT_EQ(session.fMyDoc(), document);
    EXPECT_EQ(document->document().serialize(), bytes);

    GetParam().unblock(base);
    prompts.answerChoice(path);
    session.saveSurvey(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    ASSERT_EQ(callsOf(prompts, "chooseSurveySavePath"), 2) << "the next Save asks again";
    EXPECT_EQ(prompts.calls().front().inputText, QString()) << "the first dialog proposes nothing";
    // The failed path is remembered apart from the survey's path: fMyDocPath() stays empty, so
    // Save asks again, but the dialog offers the earlier choice as its starting point.
    EXPECT_EQ(prompts.calls().back().inputText, path) << "the dialog starts at the failed path";
    EXPECT_EQ(session.fMyDocPath(), path);
    EXPECT_EQ(bytesOf(path), bytes);
}

// Nothing to do, since the fresh temporary folder has no "blocked" in it. The function exists so
// that the row has something to call.
void leaveFolderMissing(const QDir&) {}

void makeFolder(const QDir& base) { ASSERT_TRUE(base.mkdir(QStringLiteral("blocked"))); }

// With a regular file called "blocked", the path blocked/survey.xml has a parent that cannot
// contain anything. Opening for writing is enough to create the empty file.
void putFileWhereTheFolderGoes(const QDir& base)
{
    QFile file(base.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void replaceFileByFolder(const QDir& base)
{
    // The file must be removed first, because mkdir fails while something else bears the name.
    ASSERT_TRUE(QFile::remove(base.filePath(QStringLiteral("blocked"))));
    makeFolder(base);
}

INSTANTIATE_TEST_SUITE_P(Places, SaveIntoUnwritablePlace,
                         ::testing::Values(UnwritableRow{"folder_missing", leaveFolderMissing, makeFolder},
                                           UnwritableRow{"parent_is_a_file", putFileWhereTheFolderGoes,
                                                         replaceFileByFolder}),
                         [](const auto& row) { return std::string(row.param.name); });

// A survey made with the commands is stored exactly as the survey layer
// stores the same tree built by hand.
TEST_F(FileCommandsTest, SurveyMadeWithTheCommandsIsSavedAsTheSurveyLayerWritesIt)
{
    session.newSurvey(prompts);
    for (const char* name : {"Beta", "alpha"}) {
        prompts.answerInput(true, QString::fromUtf8(name));
        session.addSite(prompts);
    }
    // Selects Beta explicitly, because addPage adds to the selected site and the sorted list does
    // not show the sites in the order they were added.
    session.selectSite(session.lSites().Find(QStringLiteral("Beta")));
    for (const char* address : {"b.html", "a.html"}) {
        prompts.answerInput(true, QString::fromUtf8(address));
        session.addPage(prompts);
    }
    const QString path = folder.filePath(QStringLiteral("made.xml"));
    prompts.answerChoice(path);
    session.saveSurvey(prompts);

    // The expected tree is built in the order the commands ran: Beta before alpha, b.html before
    // a.html. The sorted lists would show the reverse, so equal bytes prove that sorting stays in
    // the lists and does not reorder the survey.
    auto expected = survey::SurveyDocument::createForCatalogue(QStringLiteral("2.0"));
    xml::Node& sites = *survey::findChild(*expected->rootElement(), u"sites");
    // This reference is used again after a sibling has been added, so it relies on addChild
    // leaving existing nodes where they are.
    xml::Node& beta = *survey::addChild(sites, QStringLiteral("item"));
    survey::writeAttribute(beta, QStringLiteral("name"), QStringLiteral("Beta"));
    survey::writeAttribute(*survey::addChild(sites, QStringLiteral("item")), QStringLiteral("name"),
                           QStringLiteral("alpha"));
    survey::writeAttribute(*survey::addChild(beta, QStringLiteral("page")), QStringLiteral("url"),
                           QStringLiteral("b.html"));
    survey::writeAttribute(*survey::addChild(beta, QStringLiteral("page")), QStringLiteral("url"),
                           QStringLiteral("a.html"));
    EXPECT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(bytesOf(path), expected->document().serialize());
}

// ---------------------------------------------------------------------------
// A failure of any kind inside Open or Save is that command's message.

struct InjectedFault {
    const char* name;
    xml::Document::FaultInjection inject;
    // The text follows from the kind of exception: bad_alloc gives a fixed phrase, another
    // standard exception gives its what() text such as "too long", and a thrown int, which has no
    // text, gives "an unknown failure".
    const char* reason;  // as the message shows it
};

void PrintTo(const InjectedFault& row, std::ostream* out) { *out << row.name; }

class FailingFileLayer : public FileCommandsTest, public ::testing::WithParamInterface<InjectedFault> {
protected:
    // The hook is static and outlives the test, so a fault left set would strike whichever test
    // touches a document next. TearDown runs even when an assertion has ended the body early.
    void TearDown() override { xml::Document::setFaultInjection(nullptr); }
};

TEST_P(FailingFileLayer, OpenShowsDocumentErrorWithTheReasonAndLeavesNoSurvey)
{
    const QString path = copyOfFixture(QStringLiteral("sites.xml"));
    // An open survey makes the command ask first and gives it something to lose: the checks below
    // show that it is gone after the failure, not kept or half replaced.
    session.newSurvey(prompts);
    prompts.answerYesNo(true);
    prompts.answerChoice(path);
    prompts.expectInfo();
    // Set as the last step before the command, so that the preparation above cannot run into the
    // fault.
    xml::Document::setFaultInjection(GetParam().inject);

    session.openSurvey(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.instruction, "Document Error");
    EXPECT_EQ(message.content, "The document is not valid or could not be loaded.\r\n("
                                   + QString::fromUtf8(GetParam().reason) + ")");
    EXPECT_FALSE(session.surveyOpen());
    EXPECT_EQ(session.lSites().Count(), 0);
    EXPECT_EQ(states(), CommandStates{});
}

TEST_P(FailingFileLayer, SaveShowsSaveErrorWithTheReasonAndKeepsSurveyAndFile)
{
    const QString path = copyOfFixture(QStringLiteral("sites.xml"));
    openWithoutSurvey(path);
    // The added site makes memory differ from the file. The failed save must keep both sides
    // apart: the document still has "Added" and the file still equals the original fixture.
    prompts.answerInput(true, QStringLiteral("Added"));
    session.addSite(prompts);
    const survey::SurveyDocument* document = session.fMyDoc();
    const QByteArray inMemory = document->document().serialize();
    const int sites = session.lSites().Count();
    prompts.expectInfo();
    // Must follow the opening above, because the same hook makes loading fail as well.
    xml::Document::setFaultInjection(GetParam().inject);

    session.saveSurvey(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.instruction, "Save Error");
    EXPECT_EQ(message.content,
              "Could not save the document\r\n(" + QString::fromUtf8(GetParam().reason) + ")");
    EXPECT_EQ(session.fMyDoc(), document);
    EXPECT_EQ(document->document().serialize(), inMemory);
    EXPECT_EQ(session.lSites().Count(), sites);
    EXPECT_EQ(bytesOf(path), bytesOf(fixture(QStringLiteral("sites.xml"))));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Faults, FailingFileLayer,
    ::testing::Values(
        InjectedFault{"out_of_memory", [](const QString&) { throw std::bad_alloc(); }, "not enough memory"},
        InjectedFault{"standard_exception", [](const QString&) { throw std::length_error("too long"); },
                      "too long"},
        InjectedFault{"unknown_exception", [](const QString&) { throw 42; }, "an unknown failure"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// What the save dialog refuses before it hands a path to Save.

struct SavePathRow {
    const char* name;
    // Relative to the test's temporary folder, since the absolute path is known only when the test
    // runs.
    const char* relativePath;
    const char* instruction;  // of the refusal; empty when the path is accepted
};

void PrintTo(const SavePathRow& row, std::ostream* out) { *out << row.name; }

class SaveDialogPath : public FileCommandsTest, public ::testing::WithParamInterface<SavePathRow> {
protected:
    void SetUp() override
    {
        // The base has to run first, because it ends the setup when the folder is not valid.
        FileCommandsTest::SetUp();
        const QDir base(folder.path());
        ASSERT_TRUE(base.mkdir(QStringLiteral("sub")));
        for (const char* name : {"plain-file", "writable.xml", "read-only.xml"}) {
            QFile file(base.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Done after the loop, as the file could not be opened for writing once only its owner's
        // read permission is left.
        ASSERT_TRUE(QFile::setPermissions(base.filePath(QStringLiteral("read-only.xml")), QFile::ReadOwner));
    }
};

TEST_P(SaveDialogPath, IsRefusedWithAMessageSayingWhyOrAccepted)
{
    const QString path = folder.filePath(QString::fromUtf8(GetParam().relativePath));
    const std::optional<SavePathRefusal> refusal = refuseSavePath(path);
    const QString expected = QString::fromUtf8(GetParam().instruction);
    // An empty instruction marks a path that should be accepted. The early return keeps the checks
    // below from reading a refusal that is not there.
    if (expected.isEmpty()) {
        // The streamed text is evaluated only when the check fails, which is exactly when refusal
        // holds a value, so the dereference is valid.
        EXPECT_FALSE(refusal) << refusal->content.toStdString();
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->instruction, expected);
    // absolutePath() is the folder part without the last name: for missing/survey.xml it ends in
    // "missing", and for "sub" it is the temporary folder itself. The message has to name that
    // folder in each refused case.
    EXPECT_TRUE(refusal->content.contains(QFileInfo(path).absolutePath())) << refusal->content.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Paths, SaveDialogPath,
    ::testing::Values(
        SavePathRow{"new_name_in_existing_folder", "sub/survey.xml", ""},
        SavePathRow{"existing_writable_file", "writable.xml", ""},
        SavePathRow{"folder_does_not_exist", "missing/survey.xml", "Folder not found"},
        SavePathRow{"folder_is_a_regular_file", "plain-file/survey.xml", "Folder not found"},
        SavePathRow{"read_only_file", "read-only.xml", "File is read-only"},
        SavePathRow{"name_of_a_folder", "sub", "File is read-only"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
