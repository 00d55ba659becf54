/*
 * Pins down the exact bytes a survey is written as, and how loads and saves behave on real files,
 * links, devices and broken paths. twoSiteSurvey() builds in memory the tree whose expected bytes
 * are kTwoSiteSurvey, so the layout tests and the file tests measure against the same text. The
 * file tests work in a temporary folder that is new for each test, and rows with a make function
 * create their special file there just before use. Failures are expected as XmlError, and the
 * tests then look at what is left behind: the root element, the old file, the folder listing.
 */
#include "resources/Strings.h"
#include "support/PrintQString.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace quorvel::survey;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;
using quorvel::xml::XmlError;

namespace {

// The UTF-8 byte order mark. The expected bytes start with it, so serialize() has to write it even
// for a document that was parsed without one.
const QByteArray kBom = "\xEF\xBB\xBF";

// Builds expected output from source lines: the byte order mark, then the lines with CRLF after
// each, the last one included. The lines "a" and "b" give the three mark bytes followed by
// a\r\nb\r\n.
QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    // A copy, so appending below leaves kBom as it was for the next call.
    QByteArray bytes = kBom;
    for (const char* line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

// Has to stay below kBom: objects at namespace scope in one source file are initialised in order
// of definition, and crlfLines() reads kBom while this constant is being built. The result is 96
// bytes long, a number the file size test further down builds on.
const QByteArray kNewSurvey = crlfLines({
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<qvldocument wai="2.0">)",
    R"(  <sites/>)",
    R"(</qvldocument>)",
});

// Chosen to hold the awkward cases together: an empty comment attribute, a negative number, an
// apostrophe escaped in text, an ampersand escaped in an attribute, and elements without children
// that are written self-closed. The screenshot stands between two checks, so a writer that grouped
// children by element name would not match.
const QByteArray kTwoSiteSurvey = crlfLines({
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<qvldocument wai="2.0">)",
    R"(  <sites>)",
    R"(    <item name="Town library">)",
    R"(      <page url="/index.html">)",
    R"(        <check id="1.1.1" comment="">0</check>)",
    R"(        <check id="1.2.1" comment="Video without captions">1</check>)",
    R"(        <screenshot>index.png</screenshot>)",
    R"(        <check id="1.3.1" comment="ask the editors">-1</check>)",
    R"(        <comment>Start page; the logo&apos;s text alternative is fine</comment>)",
    R"(      </page>)",
    R"(      <page url="/contact.html"/>)",
    R"(    </item>)",
    R"(    <item name="Shop &amp; Service"/>)",
    R"(  </sites>)",
    R"(</qvldocument>)",
});

/// Records a verdict the way the detail panel does: the check element is
/// created with its id, then gets its number and its comment.
void recordVerdict(Node& page, const QString& id, int verdict, const QString& comment)
{
    // Looks for an existing check first, so a second verdict for the same id overwrites the number
    // and comment instead of adding a second element.
    Node* check = findChildByAttributeValue(page, u"check", u"id", id, false);
    if (!check) {
        check = addChild(page, "check");
        // Written before the comment because attribute order shows in the bytes: the expected
        // lines have id first and comment second.
        writeAttribute(*check, "id", id);
    }
    setIntegerText(*check, verdict);
    writeAttribute(*check, "comment", comment);
}

// Adds a child with one attribute and hands it back, so that the caller can go on nesting below
// it. The pointer leads into the survey's tree and is used only while that survey is alive.
Node* addNamed(Node& parent, const QString& element, const QString& attribute, const QString& value)
{
    Node* added = addChild(parent, element);
    writeAttribute(*added, attribute, value);
    return added;
}

/// The two-site survey, built through the tree operations in the order a user
/// would have made it.
std::unique_ptr<SurveyDocument> twoSiteSurvey()
{
    auto survey = SurveyDocument::createForCatalogue("2.0");
    // Relies on createForCatalogue() having made an empty sites element under the root; kNewSurvey
    // shows it as the third line.
    Node& sites = *findChild(*survey->rootElement(), u"sites");
    Node* library = addNamed(sites, "item", "name", "Town library");
    Node* index = addNamed(*library, "page", "url", "/index.html");
    recordVerdict(*index, "1.1.1", 0, "");
    recordVerdict(*index, "1.2.1", 1, "Video without captions");
    // Placed between the second and third verdict on purpose: children are expected in the order
    // they were added.
    writeChildText(*index, "screenshot", "index.png");
    recordVerdict(*index, "1.3.1", -1, "ask the editors");
    // The apostrophe is plain here and becomes &apos; only in the written bytes.
    writeChildText(*index, "comment", "Start page; the logo's text alternative is fine");
    addNamed(*library, "page", "url", "/contact.html");
    addNamed(sites, "item", "name", "Shop & Service");
    return survey;
}

