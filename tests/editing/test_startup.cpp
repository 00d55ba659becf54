/*
 * Checks how the program starts: which guideline files a folder offers, which folder is searched,
 * which survey the command line names and how start-up ends. Tables of rows drive parameterised
 * tests, and where files matter, a row's entries are first built in a temporary folder. Expected
 * names are put in the order readdir gives for that same folder, because no fixed order could be
 * written into a row. The start-up tests script the answers first, run start-up once, then compare
 * the recorded dialogs and the loaded catalogue.
 */
#include "editing/Startup.h"
#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TwoSiteSurvey.h"
#include "xml/Document.h"
#include "xml/FileName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;

namespace {

// Candidates are picked by name, so the kinds include entries that match by name but hold nothing
// to load: a folder, a link to nothing and a pipe.
enum class Kind { File, ReadOnlyFile, Folder, DanglingLink, Pipe };

/// One entry of a program folder; names may lead into a sub-folder.
struct Entry {
    QString name;
    Kind kind = Kind::File;
    // The defaults let a row give a name alone, as in {"lower.dnfg"}, and get an empty, writable
    // file.
    QByteArray content = {};
};

// Builds the smallest catalogue with one checkpoint. The argument version="2.0" gives <wai
// version="2.0"><cp id="1"/></wai>, and an empty argument gives a root element without attributes.
QByteArray catalogue(const char* rootAttributes)
{
    return QByteArray("<wai ") + rootAttributes + "><cp id=\"1\"/></wai>";
}

/// A program folder made of the given entries; path() ends in "/".
class Folder {
public:
    // The work is done in make() because the ASSERT macros return from the function they stand in,
    // which must be a void function and cannot be a constructor.
    explicit Folder(const std::vector<Entry>& entries)
    {
        for (const Entry& entry : entries)
            make(entry);
    }
    QString path() const { return m_dir.path() + '/'; }

private:
    void make(const Entry& entry) const
    {
        const QString target = path() + entry.name;
        // Creates the parent folders first, so "sub/nested.dnfg" works with or without an entry
        // for "sub". The reverse order does not: mkdir below fails on a folder that already
        // exists, so a Folder entry must come before entries inside it.
        QDir().mkpath(QFileInfo(target).path());
        switch (entry.kind) {
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkdir(target));
            break;
        case Kind::DanglingLink:
            // The first argument is what the link points to. Nothing creates "missing-target", so
            // the link itself exists while its target does not.
            ASSERT_TRUE(QFile::link(path() + "missing-target", target));
            break;
        case Kind::Pipe:
            // A plain open of a pipe for reading waits for a writer, so code that opened entries
            // while listing them would hang on this one.
            ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
            break;
        case Kind::File:
        case Kind::ReadOnlyFile:
            write(target, entry.content, entry.kind == Kind::ReadOnlyFile);
            break;
        }
    }
    static void write(const QString& target, const QByteArray& content, bool readOnly)
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out what is still buffered, and the permissions are taken away only after
        // that.
        file.close();
        if (readOnly)
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    // Removes the folder and its contents when the Folder goes out of scope, so a test must keep
    // the object alive for as long as it uses path().
    QTemporaryDir m_dir;
};

/// \a wanted in the order readdir lists \a folder: the order the candidates must keep.
QStringList readdirOrder(const QString& folder, const QStringList& wanted)
{
    // Filters the raw listing instead of sorting the wanted names, as the order of a listing
    // depends on the file system. A wanted name that is absent from the folder is silently
    // dropped, so a caller that needs them all must compare the sizes.
    QStringList ordered;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return ordered;
    while (const dirent* entry = ::readdir(listing)) {
        // Decodes with the counterpart of the encodeName used to make the entries, so a name such
        // as "Prüfkatalog.dnfg" compares equal again.
        const QString name = QFile::decodeName(entry->d_name);
        if (wanted.contains(name))
            ordered.append(name);
    }
    ::closedir(listing);
    return ordered;
}

/// Switches the working folder for one test, and back.
class WorkingFolder {
public:
    // The old folder is stored in the initializer list, before the body switches away from it.
    explicit WorkingFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

// ---------------------------------------------------------------------------
// The candidate list

struct ListingCase {
    const char* name;
    std::vector<Entry> entries;
    QStringList candidates;  // in any order: the listing decides it
};

// GoogleTest finds this function by its name and the argument's type and uses it to print the
// parameter. Without it, a failing row would be shown as a dump of raw bytes. The other row types
// have one for the same reason.
void PrintTo(const ListingCase& row, std::ostream* os) { *os << row.name; }

class CandidateListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(CandidateListing, TakesEveryMatchingEntryInListingOrder)
{
    const ListingCase& row = GetParam();
    const Folder folder(row.entries);
    const QStringList expected = readdirOrder(folder.path(), row.candidates);
    // Without this check, an entry that was never created would vanish from the expected list too,
    // and the comparison below could pass without testing it.
    ASSERT_EQ(expected.size(), row.candidates.size()) << "every expected candidate exists";

    EXPECT_EQ(listGuidelineCandidates(folder.path()), expected);
}

// The match is on the ending ".dnfg" in any letter case, and the dot is part of it: "nodot_dnfg"
// and the folder "dnfg" stay out, while a file named just ".dnfg" is in. Sub-folders are not
// searched, so "sub/nested.dnfg" is not offered. The last row creates its names out of
// alphabetical order, so a result that had been sorted would stand out wherever the listing itself
// is not sorted.
INSTANTIATE_TEST_SUITE_P(
    Folders, CandidateListing,
    ::testing::Values(
        ListingCase{"empty_folder", {}, {}},
        ListingCase{"letter_case_ignored",
                    {{"lower.dnfg"}, {"UPPER.DNFG"}, {"Mixed.DnFg"}},
                    {"lower.dnfg", "UPPER.DNFG", "Mixed.DnFg"}},
        ListingCase{"every_kind_of_entry",
                    {{".hidden.dnfg"},
                     {"readonly.dnfg", Kind::ReadOnlyFile},
                     {"folder.dnfg", Kind::Folder},
                     {"dangling.dnfg", Kind::DanglingLink},
                     {"pipe.dnfg", Kind::Pipe}},
                    {".hidden.dnfg", "readonly.dnfg", "folder.dnfg", "dangling.dnfg", "pipe.dnfg"}},
        ListingCase{"name_that_is_only_the_suffix", {{".dnfg"}}, {".dnfg"}},
        ListingCase{"non_ascii_name", {{"Prüfkatalog.dnfg"}}, {"Prüfkatalog.dnfg"}},
        ListingCase{"near_misses_left_out",
                    {{"kept.dnfg"},
                     {"backup.dnfg.bak"},
                     {"nodot_dnfg"},
                     {"short.dnf"},
                     {"longer.dnfgx"},
                     {"other.dcfg"},
                     {"dnfg", Kind::Folder},
                     {"sub", Kind::Folder},
                     {"sub/nested.dnfg"}},
                    {"kept.dnfg"}},
        ListingCase{
            "many_candidates_unsorted",
            {{"m.dnfg"}, {"c.dnfg"}, {"x.dnfg"}, {"a.dnfg"}, {"q.dnfg"}, {"f.dnfg"}, {"t.dnfg"}, {"k.dnfg"}},
            {"m.dnfg", "c.dnfg", "x.dnfg", "a.dnfg", "q.dnfg", "f.dnfg", "t.dnfg", "k.dnfg"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A folder that does not exist gives the same empty list as an empty one, so callers need no
// separate error path. The parent is real and just the last part is missing.
TEST(CandidateListing, FolderThatCannotBeListedHasNoCandidates)
{
    QTemporaryDir parent;
    EXPECT_TRUE(listGuidelineCandidates(parent.path() + "/missing/").isEmpty());
}

// ---------------------------------------------------------------------------
// The program folder

struct FolderCase {
    const char* name;
    QString executable;
    QString folder;
};

void PrintTo(const FolderCase& row, std::ostream* os) { *os << row.name; }

class ProgramFolder : public ::testing::TestWithParam<FolderCase> {};

// The result can be joined to a file name without adding a delimiter. That holds at both edges of
// the table: "/quorvel" gives "/", not an empty text or "//", and a bare "quorvel" gives "./".
TEST_P(ProgramFolder, IsTheExecutablesFolderEndingInADelimiter)
{
    EXPECT_EQ(programFolder(GetParam().executable), GetParam().folder);
}

// The installed row has a dot in a folder name, "quorvel.1", so a function that cut the path at a
// dot instead of at the last delimiter would fail here.
INSTANTIATE_TEST_SUITE_P(Executables, ProgramFolder,
                         ::testing::Values(FolderCase{"installed", "/opt/quorvel.1/bin/quorvel",
                                                      "/opt/quorvel.1/bin/"},
                                           FolderCase{"in_the_root_folder", "/quorvel", "/"},
                                           FolderCase{"bare_name", "quorvel", "./"}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// The installed catalogue folder, the fallback of an empty program folder

TEST(InstalledCatalogueFolder, IsTheSharedDataFolderBesideTheProgramsFolder)
{
    // The ".." stays in the text and is not resolved, so the expected value is plain joining:
    // "/usr/bin/" followed by "../share/quorvel/catalogues/". The relative "./" is treated the
    // same way.
    EXPECT_EQ(installedCatalogueFolder("/usr/bin/"), "/usr/bin/../share/quorvel/catalogues/");
    EXPECT_EQ(installedCatalogueFolder("./"), "./../share/quorvel/catalogues/");
}

/// A prefix laid out as installed: the program folder is "bin/" in it.
struct FallbackCase {
    const char* name;
    std::vector<Entry> entries;
    // Compared as text, so it must have the spelling the function returns: "bin/../share/..." and
    // not the shorter "share/...", though both lead to the same folder.
    const char* chosenFolder;  // relative to the prefix
};

void PrintTo(const FallbackCase& row, std::ostream* os) { *os << row.name; }

class CatalogueFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(CatalogueFallback, ChoosesTheProgramFolderUnlessOnlyTheInstalledOneHasCandidates)
{
    const FallbackCase& row = GetParam();
    const Folder prefix(row.entries);
    const QString chosen = guidelineFolder(prefix.path() + "bin/");
    EXPECT_EQ(chosen, prefix.path() + row.chosenFolder);
}

// The installed folder as seen from the prefix, used to create entries. The tested function
// reaches the same place from "bin/" by way of "..".
const QString kInstalled = QStringLiteral("share/quorvel/catalogues/");

// The program folder wins whenever it has a candidate, and also when neither folder has one, so a
// later message concerns the program folder. Rows without a file in "bin" list it as a folder,
// because the system can follow "bin/.." only if "bin" exists. A folder named "odd.DNFG" is enough
// to make the installed folder the choice, since the name alone counts.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, CatalogueFallback,
    ::testing::Values(FallbackCase{"program_folder_first_when_both_have_one",
                                   {{"bin/own.dnfg"}, {kInstalled + "bundled.dnfg"}},
                                   "bin/"},
                      FallbackCase{"installed_folder_when_the_program_folder_has_none",
                                   {{"bin/readme.txt"}, {kInstalled + "bundled.dnfg"}},
                                   "bin/../share/quorvel/catalogues/"},
                      FallbackCase{"any_candidate_entry_counts_in_the_installed_folder",
                                   {{"bin", Kind::Folder}, {kInstalled + "odd.DNFG", Kind::Folder}},
                                   "bin/../share/quorvel/catalogues/"},
                      FallbackCase{"program_folder_when_neither_has_one",
                                   {{"bin", Kind::Folder}, {kInstalled + "notes.txt"}},
                                   "bin/"},
                      FallbackCase{
                          "program_folder_when_nothing_is_installed", {{"bin", Kind::Folder}}, "bin/"}),
    [](const auto& row) { return std::string(row.param.name); });

// Runs the fallback through the whole of start-up. There are two installed catalogues, so the
// picker appears, and their versions differ, so "2.1" shows that the chosen file was the one
// loaded.
TEST(CatalogueFallback, StartupLoadsAnInstalledCatalogueWhenTheProgramFolderHasNone)
{
    const Folder prefix({{"bin", Kind::Folder},
                         {kInstalled + "a.dnfg", Kind::File, catalogue(R"(version="2.0")")},
                         {kInstalled + "b.dnfg", Kind::File, catalogue(R"(version="2.1")")}});
    ScriptedPrompts prompts;
    prompts.answerChoice(QStringLiteral("b.dnfg"));

    const StartupOutcome outcome = runGuidelineStartup(prefix.path() + "bin/", prompts);

    // Has to be fatal: the next line dereferences the catalogue, which exists only when the result
    // is Ready.
    ASSERT_EQ(outcome.result, StartupResult::Ready);
    EXPECT_EQ(outcome.catalogue->version(), "2.1");
    // A single call means that the picker was shown and no message came before or after it.
    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls().front().operation, "chooseGuideline");
}

// ---------------------------------------------------------------------------
// The survey named on the command line

struct ArgumentCase {
    const char* name;
    QStringList arguments;
    // No value means that no survey is to be opened, which differs from a survey with an empty
    // path.
    std::optional<QString> survey;
};

void PrintTo(const ArgumentCase& row, std::ostream* os) { *os << row.name; }

class SurveyArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(SurveyArgument, IsTheOnlyArgumentMadeAbsolute)
{
    const ArgumentCase& row = GetParam();
    EXPECT_EQ(surveyArgument(row.arguments, "/home/eva"), row.survey);
}

// The first argument is the program itself and does not count. Exactly one more, not empty, gives
// a path: "surveys/shop.xml" is joined to the working folder, and an absolute path is left alone.
// Nothing is tidied on the way, so "../x.xml" keeps its ".." and blanks in a name survive. Two
// files give no survey at all, not the first of the two.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SurveyArgument,
    ::testing::Values(ArgumentCase{"none", {"/usr/bin/quorvel"}, std::nullopt},
                      ArgumentCase{"absolute", {"quorvel", "/data/shop.xml"}, "/data/shop.xml"},
                      ArgumentCase{"relative", {"quorvel", "surveys/shop.xml"}, "/home/eva/surveys/shop.xml"},
                      ArgumentCase{"relative_through_parent", {"quorvel", "../x.xml"}, "/home/eva/../x.xml"},
                      ArgumentCase{"spaces_kept", {"quorvel", "my shop .xml"}, "/home/eva/my shop .xml"},
                      ArgumentCase{"empty", {"quorvel", ""}, std::nullopt},
                      ArgumentCase{"two_files", {"quorvel", "a.xml", "b.xml"}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SurveyArgument, WorkingFolderEndingInADelimiterIsJoinedOnce)
{
    // The root folder already ends in the delimiter, so adding another would give "//a.xml".
    EXPECT_EQ(surveyArgument({"quorvel", "a.xml"}, "/"), "/a.xml");
}

/// A file name as the system holds it, and the name a survey is written
/// under in the working folder.
struct SystemNameRow {
    const char* rowName;
    // Bytes, not a QString, because a file name on this system need not be valid UTF-8 and
    // decoding it here could already change it.
    QByteArray name;
};

void PrintTo(const SystemNameRow& row, std::ostream* os) { *os << row.rowName; }

class SurveyArgumentAsBytes : public ::testing::TestWithParam<SystemNameRow> {};

/// What `quorvel FILE` does with its argument, without the window: the
/// program's arguments, the survey among them, and Open's way of opening it.
TEST_P(SurveyArgumentAsBytes, OpensTheFileOfThatVeryName)
{
    quorvel::testing::TwoSiteSession s;
    // The folder is kept as bytes as well, so that the full name is put together without any
    // conversion of the part under test.
    const QByteArray folder = QFile::encodeName(s.folder.path());
    const QByteArray name = folder + '/' + GetParam().name;
    // The system call takes the name byte for byte, with no conversion by Qt in between. O_EXCL
    // makes it fail if the name already exists, so the file opened later is certain to be the one
    // written here.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Qt cannot remove a name that is not UTF-8 with the folder: it goes here.
    const auto removeName = qScopeGuard([&name] { ::unlink(name.constData()); });
    const QByteArray& survey = quorvel::testing::kTwoSiteSurvey;
    ASSERT_EQ(::write(fd, survey.constData(), size_t(survey.size())), ssize_t(survey.size()));
    ::close(fd);
    // The name is passed without its folder, as if typed in the working folder, so the path below
    // also depends on joining it to that folder.
    const char* argv[] = {"/usr/bin/quorvel", GetParam().name.constData()};

    const std::optional<QString> path =
        surveyArgument(programArguments(2, argv), xml::fileNameFromBytes(folder));
    ASSERT_TRUE(path);
    s.prompts.answerYesNo(true);  // the survey already open may go
    s.session.openSurveyFile(s.prompts, *path);

    // The last dialog is still the question about the open survey, so no error message followed
    // it.
    EXPECT_EQ(s.prompts.calls().back().operation.toStdString(), "askYesNo") << "no refusal shown";
    EXPECT_EQ(s.session.fMyDocPath(), *path);
    // The conversion must work in both directions: the path made from the argument has to turn
    // back into exactly the bytes the file was created with.
    EXPECT_EQ(xml::fileNameBytes(*path), name);
}

// The byte E9 announces a three-byte UTF-8 sequence, but a dot follows, so the first name is not
// valid UTF-8. C3 A9 is the valid form of the same letter. ED A0 80 has the shape of a three-byte
// sequence but would yield the surrogate D800, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(Names, SurveyArgumentAsBytes,
                         ::testing::Values(SystemNameRow{"latin1", "caf\xE9.xml"},
                                           SystemNameRow{"utf8", "caf\xC3\xA9.xml"},
                                           SystemNameRow{"invalid_sequence", "\xED\xA0\x80.xml"}),
                         [](const auto& row) { return std::string(row.param.rowName); });

// ---------------------------------------------------------------------------
// Start-up outcomes

/// The reason a load failure reports, for a program folder.
using Reason = std::function<QString(const QString& folder)>;

// The fields are filled by position, so a row can leave out trailing ones but must write {} for
// any it skips in the middle.
struct StartupCase {
    const char* name;
    std::vector<Entry> entries;
    QStringList pickerNames;              // empty: no picker expected
    std::optional<QString> pickerAnswer;  // nothing: Cancel
    StartupResult result;
    // A function and not a text, because the reason may contain the temporary folder's path, which
    // is known only when the test runs.
    Reason reason = {};    // LoadFailed only
    QString caption = {};  // Ready only: the ribbon caption made from the design-time one
    QString linkPrefix = {};
};

void PrintTo(const StartupCase& row, std::ostream* os) { *os << row.name; }

const char* iconName(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Warning:
        return "warning";
    case DialogIcon::Question:
        return "question";
    case DialogIcon::Error:
        return "error";
    case DialogIcon::Information:
        return "information";
    }
    // Reached only by a value outside the listed icons. The switch has no default label, so a
    // compiler that checks enum switches can point out an icon added later.
    return "?";
}

/// A recorded dialog as one readable line, so a mismatch shows every part.
QString describe(const PromptCall& call)
{
    // The picker is described by the names it offers. Other dialogs are described by their texts,
    // button and icon.
    if (call.operation == "chooseGuideline")
        return "chooseGuideline: " + call.names.join(", ");
    return call.operation + ": " + call.instruction + " / " + call.content + " / " + call.button + " / "
           + iconName(call.icon);
}

QString errorMessage(Str instruction, const QString& content)
{
    // Goes through describe() like the recorded calls, so the expected and the actual line cannot
    // differ in format, only in content.
    return describe({"showInfo", text(instruction), content, text(Str::ButtonOk), DialogIcon::Error, {}, {}});
}

/// The dialogs a row must raise, in order.
QStringList expectedDialogs(const StartupCase& row, const QString& folder)
{
    QStringList dialogs;
    // The picker comes first because the load can fail only after a file has been chosen. Ready
    // and PickerCancelled add no message of their own.
    if (!row.pickerNames.isEmpty())
        dialogs << "chooseGuideline: " + readdirOrder(folder, row.pickerNames).join(", ");
    if (row.result == StartupResult::NoCandidate)
        dialogs << errorMessage(Str::NoDcfgFoundTitle, text(Str::NoDcfgFoundText));
    if (row.result == StartupResult::LoadFailed)
        dialogs << errorMessage(Str::NoWaiGuidelinesTitle,
                                text(Str::NoWaiGuidelinesText).arg(row.reason(folder)));
    return dialogs;
}

/// Every row runs from a working folder that holds a valid catalogue of its
/// own, which start-up must never see.
class GuidelineStartup : public ::testing::TestWithParam<StartupCase> {
protected:
    Folder m_workingFolder{{{"decoy.dnfg", Kind::File, catalogue(R"(version="9.9")")}}};
    // Must stay declared after m_workingFolder. Members are destroyed in reverse order, so the
    // process leaves the temporary folder before that folder is removed.
    WorkingFolder m_switch{m_workingFolder.path()};
};

TEST_P(GuidelineStartup, EndsWithTheOutcomeAndDialogsOfTheProgramFolder)
{
    const StartupCase& row = GetParam();
    const Folder folder(row.entries);
    ScriptedPrompts prompts;
    // The answers are prepared before the run, because start-up asks while it runs. Cancel is also
    // an answer: an empty pickerAnswer is passed on as it is.
    if (!row.pickerNames.isEmpty())
        prompts.answerChoice(row.pickerAnswer);
    if (row.result == StartupResult::NoCandidate || row.result == StartupResult::LoadFailed)
        prompts.expectInfo();

    const StartupOutcome outcome = runGuidelineStartup(folder.path(), prompts);

    EXPECT_EQ(outcome.result, row.result);
    QStringList dialogs;
    for (const PromptCall& call : prompts.calls())
        dialogs << describe(call);
    EXPECT_EQ(dialogs, expectedDialogs(row, folder.path()));
    // Ties the pointer to the result in both directions: a catalogue exists exactly when start-up
    // is Ready. It is fatal so that the checks below never dereference a null pointer.
    ASSERT_EQ(outcome.catalogue != nullptr, row.result == StartupResult::Ready);
    if (row.result == StartupResult::Ready) {
        EXPECT_EQ(ribbonCaption(text(Str::RibbonCaption), outcome.catalogue->version()), row.caption);
        EXPECT_EQ(outcome.catalogue->linkPrefix(), row.linkPrefix);
    }
}

const QStringList kTwoCandidates{"a.dnfg", "b.dnfg"};
// The two differ in version and link prefix, so either value tells which file was loaded.
const std::vector<Entry> kTwoCatalogues{
    {"a.dnfg", Kind::File, catalogue(R"(version="2.0" linkprefix="https://a.example/")")},
    {"b.dnfg", Kind::File, catalogue(R"(version="2.1" linkprefix="https://b.example/")")}};

// In the first row, the content of "notes.txt" is a valid catalogue, so only its name keeps it
// out. One candidate is loaded without asking, even if it is hidden, and two or more bring up the
// picker. A missing and an empty version both end as "V1.0". A folder passes as a candidate and
// fails only on loading; the last row therefore expects "y.DNFG" in the picker. In "broken.dnfg"
// both elements are open, and the message names the inner one, "cp".
INSTANTIATE_TEST_SUITE_P(
    ProgramFolders, GuidelineStartup,
    ::testing::Values(
        StartupCase{"no_candidate_though_the_working_folder_has_one",
                    {{"notes.txt", Kind::File, catalogue("")}},
                    {},
                    {},
                    StartupResult::NoCandidate},
        StartupCase{"single_hidden_file_taken_without_picker",
                    {{".x.dnfg", Kind::File, catalogue(R"(version="2.0" linkprefix="https://x.example/")")}},
                    {},
                    {},
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V2.0",
                    "https://x.example/"},
        StartupCase{"single_upper_case_file",
                    {{"GUIDE.DNFG", Kind::File, catalogue(R"(version="2.2")")}},
                    {},
                    {},
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V2.2"},
        StartupCase{"version_attribute_missing",
                    {{"plain.dnfg", Kind::File, catalogue("")}},
                    {},
                    {},
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V1.0"},
        StartupCase{"version_attribute_empty",
                    {{"plain.dnfg", Kind::File, catalogue(R"(version="")")}},
                    {},
                    {},
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V1.0"},
        StartupCase{"folder_as_only_candidate",
                    {{"cat.dnfg", Kind::Folder}},
                    {},
                    {},
                    StartupResult::LoadFailed,
                    [](const QString& folder) { return text(Str::FileIsFolder).arg(folder + "cat.dnfg"); }},
        StartupCase{"file_that_is_not_a_catalogue",
                    {{"other.dnfg", Kind::File, "<guidelines><cp/></guidelines>"}},
                    {},
                    {},
                    StartupResult::LoadFailed,
                    [](const QString&) { return text(Str::NoWaiDefinitionsFound); }},
        StartupCase{"file_that_is_not_well_formed",
                    {{"broken.dnfg", Kind::File, "<wai version=\"2.0\"><cp>"}},
                    {},
                    {},
                    StartupResult::LoadFailed,
                    [](const QString&) { return text(Str::MissingCloseTag).arg("cp"); }},
        StartupCase{"two_candidates_picker_cancelled", kTwoCatalogues, kTwoCandidates, std::nullopt,
                    StartupResult::PickerCancelled},
        StartupCase{"two_candidates_first_chosen",
                    kTwoCatalogues,
                    kTwoCandidates,
                    "a.dnfg",
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V2.0",
                    "https://a.example/"},
        StartupCase{"two_candidates_second_chosen",
                    kTwoCatalogues,
                    kTwoCandidates,
                    "b.dnfg",
                    StartupResult::Ready,
                    {},
                    "Quorvel - WCAG V2.1",
                    "https://b.example/"},
        StartupCase{
            "picker_lists_only_candidates",
            {{"z.dnfg", Kind::File, catalogue(R"(version="2.0")")}, {"readme.txt"}, {"y.DNFG", Kind::Folder}},
            {"z.dnfg", "y.DNFG"},
            "z.dnfg",
            StartupResult::Ready,
            {},
            "Quorvel - WCAG V2.0"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RibbonCaption, AppendsTheVersionToWhateverTheCaptionHolds)
{
    EXPECT_EQ(ribbonCaption("Survey workbook", "3.0"), "Survey workbook - WCAG V3.0");
}

/// Any failure while the catalogue loads, an exhausted heap included, is the
/// "No WAI Guidelines" message with its reason, and start-up ends there.
TEST(GuidelineStartupFailure, OutOfMemoryWhileLoadingIsTheLoadFailureMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("wcag.dnfg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(catalogue(R"(version="2.0")"));
    file.close();
    ScriptedPrompts prompts;
    prompts.expectInfo();
    // The hook belongs to the class, not to one document, so it also reaches the document that
    // start-up creates out of the test's sight.
    xml::Document::setFaultInjection([](const QString&) { throw std::bad_alloc(); });

    const StartupOutcome outcome = runGuidelineStartup(folder.path() + '/', prompts);

    // Taken out before the checks, because a fatal check leaves the test at once and the hook
    // would then still throw in the tests that follow.
    xml::Document::setFaultInjection(nullptr);
    EXPECT_EQ(outcome.result, StartupResult::LoadFailed);
    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls().front().instruction, "No WAI Guidelines");
    EXPECT_EQ(prompts.calls().front().content, text(Str::NoWaiGuidelinesText).arg("not enough memory"));
}

}  // namespace