// Returns a marker text when the file cannot be opened. Empty bytes would make a missing file look
// the same as an empty one, and the marker also shows up clearly in a failed comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros need that. A failed assertion leaves this helper only:
// the test is marked as failed, but its next statement still runs. The file is closed on return,
// so the bytes can be read by whatever comes next.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// --- bytes of the readable layout -----------------------------------------------

TEST(SurveyLayout, NewSurveyIsFourLines)
{
    EXPECT_EQ(SurveyDocument::createForCatalogue("2.0")->document().serialize(), kNewSurvey);
}

// create() gives less than createForCatalogue(): no attributes on the root and no sites element.
// Code that looks up sites right after create() would therefore get nothing.
TEST(SurveyLayout, CreatedDocumentHoldsDeclarationAndEmptyRoot)
{
    auto survey = SurveyDocument::create();
    const Node& top = survey->document().top();
    // Asserted rather than expected, since the two lines after it index into these children.
    ASSERT_EQ(top.childCount(), 2u);
    EXPECT_EQ(top.childAt(0)->kind(), NodeKind::Declaration);
    EXPECT_EQ(top.childAt(1), survey->rootElement());
    EXPECT_EQ(survey->rootElement()->name(), "qvldocument");
    EXPECT_EQ(survey->rootElement()->childCount(), 0u);
    EXPECT_TRUE(survey->rootElement()->attributes().empty());
}

TEST(SurveyLayout, TwoSiteSurveyIsWrittenByteForByte)
{
    EXPECT_EQ(twoSiteSurvey()->document().serialize(), kTwoSiteSurvey);
}

TEST(SurveyLayout, WrittenBytesReadBackIntoTheSameTree)
{
    SurveyDocument reread;
    reread.document().parse(kTwoSiteSurvey);
    // The byte comparison shows that parsing loses nothing and adds nothing. The lookups after it
    // show that values come out decoded, with & where the file has &amp;.
    EXPECT_EQ(reread.document().serialize(), kTwoSiteSurvey);

    Node& sites = *findChild(*reread.rootElement(), u"sites");
    ASSERT_EQ(childCount(sites), 2u);
    EXPECT_EQ(readAttribute(*childAt(sites, 1), u"name"), "Shop & Service");
    // The page lies two levels below sites, inside an item, so the last argument is true here. The
    // lookups of checks directly inside a page pass false.
    const Node* page = findChildByAttributeValue(sites, u"page", u"url", u"/index.html", true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(readChildText(*page, u"comment"), "Start page; the logo's text alternative is fine");
    EXPECT_EQ(readIntegerText(*findChildByAttributeValue(*page, u"check", u"id", u"1.3.1", false)), -1);
}

TEST(SurveyLayout, QuotesEmptyTextsAndNonAsciiTextAreWrittenAsUtf8)
{
    auto survey = SurveyDocument::createForCatalogue("2.0");
    Node& sites = *findChild(*survey->rootElement(), u"sites");
    Node* cafe = addNamed(sites, "item", "name", QString::fromUtf8("Café Müller \"東京\""));
    Node* page = addNamed(*cafe, "page", "url", "/");
    // Writing an empty text still creates the element, which then appears as <comment/> in the
    // expected lines.
    writeChildText(*page, "comment", "");
    recordVerdict(*page, "2.4.4", 2, QString::fromUtf8("Link says \"more\" – vague"));

    // The two lines with non-ASCII text are ordinary literals because a raw string would keep \x
    // as written. A hex escape runs on for as long as hex digits follow: \xBC ends before the l of
    // "ller", but a letter from a to f in that place would be swallowed. The characters are
    // expected as plain UTF-8 bytes, not as numeric references, and the double quotes as &quot;.
    const QByteArray expected = crlfLines({
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<qvldocument wai="2.0">)",
        R"(  <sites>)",
        "    <item name=\"Caf\xC3\xA9 M\xC3\xBCller &quot;\xE6\x9D\xB1\xE4\xBA\xAC&quot;\">",
        R"(      <page url="/">)",
        R"(        <comment/>)",
        "        <check id=\"2.4.4\" comment=\"Link says &quot;more&quot; \xE2\x80\x93 vague\">2</check>",
        R"(      </page>)",
        R"(    </item>)",
        R"(  </sites>)",
        R"(</qvldocument>)",
    });
    const QByteArray written = survey->document().serialize();
    EXPECT_EQ(written, expected);

    SurveyDocument reread;
    reread.document().parse(written);
    const Node* item = findChild(*findChild(*reread.rootElement(), u"sites"), u"item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(readAttribute(*item, u"name"), QString::fromUtf8("Café Müller \"東京\""));
}

/// Files that were not written by this program, and the bytes a save makes of them.
struct ForeignFile {
    // Becomes part of the test name, for which googletest accepts only letters, digits and
    // underscores.
    const char* rowName;
    // File name inside the survey folder of the fixtures directory.
    const char* fixture;
    // The complete expected file, byte order mark and CRLF included, whatever the fixture itself
    // uses.
    QByteArray savedAs;
};

class ForeignSurveyFile : public testing::TestWithParam<ForeignFile> {};

TEST_P(ForeignSurveyFile, IsSavedInTheReadableLayout)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SurveyDocument survey;
    // The macro has to expand to a string literal, because it is joined with "/survey/" at compile
    // time. The fixture is only read; the result goes to the temporary folder.
    survey.load(QStringLiteral(QUORVEL_FIXTURES_DIR "/survey/") + GetParam().fixture);
    survey.save(folder.filePath("saved.xml"));
    EXPECT_EQ(readFile(folder.filePath("saved.xml")), GetParam().savedAs);
}

// The first row expects exactly kTwoSiteSurvey, so the tabs and the missing mark of the source
// must leave no trace. The second has one XML comment before the root and one among the sites, to
// show that both keep their place and get the indentation of their level.
INSTANTIATE_TEST_SUITE_P(Rows, ForeignSurveyFile,
                         testing::Values(ForeignFile{"tab_indented_without_byte_order_mark",
                                                     "tab-indented-without-bom.xml", kTwoSiteSurvey},
                                         ForeignFile{"comments_stay_in_place", "comments.xml",
                                                     crlfLines({
                                                         R"(<?xml version="1.0" encoding="UTF-8"?>)",
                                                         R"(<!--kept before the root-->)",
                                                         R"(<qvldocument wai="2.0">)",
                                                         R"(  <sites>)",
                                                         R"(    <!--kept among the sites-->)",
                                                         R"(    <item name="Shop"/>)",
                                                         R"(  </sites>)",
                                                         R"(</qvldocument>)",
                                                     })}),
                         [](const auto& row) { return std::string(row.param.rowName); });

// --- save and load through real files ----------------------------------------------

class SurveyFiles : public testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // Deletes itself with its content when the fixture object is destroyed, and each test gets its
    // own fixture object, so fixed names such as survey.xml do not clash.
    QTemporaryDir m_folder;
};

TEST_F(SurveyFiles, SavedSurveyLoadsBackAndSavesTheSameBytes)
{
    twoSiteSurvey()->save(path("survey.xml"));
    EXPECT_EQ(readFile(path("survey.xml")), kTwoSiteSurvey);

    SurveyDocument loaded;
    loaded.load(path("survey.xml"));
    loaded.save(path("again.xml"));
    EXPECT_EQ(readFile(path("again.xml")), kTwoSiteSurvey);
}

TEST_F(SurveyFiles, SaveReplacesTheWholeOldContent)
{
    // Much longer than the 96 bytes saved over it, so a save that overwrote in place without
    // cutting the file would leave a tail of x behind.
    writeFile(path("survey.xml"), QByteArray(4096, 'x'));
    SurveyDocument::createForCatalogue("2.0")->save(path("survey.xml"));
    EXPECT_EQ(readFile(path("survey.xml")), kNewSurvey);
}

TEST_F(SurveyFiles, LoadReplacesTheWholeContent)
{
    twoSiteSurvey()->save(path("survey.xml"));
    // Starts from another catalogue version, so a wai value or sites element left over from before
    // the load would show in the bytes.
    auto survey = SurveyDocument::createForCatalogue("1.0");
    survey->load(path("survey.xml"));
    EXPECT_EQ(survey->document().serialize(), kTwoSiteSurvey);
}

// A failed load does not bring the previous tree back: rootElement() is null afterwards even
// though the survey had a root. Callers have to expect that before they use the root again.
TEST_F(SurveyFiles, LoadOfMissingFileThrowsAndLeavesNoRoot)
{
    auto survey = SurveyDocument::createForCatalogue("2.0");
    EXPECT_THROW(survey->load(path("missing.xml")), XmlError);
    EXPECT_EQ(survey->rootElement(), nullptr);
}

TEST_F(SurveyFiles, LoadOfEmptyFileFails)
{
    writeFile(path("empty.xml"), {});
    SurveyDocument survey;
    EXPECT_THROW(survey.load(path("empty.xml")), XmlError);
}

/// Where a save cannot write. Tests run as root, for whom permission bits
/// stop nothing, so every row is a path the file system itself refuses.
struct UnwritableTarget {
    const char* rowName;
    const char* relativePath;
};

// Takes its rows through WithParamInterface because SurveyFiles already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SaveFailure : public SurveyFiles, public testing::WithParamInterface<UnwritableTarget> {
protected:
    void SetUp() override
    {
        // Run first, since the lines below need the folder. The rows refer to the two names
        // created here, one as a target that is a folder and one as a parent that is a file.
        SurveyFiles::SetUp();
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder"));
        writeFile(path("plain-file"), "not a folder");
    }
};

TEST_P(SaveFailure, ThrowsWithMessageNamingThePath)
{
    const QString target = path(QString::fromUtf8(GetParam().relativePath));
    try {
        twoSiteSurvey()->save(target);
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test; it is no exception, so the handler below does not see it.
        FAIL() << "save did not fail";
    } catch (const XmlError& error) {
        // The second placeholder is filled with nothing and only the start is compared, because
        // what follows the path differs between the rows. This works as long as that placeholder
        // is the last thing in the text.
        EXPECT_TRUE(error.message().startsWith(quorvel::text(quorvel::Str::CannotWriteFile).arg(target, "")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(readFile(path("plain-file")), "not a folder");

    // A counter-check: the same survey saves into the same folder under a usable name, so the
    // failure above came from the path.
    twoSiteSurvey()->save(path("good.xml"));
    EXPECT_EQ(readFile(path("good.xml")), kTwoSiteSurvey);
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveFailure,
                         testing::Values(UnwritableTarget{"folder_does_not_exist", "no-such-folder/a.xml"},
                                         UnwritableTarget{"target_is_a_folder", "folder"},
                                         UnwritableTarget{"parent_is_a_regular_file", "plain-file/a.xml"}),
                         [](const auto& row) { return std::string(row.param.rowName); });

/// Caps the size of any file this process writes, so that writing the new
/// content fails part-way while the old file is still in place.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, as exceeding it raises SIGXFSZ, which by
    // default ends the process. Only the soft limit is lowered; the hard limit stays, so the old
    // value can be restored without privileges. The cap holds for the whole process, hence for as
    // short a scope as possible.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a killed process
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit capped = m_old;
        capped.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    // Undoes the steps in reverse: the limit goes up before the handler comes back, so there is no
    // moment with a low limit and a deadly signal.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // False when the limit could not be set. The test asserts this, as a save that then succeeded
    // would say nothing about failed writes.
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

TEST_F(SurveyFiles, FailedWriteLeavesTheOldFileByteIdentical)
{
    SurveyDocument::createForCatalogue("2.0")->save(path("survey.xml"));
    {
        // 96 + 10 gives a cap of 106 bytes. The two-site survey is several times that size, so its
        // write starts and then breaks off. The inner block ends the cap before the last save of
        // this test, which has to succeed.
        FileSizeLimit limit(kNewSurvey.size() + 10);
        ASSERT_TRUE(limit.active());
        EXPECT_THROW(twoSiteSurvey()->save(path("survey.xml")), XmlError);
    }
    EXPECT_EQ(readFile(path("survey.xml")), kNewSurvey);
    // A half-written temporary file under a visible name would appear here as a second entry.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList{"survey.xml"});

    twoSiteSurvey()->save(path("survey.xml"));
    EXPECT_EQ(readFile(path("survey.xml")), kTwoSiteSurvey);
}

// --- what is not a plain file is refused before it is read --------------------------

/// Ends the test program with a message if loading blocks, so that a loader
/// that waits on a FIFO fails the run instead of hanging it.
class BlockedLoadWatchdog {
public:
    // Installs the handler before arming the alarm, so that running out of time prints the message
    // instead of ending the program silently by default. Opening a FIFO for reading waits for a
    // writer, and these tests have none.
    BlockedLoadWatchdog()
    {
        std::signal(SIGALRM, [](int) {
            constexpr char message[] = "load blocked on a file that is not a regular file\n";
            // Inside a signal handler only async-signal-safe calls are allowed, which rules out
            // streams and exit(); write() and _exit() are on that list. The - 1 leaves out the
            // terminating zero.
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(1);
        });
        ::alarm(30);
    }
    // Cancels the pending alarm, so a load that returned in time cannot end a later test.
    ~BlockedLoadWatchdog() { ::alarm(0); }
};

/// A source that is not a regular file, or too large to read, and the
/// message that refuses it. \a make gives its path inside \a folder.
struct UnreadableSource {
    const char* rowName;
    // Returns an empty string when the file could not be made, which lets the test tell a failed
    // preparation from a refusal.
    QString (*make)(const QDir& folder);
    // The expected message, with one placeholder for the path. The load tests and the save tests
    // use the same row type with different texts here.
    quorvel::Str refusal;
};

// googletest finds this through the namespace of the type and uses it to print a row. Without it a
// row would be printed as raw bytes.
void PrintTo(const UnreadableSource& row, std::ostream* out) { *out << row.rowName; }

class RefusedSource : public SurveyFiles, public testing::WithParamInterface<UnreadableSource> {};

TEST_P(RefusedSource, FailsWithItsMessageWithoutReadingAndLeavesNoRoot)
{
    const QString source = GetParam().make(QDir(m_folder.path()));
    ASSERT_FALSE(source.isEmpty());
    auto survey = SurveyDocument::createForCatalogue("2.0");
    // Needs its name: an unnamed temporary would be destroyed at the end of the statement and
    // cancel the alarm before load() even starts.
    const BlockedLoadWatchdog watchdog;
    try {
        survey->load(source);
        FAIL() << "load did not fail";
    } catch (const XmlError& error) {
        // Compared in full, and with the path as it was passed in. For the symbolic link that is
        // the link's own name, not the FIFO behind it.
        EXPECT_EQ(error.message(), quorvel::text(GetParam().refusal).arg(source));
    }
    EXPECT_EQ(survey->rootElement(), nullptr);
}

QString makeFifo(const QDir& folder)
{
    const QString path = folder.filePath("pipe.xml");
    // The encoded name is a temporary that lives until the end of the whole expression, so the
    // pointer into it is valid during the call.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

// Ignores the folder. Reading this device never reaches an end, so a loader that reads first and
// checks later would not come back.
QString zeroDevice(const QDir&) { return QStringLiteral("/dev/zero"); }

QString makeFolder(const QDir& folder)
{
    return folder.mkdir("folder.xml") ? folder.filePath("folder.xml") : QString();
}

/// A sparse file one byte over the limit: it takes no real disk space.
QString makeOversizedFile(const QDir& folder)
{
    QFile file(folder.filePath("huge.xml"));
    // resize() sets the length without writing content, so the row stays quick however large the
    // limit is.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(quorvel::xml::Document::kMaxFileSize + 1))
        return {};
    return file.fileName();
}

/// A symbolic link leads to what it names: a link to a FIFO is a FIFO.
QString makeLinkToFifo(const QDir& folder)
{
    const QString fifo = makeFifo(folder);
    const QString link = folder.filePath("link.xml");
    return !fifo.isEmpty() && QFile::link(fifo, link) ? link : QString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedSource,
    testing::Values(UnreadableSource{"fifo", makeFifo, quorvel::Str::FileNotRegular},
                    UnreadableSource{"symbolic_link_to_a_fifo", makeLinkToFifo, quorvel::Str::FileNotRegular},
                    UnreadableSource{"character_device", zeroDevice, quorvel::Str::FileNotRegular},
                    UnreadableSource{"folder", makeFolder, quorvel::Str::FileIsFolder},
                    UnreadableSource{"sparse_file_over_the_limit", makeOversizedFile,
                                     quorvel::Str::FileTooLarge}),
    [](const auto& row) { return std::string(row.param.rowName); });

// --- only a regular file or a new name is replaced by a save -----------------------

/// A copy of the null device, which only root may make; empty otherwise.
QString makeNullDeviceCopy(const QDir& folder)
{
    // Made inside the temporary folder, so a save that did replace its target would destroy this
    // copy and not the system's null device.
    const QString path = folder.filePath("null.xml");
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? path
                                                                                            : QString();
}

/// The kind of file at \a path (symbolic links not followed), or 0.
mode_t kindOf(const QString& path)
{
    // The struct keyword is needed because stat is also the name of a function. The mask drops the
    // permission bits and leaves the file type, so a link gives S_IFLNK whatever it points to.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

class RefusedTarget : public SurveyFiles, public testing::WithParamInterface<UnreadableSource> {};

TEST_P(RefusedTarget, SaveFailsNamingThePathAndLeavesItAsItWas)
{
    const QString target = GetParam().make(QDir(m_folder.path()));
    // An ordinary user skips the row when the file could not be made; for root the same empty path
    // is a failure, caught by the next assertion.
    if (target.isEmpty() && geteuid() != 0)
        GTEST_SKIP() << "making this kind of file needs root";
    ASSERT_FALSE(target.isEmpty());
    const mode_t kind = kindOf(target);
    // Taken before the save for comparison afterwards. QDir::System is what makes FIFOs and device
    // files appear in the listing at all.
    const QStringList before =
        QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    try {
        twoSiteSurvey()->save(target);
        FAIL() << "save did not fail";
    } catch (const XmlError& error) {
        EXPECT_EQ(error.message(), quorvel::text(GetParam().refusal).arg(target));
    }
    EXPECT_EQ(kindOf(target), kind);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before)
        << "no temporary file left";
}

// The folder row meets a row of SaveFailure that expects the CannotWriteFile text as the start of
// the message. Both can hold only while the FileNotReplaceable text begins with that same wording,
// so the two texts have to be changed together.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedTarget,
                         testing::Values(UnreadableSource{"fifo", makeFifo, quorvel::Str::FileNotReplaceable},
                                         UnreadableSource{"symbolic_link_to_a_fifo", makeLinkToFifo,
                                                          quorvel::Str::FileNotReplaceable},
                                         UnreadableSource{"copy_of_the_null_device", makeNullDeviceCopy,
                                                          quorvel::Str::FileNotReplaceable},
                                         UnreadableSource{"folder", makeFolder,
                                                          quorvel::Str::FileNotReplaceable}),
                         [](const auto& row) { return std::string(row.param.rowName); });

// The save has to write through the link into archive/survey.xml. Putting a new regular file in
// place of the link would leave the archive with old content, which is why both the link and its
// target are looked at afterwards.
TEST_F(SurveyFiles, SymbolicLinkIsReadAndSavedThroughToItsTarget)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("archive"));
    const QString target = path("archive/survey.xml");
    SurveyDocument::createForCatalogue("2.0")->save(target);
    ASSERT_TRUE(QFile::link(target, path("link.xml")));

    SurveyDocument survey;
    survey.load(path("link.xml"));
    EXPECT_EQ(survey.document().serialize(), kNewSurvey);
    twoSiteSurvey()->save(path("link.xml"));

    // symLinkTarget() is empty for anything but a link and absolute otherwise, so this one
    // comparison shows that the link still exists and still leads to the same place.
    EXPECT_EQ(QFileInfo(path("link.xml")).symLinkTarget(), target);
    EXPECT_EQ(readFile(target), kTwoSiteSurvey);
}

}  // namespace
