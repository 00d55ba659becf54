/*
 * Runs the built command-line tool as a separate process and checks what a calling script would
 * see: exit code, standard output, standard error and the files left behind. Table functions
 * supply rows, and the matching slots write the input into one shared temporary folder, start the
 * tool through runTool() or runThroughShell(), and compare the results. The checks rest on three
 * exit codes: 0 for success, 1 for a command that failed, 2 for arguments that make no command.
 * The folder outlives the single test, so slots write the files they need before running the tool
 * and do not rely on those of an earlier slot. The later tests watch where output lands, and so
 * compare the kind of file before and after a run or reach below Qt to plain system calls.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ExampleSurvey.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using quorvel::testing::fileBytes;
using ToolRun = quorvel::testing::ProgramRun;

/// The tool's environment with only \a language (NAME=value each) setting
/// its language; LANGUAGE, LC_ALL, LC_MESSAGES and LANG are otherwise unset.
QProcessEnvironment environmentIn(const QStringList& language)
{
    // Starting from the system's environment keeps variables such as PATH, which the tool or the
    // shell may need; just the four language variables are taken out, so that the developer's own
    // locale cannot change the messages compared here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The removal has to come before the settings are inserted below, or it would wipe out the
    // language the caller asked for.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QLatin1String(variable));
    // Splits at the first equals sign only: "LANGUAGE=de:en" gives the name LANGUAGE and the value
    // "de:en", and a value that itself holds an equals sign stays whole.
    for (const QString& setting : language)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    return environment;
}

/// Runs the tool in \a language; English, the texts' source, unless asked otherwise.
ToolRun runTool(const QStringList& arguments, const QStringList& language = {QStringLiteral("LC_ALL=C")})
{
    // A list passed by the caller replaces the default LC_ALL=C rather than adding to it. An empty
    // list therefore runs the tool with no locale variable at all, which the language tests use.
    return quorvel::testing::runProgram(QStringLiteral(QUORVEL_TOOL_PATH), arguments, environmentIn(language));
}

/// Runs the tool through the shell \a script, in which "$0" is the tool and
/// "$@" the \a arguments, in \a folder: for what QProcess cannot do itself,
/// such as closing standard output or naming a file that is not UTF-8.
ToolRun runThroughShell(const QString& script, const QStringList& arguments, const QString& folder)
{
    // With "sh -c", the first word after the script becomes $0 and the rest become "$@". The
    // tool's path must therefore stand directly behind the script, ahead of the arguments.
    return quorvel::testing::runProgram(
        QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral(QUORVEL_TOOL_PATH)} + arguments,
        environmentIn({QStringLiteral("LC_ALL=C")}), folder);
}

/// The kind of file at \a path (symbolic links not followed), or 0.
mode_t kindOf(const QString& path)
{
    struct stat status {};
    // The file type constants under S_IFMT are not zero for an existing file, so 0 can stand for
    // "cannot be examined" without being mistaken for a kind. lstat() rather than stat() lets a
    // caller tell a symbolic link from the file it points to.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

/// The catalogue as the build put it beside the tool.
QString bundledCatalogue()
{
    // Goes by the folder of the executable, not the working directory, so the tests can be started
    // from anywhere.
    return QFileInfo(QStringLiteral(QUORVEL_TOOL_PATH)).dir().filePath(QStringLiteral("wcag22.dnfg"));
}

// True for exactly one line that is properly ended: "a\n" passes, while "a", the empty text and
// "a\nb\n" fail. A carriage return is refused too, since on a terminal it would let later text
// overwrite the beginning of the message.
bool isOneLine(const QByteArray& text)
{
    return text.endsWith('\n') && text.count('\n') == 1 && !text.contains('\r');
}

}  // namespace

// Qt Test calls the private slots in the order they are declared, and runs a slot once per row
// when a slot of the same name ending in _data exists. The helper and the folder stay outside the
// slots section, where they are not taken for tests. A new test needs its declaration here as well
// as its definition below.
class TestQuorvelTool : public QObject {
    Q_OBJECT

private:
    // Gives back the full path, ready to be passed as an argument. An existing file of that name
    // is truncated, so rows may reuse names. A failure ends the whole program: the test macros
    // leave a function with a plain return and so do not fit one that returns a value, and a run
    // without its input would prove nothing.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // The byte count is compared as well, because a write may take fewer bytes than it was
        // given. The file is closed when it goes out of scope at the end of the function, so
        // buffered bytes reach the disk before the tool opens it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // One folder for the whole test object, created with it and removed with its content when it
    // is destroyed. Names used by several tests, such as small.dnfg, refer to the same file and
    // hold whatever was written last.
    QTemporaryDir m_folder;

private slots:
    void treePrintsEveryNodeAsJson_data();
    void treePrintsEveryNodeAsJson();
    void treeCopesWithDeepNesting();
    void cataloguePrintsTheBundledCatalogue();
    void catalogueFailureIsOneLineOnStandardError();
    void reformatWritesTheReadableLayout();
    void reformatReproducesTheBundledCatalogue();
    void reformatLeavesOutputAloneWhenReadingFails();
    void checkSurvey_data();
    void checkSurvey();
    void readingFailureNamesItsPlace_data();
    void readingFailureNamesItsPlace();
    void wrongUsagePrintsUsage_data();
    void wrongUsagePrintsUsage();
    void missingFileFailsWithOneLine();
    void messagesSpeakTheSystemsLanguage_data();
    void messagesSpeakTheSystemsLanguage();
    void controlCharactersInMessagesAreEscaped_data();
    void controlCharactersInMessagesAreEscaped();
    // Reports and status
    void statusPrintsTheSurveysProgress_data();
    void statusPrintsTheSurveysProgress();
    void reportWritesCsv_data();
    void reportWritesCsv();
    void reportReplacesAnExistingFile();
    void reportWritesHtmlAndEarl_data();
    void reportWritesHtmlAndEarl();
    void earlReportOfAMissingSiteFails();
    void siteLimitsEveryFormat_data();
    void siteLimitsEveryFormat();
    void reportFailsWithOneLine_data();
    void reportFailsWithOneLine();
    // Where output lands
    void outputIsWrittenStraightIntoWhatIsNamedOnPurpose_data();
    void outputIsWrittenStraightIntoWhatIsNamedOnPurpose();
    void outputThatIsNoRegularFileIsRefused_data();
    void outputThatIsNoRegularFileIsRefused();
    void standardOutputThatCannotBeWrittenIsSaid_data();
    void standardOutputThatCannotBeWrittenIsSaid();
    void reportNeverReplacesItsSurvey_data();
    void reportNeverReplacesItsSurvey();
    void reportLargerThanTheDiskIsRefusedAtOnce();
    void fileNamesAreTakenAsTheirBytes_data();
    void fileNamesAreTakenAsTheirBytes();
};

// The rows fix which texts are decoded and which stay as written. In the first row the attribute
// "A&amp;B" and the element's leading text come out decoded, while the CDATA section and the text
// after a child keep "&amp;". Attributes are a list of pairs, not an object, so the doubled id
// survives in its order. The line breaks around the top-level comment yield no nodes.
void TestQuorvelTool::treePrintsEveryNodeAsJson_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("json");

    // Input and expected output side by side; the output is one line, split here for reading.
    QTest::newRow("every kind of node")
        << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\r\n<!-- head -->\r\n"
                      R"(<wai version="2.0"><cp id="1" id="dup" p='A&amp;B'>Text &lt;b&gt;</cp>)"
                      R"(<!--c--><![CDATA[x &amp; y]]><?pi data?>tail &amp; end</wai>)")
        << QByteArray(R"({"nodes":[{"kind":"declaration","text":"xml version=\"1.0\" encoding=\"UTF-8\""},)"
                      R"({"kind":"comment","text":" head "},)"
                      R"({"kind":"element","name":"wai","attributes":[["version","2.0"]],"text":"",)"
                      R"("children":[)"
                      R"({"kind":"element","name":"cp","attributes":[["id","1"],["id","dup"],["p","A&B"]],)"
                      R"("text":"Text <b>","children":[]},)"
                      R"({"kind":"comment","text":"c"},)"
                      R"({"kind":"cdata","text":"x &amp; y"},)"
                      R"({"kind":"pi","text":"pi data"},)"
                      R"({"kind":"text","text":"tail &amp; end"}]}]})");
    // The internal subset is not taken apart: everything between "<!" and the closing ">" becomes
    // one text, including the inner "<!ENTITY ...>" with its own angle brackets.
    QTest::newRow("document type as markup")
        << QByteArray(R"(<!DOCTYPE wai [<!ENTITY e "v">]><wai/>)")
        << QByteArray(R"({"nodes":[{"kind":"markup","text":"DOCTYPE wai [<!ENTITY e \"v\">]"},)"
                      R"({"kind":"element","name":"wai","attributes":[],"text":"","children":[]}]})");
    // "lead" becomes the element's own text, while "tail", which comes after the child, becomes a
    // text node in the children list. Joining both into one text would lose their place around the
    // child.
    QTest::newRow("own text is the run before the first child")
        << QByteArray("<p>lead<b>bold</b>tail</p>")
        << QByteArray(R"({"nodes":[{"kind":"element","name":"p","attributes":[],"text":"lead","children":[)"
                      R"({"kind":"element","name":"b","attributes":[],"text":"bold","children":[]},)"
                      R"({"kind":"text","text":"tail"}]}]})");
    QTest::newRow("escapes, controls, surrogates and UTF-8")
        << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><a q="say &quot;hi&quot;" b="back\slash">)"
                      "tab&#9;nl&#10;ctl&#1;lone&#xD800;\xC3\xA9&#x20AC;&#xD834;&#xDD1E;</a>")
        << QByteArray(R"({"nodes":[{"kind":"declaration","text":"xml version=\"1.0\" encoding=\"UTF-8\""},)"
                      R"({"kind":"element","name":"a","attributes":[["q","say \"hi\""],["b","back\\slash"]],)"
                      R"("text":"tab\tnl\nctl\u0001lone\ud800)"
                      "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                      R"(","children":[]}]})");
}

void TestQuorvelTool::treePrintsEveryNodeAsJson()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, json);

    const ToolRun run = runTool({QStringLiteral("tree"), writeFile(QStringLiteral("tree.xml"), input)});
    // Standard error is compared before the exit code, so that a failing run shows the tool's own
    // message in the test log instead of a bare number.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Compared byte for byte rather than as parsed JSON: parsing would hide a changed key order,
    // different escapes or a missing line end.
    QCOMPARE(run.out, json + '\n');
}

void TestQuorvelTool::treeCopesWithDeepNesting()
{
    const int depth = 256;  // the deepest nesting the reader takes
    // Builds 256 opening tags, one "x" and 256 closing tags on a single line, so nesting is the
    // one thing that is unusual about this input.
    const QByteArray input = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);

    const ToolRun run = runTool({QStringLiteral("tree"), writeFile(QStringLiteral("deep.xml"), input)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(R"("name":"a")"), qsizetype(depth));
    // Each of the 256 elements ends with its own "}" followed by the "]" of the list that holds
    // it; the outermost of those lists is "nodes". The one "}" left over closes the object around
    // everything.
    QVERIFY(run.out.endsWith(QByteArray(R"("text":"x","children":[])") + QByteArray("}]").repeated(depth)
                             + "}\n"));
}

void TestQuorvelTool::cataloguePrintsTheBundledCatalogue()
{
    const ToolRun run = runTool({QStringLiteral("catalogue"), bundledCatalogue()});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Keys stand in a fixed order, so the beginning can be compared byte for byte.
    QVERIFY(
        run.out.startsWith(R"({"version":"2.2","linkprefix":"https://www.w3.org/WAI/WCAG22/Understanding/",)"
                           R"("checkpoints":[{"id":"1.1.1","priority":"A","name":"non-text-content.html",)"
                           R"("text":"<b>Non-text Content</b><br>Give every image)"));

    QJsonParseError error;
    // The comparison above covers just the beginning of the output; parsing it proves that the
    // rest is complete, well-formed JSON too.
    const QJsonDocument json = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray checkpoints = json.object().value(QStringLiteral("checkpoints")).toArray();
    // Together with the first id compared above, the count and the last id pin down both ends of
    // the list without repeating its content here. All three change when checkpoints are added to
    // the bundled catalogue.
    QCOMPARE(checkpoints.size(), qsizetype(86));
    QCOMPARE(checkpoints.last().toObject().value(QStringLiteral("id")).toString(), QStringLiteral("4.1.3"));
}

void TestQuorvelTool::catalogueFailureIsOneLineOnStandardError()
{
    // The input is well-formed XML with a different root element, so reading it succeeds and the
    // failure comes from looking for the catalogue's content. That is why the message below
    // carries no path, line or column.
    const QString path = writeFile(QStringLiteral("other.dnfg"), "<guidelines><cp/></guidelines>");

    const ToolRun run = runTool({QStringLiteral("catalogue"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("No wai definitions found\n"));
}

// Shows the layout rules on one small input: a byte order mark in front, CRLF line ends, two
// blanks of indentation per level, an element without content written in its short form, and a
// line break at the very end. The input has tabs, bare line feeds and no mark, so none of this can
// come from copying it.
void TestQuorvelTool::reformatWritesTheReadableLayout()
{
    const QString input = writeFile(QStringLiteral("untidy.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wai version=\"2.0\">\n"
                                    "\t<cp id=\"1\">A &amp; B</cp>\n\t<cp id=\"2\"></cp>\n<!--c-->\n</wai>");
    const QString output = m_folder.filePath(QStringLiteral("tidy.xml"));

    const ToolRun run = runTool({QStringLiteral("reformat"), input, output});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The ampersand is escaped again on writing. The blank text between the elements of the input
    // does not come back as text; the indentation is made anew.
    QCOMPARE(fileBytes(output), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                          "<wai version=\"2.0\">\r\n"
                                          "  <cp id=\"1\">A &amp; B</cp>\r\n"
                                          "  <cp id=\"2\"/>\r\n"
                                          "  <!--c-->\r\n"
                                          "</wai>\r\n"));
}

// The bundled catalogue is already in the layout that reformat writes, so reformatting must give
// back the same bytes. The copy beside the tool is compared with the source file as well, which
// shows that the build passed it on unchanged. A catalogue edited by hand has to be put through
// reformat before this test passes again.
void TestQuorvelTool::reformatReproducesTheBundledCatalogue()
{
    const QString output = m_folder.filePath(QStringLiteral("wcag22-again.dnfg"));

    const ToolRun run = runTool({QStringLiteral("reformat"), bundledCatalogue(), output});
    QCOMPARE(run.exitCode, 0);
    const QByteArray original = fileBytes(QStringLiteral(QUORVEL_BUNDLED_CATALOGUE_SOURCE));
    // Without this check, an empty source file and empty results would compare equal and the test
    // would pass without having compared anything.
    QVERIFY(!original.isEmpty());
    QVERIFY(fileBytes(output) == original);
    QVERIFY(fileBytes(bundledCatalogue()) == original);
}

// The output file exists before the run, and its old content must survive a failed read. This
// holds only if the input is read to its end before the output is touched.
void TestQuorvelTool::reformatLeavesOutputAloneWhenReadingFails()
{
    const QString input = writeFile(QStringLiteral("broken.xml"), "<wai><cp>cut short");
    const QString output = writeFile(QStringLiteral("kept.xml"), "old content");

    const ToolRun run = runTool({QStringLiteral("reformat"), input, output});
    QCOMPARE(run.exitCode, 1);
    // The place is where the input ends: "<wai>" has 5 characters, "<cp>" has 4 and "cut short"
    // has 9, so the end is at column 19. The message names the innermost element still open, cp,
    // not the root.
    QCOMPARE(run.err, input.toUtf8() + ":1:19: Missing close tag in element cp\n");
    QCOMPARE(fileBytes(output), QByteArray("old content"));
}

// Rows pair a survey with the version it is checked against: that of the bundled catalogue, 2.2,
// when withCatalogue is set, otherwise the default 1.0. Accepted surveys print their counts to
// standard output with exit code 0; refused ones leave it empty and explain themselves on standard
// error with exit code 1.
void TestQuorvelTool::checkSurvey_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<bool>("withCatalogue");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    // Pages count at any depth below a site: "/" and "/b" lie directly in A, and "/c" lies inside
    // a group in B, which makes 3 pages in 2 sites.
    const QByteArray sites = R"(<sites><item name="A"><page url="/"/><page url="/b"/></item>)"
                             R"(<item name="B"><group><page url="/c"/></group></item></sites>)";
    const QByteArray accepted = "accepted: 2 sites, 3 pages\n";

    QTest::newRow("same version as the default")
        << R"(<qvldocument wai="1.0">)" + sites + "</qvldocument>" << false << 0 << accepted << QByteArray();
    // The root element's name is accepted here in another case than in the other rows, and the
    // missing wai attribute is read as 1.0, which equals the default.
    QTest::newRow("no version counts as 1.0")
        << "<QVLDocument>" + sites + "</QVLDocument>" << false << 0 << accepted << QByteArray();
    QTest::newRow("same version as the catalogue")
        << R"(<qvldocument wai="2.2">)" + sites + "</qvldocument>" << true << 0 << accepted << QByteArray();
    // The comment, the loose text and the processing instruction are passed over. The page element
    // directly below sites is counted as a site whatever its name, so "/direct" is the second site
    // and "/below" its one page: 2 sites, 2 pages.
    QTest::newRow("only elements among the sites are sites")
        << QByteArray(
               R"(<qvldocument wai="1.0"><sites><!--note--><item name="A"><page url="/"/></item>)"
               R"(between<?pi x?><page url="/direct"><page url="/below"/></page></sites></qvldocument>)")
        << false << 0 << QByteArray("accepted: 2 sites, 2 pages\n") << QByteArray();
    QTest::newRow("no sites yet") << QByteArray(R"(<qvldocument wai="2.2"><sites/></qvldocument>)") << true
                                  << 0 << QByteArray("accepted: 0 sites, 0 pages\n") << QByteArray();
    QTest::newRow("other version than the default")
        << R"(<qvldocument wai="2.0">)" + sites + "</qvldocument>" << false << 1 << QByteArray()
        << QByteArray("The document was written with WAI V2.0, currently WAI V1.0 is loaded.\n");
    // A missing version still means 1.0 when a catalogue is given; it does not mean "fits whatever
    // is loaded". The survey is refused against 2.2.
    QTest::newRow("no version against the catalogue")
        << "<qvldocument>" + sites + "</qvldocument>" << true << 1 << QByteArray()
        << QByteArray("The document was written with WAI V1.0, currently WAI V2.2 is loaded.\n");
    QTest::newRow("other root element") << R"(<survey wai="1.0">)" + sites + "</survey>" << false << 1
                                        << QByteArray() << QByteArray("No valid document\n");
    // The root element and version are right, but the item stands directly below the root. Without
    // a sites element the document is refused rather than counted as having no sites; compare the
    // accepted row with an empty sites element.
    QTest::newRow("no sites element")
        << QByteArray(R"(<qvldocument wai="1.0"><item name="A"/></qvldocument>)") << false << 1
        << QByteArray() << QByteArray("No valid document\n");
}

void TestQuorvelTool::checkSurvey()
{
    QFETCH(QByteArray, survey);
    QFETCH(bool, withCatalogue);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    QStringList arguments{QStringLiteral("check-survey"), writeFile(QStringLiteral("survey.xml"), survey)};
    // The option is added behind the survey's path and just for rows that ask for it, so the same
    // slot also covers the check without a catalogue.
    if (withCatalogue)
        arguments << QStringLiteral("--catalogue") << bundledCatalogue();

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// Lines and columns start at 1, and a fault at a tag is reported at the tag's first character. The
// rows also put awkward file names into the message, since the name is the part of it that comes
// from outside.
void TestQuorvelTool::readingFailureNamesItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("shownName");  // as the name shows, escaped
    QTest::addColumn<QByteArray>("content");    // null: no such file
    QTest::addColumn<QByteArray>("err");        // "{path}" stands for the file's path as shown

    QTest::newRow("close tag of another element")
        << QStringLiteral("survey.xml") << QByteArray("survey.xml")
        << QByteArray("<qvldocument wai=\"1.0\"><sites>\r\n<item name=\"A\"><page url=\"/\"></item>\r\n"
                      "</sites></qvldocument>")
        << QByteArray("{path}:2:30: Incorrect close tag in element page\n");
    // "<qvldocument wai="1.0">" has 23 characters and "<sites>" has 7, so the input ends at column
    // 31.
    QTest::newRow("cut short") << QStringLiteral("short.xml") << QByteArray("short.xml")
                               << QByteArray(R"(<qvldocument wai="1.0"><sites>)")
                               << QByteArray("{path}:1:31: Missing close tag in element sites\n");
    // The line break must appear as a backslash and an n; printed raw, it would split the message
    // into two lines and break the one-line rule that scripts rely on.
    QTest::newRow("line break in the name")
        << QStringLiteral("two\nlines.xml") << QByteArray(R"(two\nlines.xml)") << QByteArray("<a></b>")
        << QByteArray("{path}:1:4: Incorrect close tag in element a\n");
    // A name that looks like a QString::arg() placeholder must come through as it is. Filling a
    // message in several steps would put the later values into the "%1" or "%2" that the name
    // brought along.
    QTest::newRow("placeholder in the name")
        << QStringLiteral("%1%2.xml") << QByteArray("%1%2.xml") << QByteArray("<a></b>")
        << QByteArray("{path}:1:4: Incorrect close tag in element a\n");
    QTest::newRow("file that cannot be opened has no place")
        << QStringLiteral("missing.xml") << QByteArray("missing.xml") << QByteArray()
        << QByteArray("Cannot open file \"{path}\": No such file or directory\n");
}

void TestQuorvelTool::readingFailureNamesItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, shownName);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, err);
    // Tests for null, not for empty: a row could still ask for an existing file without content by
    // giving an empty but non-null array. A null content leaves the file unwritten, so opening it
    // fails.
    const QString path = content.isNull() ? m_folder.filePath(name) : writeFile(name, content);

    const ToolRun run = runTool({QStringLiteral("check-survey"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // Only the file name is compared in escaped form; the folder's path is taken over as it is.
    // The replacement changes the copy fetched for this row, not the table.
    QCOMPARE(run.err, err.replace("{path}", m_folder.path().toUtf8() + '/' + shownName));
}

// The files named here are not created by this class. A tool that opened its files before checking
// its arguments would report a missing file with exit code 1, so the expected 2 also shows that
// the arguments are judged first.
void TestQuorvelTool::wrongUsagePrintsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{QStringLiteral("print"), QStringLiteral("a.xml")};
    QTest::newRow("tree without file") << QStringList{QStringLiteral("tree")};
    QTest::newRow("tree with two files")
        << QStringList{QStringLiteral("tree"), QStringLiteral("a.xml"), QStringLiteral("b.xml")};
    QTest::newRow("reformat without output")
        << QStringList{QStringLiteral("reformat"), QStringLiteral("a.xml")};
    QTest::newRow("catalogue option without value") << QStringList{
        QStringLiteral("check-survey"), QStringLiteral("s.xml"), QStringLiteral("--catalogue")};
    QTest::newRow("catalogue option twice") << QStringList{
        QStringLiteral("check-survey"), QStringLiteral("s.xml"),       QStringLiteral("--catalogue"),
        QStringLiteral("a.dnfg"),       QStringLiteral("--catalogue"), QStringLiteral("b.dnfg")};
    QTest::newRow("catalogue option on tree")
        << QStringList{QStringLiteral("tree"), QStringLiteral("a.xml"), QStringLiteral("--catalogue"),
                       QStringLiteral("a.dnfg")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("tree"), QStringLiteral("--pretty"),
                                                   QStringLiteral("a.xml")};
    // Status and reports
    const QStringList catalogue{QStringLiteral("--catalogue"), QStringLiteral("c.dnfg")};
    // This list alone is a complete status command, and the report list below lacks just its
    // format. Rows extend them, so what is wrong with a row is what its own line adds or leaves
    // out.
    const QStringList status = QStringList{QStringLiteral("status"), QStringLiteral("s.xml")} + catalogue;
    const QStringList report = QStringList{QStringLiteral("report"), QStringLiteral("s.xml")} + catalogue
                               + QStringList{QStringLiteral("-o"), QStringLiteral("out")};
    // The list is taken by value, so adding to it leaves the shared status and report lists as
    // they are for the following rows.
    const auto with = [](QStringList arguments, std::initializer_list<const char*> more) {
        for (const char* argument : more)
            arguments << QString::fromUtf8(argument);
        return arguments;
    };
    QTest::newRow("status without catalogue")
        << QStringList{QStringLiteral("status"), QStringLiteral("s.xml")};
    QTest::newRow("status with a lower-case target") << with(status, {"--target", "aa"});
    QTest::newRow("status with an unknown target") << with(status, {"--target", "AAAA"});
    QTest::newRow("status with an empty target") << with(status, {"--target", ""});
    // The catalogue's own version is asked for with a plain A, AA or AAA. The versioned words
    // listed in the usage text are those of 2.1 and 2.0, so "2.2/AA" is refused like an unknown
    // word.
    QTest::newRow("status with the catalogue's own version as a word")
        << with(status, {"--target", "2.2/AA"});
    QTest::newRow("status with a blank-less EN") << with(status, {"--target", "EN301549"});
    QTest::newRow("status target twice") << with(status, {"--target", "A", "--target", "AA"});
    QTest::newRow("status with a format") << with(status, {"--format", "csv"});
    QTest::newRow("status with an output") << with(status, {"-o", "out"});
    QTest::newRow("status without survey")
        << QStringList{QStringLiteral("status"), QStringLiteral("--catalogue"), QStringLiteral("c.dnfg")};
    QTest::newRow("report without format") << report;
    QTest::newRow("report with an unknown format") << with(report, {"--format", "pdf"});
    QTest::newRow("report with a format in capitals") << with(report, {"--format", "CSV"});
    QTest::newRow("report with a bad target") << with(report, {"--format", "csv", "--target", "B"});
    // The earl format needs --site and is refused without it, while html and csv cover the whole
    // survey when the option is missing.
    QTest::newRow("earl report without site") << with(report, {"--format", "earl"});
    QTest::newRow("report without output") << with(
        QStringList{QStringLiteral("report"), QStringLiteral("s.xml")} + catalogue, {"--format", "csv"});
    QTest::newRow("report output without value") << with(report, {"--format", "csv", "-o"});
    QTest::newRow("report output twice") << with(report, {"--format", "csv", "-o", "other"});
    QTest::newRow("report without catalogue")
        << QStringList{QStringLiteral("report"), QStringLiteral("s.xml"), QStringLiteral("--format"),
                       QStringLiteral("csv"),    QStringLiteral("-o"),    QStringLiteral("out")};
    QTest::newRow("site option on check-survey")
        << QStringList{QStringLiteral("check-survey"), QStringLiteral("s.xml"), QStringLiteral("--site"),
                       QStringLiteral("x")};
}

// The usage text goes to standard error and standard output stays empty, so a script that captures
// the output does not take the help for a result. Exit code 2 lets it tell a wrong call from a
// command that failed.
void TestQuorvelTool::wrongUsagePrintsUsage()
{
    QFETCH(QStringList, arguments);

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("usage: quorvel-tool tree FILE\n"));
    QVERIFY(run.err.contains("quorvel-tool check-survey FILE [--catalogue DNFG]\n"));
    QVERIFY(run.err.contains("quorvel-tool status SURVEY --catalogue DNFG [--target TARGET]\n"));
    QVERIFY(run.err.contains("(TARGET is one of A, AA, AAA, 2.1/A, 2.1/AA, 2.1/AAA, 2.0/A, 2.0/AA, 2.0/AAA, "
                             "\"EN 301 549\")\n"));
    // Checked without a line end, because the rest of this usage line is left open here, unlike
    // that of the lines above.
    QVERIFY(run.err.contains("quorvel-tool report SURVEY --catalogue DNFG --format html|csv|earl"));
}

// The settings follow the usual order of the locale variables: LC_ALL goes before LC_MESSAGES,
// which goes before LANG. LANGUAGE is a list of preferences that counts only when the locale found
// this way is neither C nor POSIX.
void TestQuorvelTool::messagesSpeakTheSystemsLanguage_data()
{
    QTest::addColumn<QStringList>("language");
    QTest::addColumn<bool>("german");
    const auto row = [](const char* name, const char* settings, bool german) {
        // Turns "LANG=C LANGUAGE=de" into two settings. Skipping empty parts matters for the row
        // without a locale: splitting an empty text would otherwise give one empty setting instead
        // of none.
        QTest::newRow(name) << QString::fromLatin1(settings).split(u' ', Qt::SkipEmptyParts) << german;
    };
    row("C", "LC_ALL=C", false);
    row("English (US)", "LC_ALL=en_US.UTF-8", false);
    row("German", "LC_ALL=de_DE.UTF-8", true);
    row("German (Austria), by its language", "LC_ALL=de_AT.UTF-8", true);
    row("LANG=C", "LANG=C", false);
    row("LANG=en_US.UTF-8", "LANG=en_US.UTF-8", false);
    row("LANG=de_DE.UTF-8", "LANG=de_DE.UTF-8", true);
    row("no locale set", "", false);
    row("LANGUAGE is not heeded in the C locale", "LANG=C LANGUAGE=de", false);
    row("nor in C.UTF-8", "LANG=C.UTF-8 LANGUAGE=de", false);
    row("nor in POSIX", "LANG=POSIX LANGUAGE=de", false);
    row("nor without any locale", "LANGUAGE=de", false);
    // LC_MESSAGES decides the language of messages, so C there wins over a German LANG. The next
    // row turns the two around.
    row("messages in C though LANG is German", "LANG=de_DE.UTF-8 LC_MESSAGES=C", false);
    row("messages in German though LANG is C", "LANG=C LC_MESSAGES=de_DE.UTF-8", true);
    // The first language of the list that can be served is used: "de:en" gives German under an
    // English locale, and "en:de" in the next row gives English under a German one.
    row("LANGUAGE comes first elsewhere", "LANG=en_US.UTF-8 LANGUAGE=de:en", true);
    row("LANGUAGE asking for English first", "LANG=de_DE.UTF-8 LANGUAGE=en:de", false);
}

// Runs the tool twice per row, since the usage text and a failure message are separate texts and
// both must follow the locale. Exit codes stay the same in both languages, so scripts can depend
// on them whatever the locale.
void TestQuorvelTool::messagesSpeakTheSystemsLanguage()
{
    QFETCH(QStringList, language);
    QFETCH(bool, german);
    const QByteArray usageStart = german ? QByteArray("Aufruf: quorvel-tool tree DATEI\n")
                                         : QByteArray("usage: quorvel-tool tree FILE\n");
    // The three bytes are the low opening quotation mark used in German, in UTF-8. Only the
    // beginnings are compared, which leaves the wording behind them free.
    const QByteArray missingFileStart =
        german ? QByteArray("Die Datei \xe2\x80\x9e") : QByteArray("Cannot open file \"");

    const ToolRun usage = runTool({QStringLiteral("tree")}, language);
    QCOMPARE(usage.exitCode, 2);
    QVERIFY2(usage.err.startsWith(usageStart), usage.err.constData());
    const ToolRun missing =
        runTool({QStringLiteral("tree"), m_folder.filePath(QStringLiteral("missing.xml"))}, language);
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.startsWith(missingFileStart), missing.err.constData());
}

void TestQuorvelTool::missingFileFailsWithOneLine()
{
    const QString path = m_folder.filePath(QStringLiteral("missing.xml"));

    const ToolRun run = runTool({QStringLiteral("tree"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(isOneLine(run.err), run.err.constData());
    // The comparison stops where the reason begins. The test is about naming the file in one line,
    // not about the words for why it could not be opened.
    QVERIFY(run.err.startsWith(R"(Cannot open file ")" + path.toUtf8() + R"(": )"));
}

// The names hold characters that would act on a terminal instead of being shown. The last row is
// the counter-check: escaping everything outside ASCII would be simpler but would make ordinary
// names unreadable.
void TestQuorvelTool::controlCharactersInMessagesAreEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("line breaks") << QStringLiteral("two\r\nlines.dnfg") << QByteArray(R"(two\r\nlines.dnfg)");
    QTest::newRow("terminal escape sequence")
        << QStringLiteral("red\x1b[31m\x07.dnfg") << QByteArray(R"(red\x1b[31m\x07.dnfg)");
    // U+009B does the work of ESC followed by "[" in a single character. In UTF-8 it is the bytes
    // C2 9B, yet it is shown as \x9b, by its code point and not by its bytes.
    QTest::newRow("C1 control sequence introducer")
        << QStringLiteral("csi\u009b2J.dnfg") << QByteArray(R"(csi\x9b2J.dnfg)");
    // Shown raw, the override would turn round what follows it, so that "gfnd.txt" would look like
    // "txt.dnfg" and the name would seem to have another ending.
    QTest::newRow("right-to-left override")
        << QStringLiteral("rtl\u202egfnd.txt") << QByteArray(R"(rtl\u202egfnd.txt)");
    // The no-break space U+00A0 comes directly after the C1 controls, which end at U+009F, so this
    // row also guards the upper edge of the escaped range.
    QTest::newRow("printable Unicode is kept")
        << QStringLiteral("Caf\u00e9 \u6f22\u5b57 \u00a0.dnfg")
        << QStringLiteral("Caf\u00e9 \u6f22\u5b57 \u00a0.dnfg").toUtf8();
}

void TestQuorvelTool::controlCharactersInMessagesAreEscaped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, shown);
    // The file is not created: the failure to open it is what makes the tool print its name.
    const QString path = m_folder.filePath(name);

    const ToolRun run = runTool({QStringLiteral("catalogue"), path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLine(run.err), run.err.constData());
    QVERIFY2(run.err.contains(shown), run.err.constData());
    // Leaves out the final line feed, which is the one control byte allowed. The cast is needed
    // because char may be signed, and the bytes of "é" would then be negative and count as below
    // 0x20. Bytes from 0x80 up pass here, so a raw C1 character is caught by the comparison with
    // the expected name above.
    for (const char byte : run.err.chopped(1))
        QVERIFY2(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f, run.err.constData());
}

// ---------------------------------------------------------------------------
// Status and reports
// ---------------------------------------------------------------------------

namespace {

// One criterion per level, so that the target alone decides how many count: 1 for A, 2 for AA, 3
// for AAA. Its version 2.0 must equal the wai attribute of the example survey, or the commands
// would refuse the pair before doing their work.
const QByteArray kSmallCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<wai version="2.0">
<checkpoint id="1.1.1" priority="A" name="a.html">A</checkpoint>
<checkpoint id="1.2.1" priority="AA" name="aa.html">AA</checkpoint>
<checkpoint id="1.3.1" priority="AAA" name="aaa.html">AAA</checkpoint>
</wai>
)";

/// The example survey, with \a rootAttributes after `wai`.
QByteArray exampleSurvey(const QByteArray& rootAttributes = {})
{
    // The attributes are pasted directly behind the closing quote, so they must begin with a
    // blank, as in ' target="A"'. If the example survey's wai value were changed, nothing would be
    // replaced and the target would silently be missing.
    return QByteArray(quorvel::testing::kExampleSurvey)
        .replace(R"(wai="2.0")", R"(wai="2.0")" + rootAttributes);
}

// The byte order mark and the header stand once at the top. The records below have the same eight
// fields in this order, and lines end in CRLF.
const QByteArray kCsvHeader =
    "\xEF\xBB\xBFsite,page,criterion,level,verdict,comment,page_comment,screenshot\r\n";
// The empty field between "passed" and the page comment is the criterion's own comment. The page
// comment and the screenshot belong to the page and are repeated on each of its records. The
// semicolon in the text needs no quoting, as the fields are separated by commas.
const QByteArray kCsvLevelA =
    "Town library,/index.html,1.1.1,A,passed,,Start page; the logo's text alternative is fine,index.png\r\n";
const QByteArray kCsvLevelAA = "Town library,/index.html,1.2.1,AA,failed,Video without captions,"
                               "Start page; the logo's text alternative is fine,index.png\r\n";
const QByteArray kCsvLevelAAA = "Town library,/index.html,1.3.1,AAA,not checked,ask the editors,"
                                "Start page; the logo's text alternative is fine,index.png\r\n";

}  // namespace

// A page is complete when the counted criteria are answered, whether passed or failed. Conformance
// is "not met" as soon as a counted criterion has failed, even with answers missing, and "not
// determined" when nothing has failed but answers are missing. The site without pages is neither
// complete nor determined.
void TestQuorvelTool::statusPrintsTheSurveysProgress_data()
{
    QTest::addColumn<QByteArray>("rootAttributes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("out");

    // Ends directly before the conformance value, the first thing that differs between the
    // targets, so the variants below continue from here.
    const QByteArray library = R"({"name":"Town library","complete":false,"conformance":)";
    const QByteArray shop =
        R"({"name":"Shop & Service","complete":false,"conformance":"not determined","pages":[]})";
    const QByteArray forA =
        R"({"target":"A","sites":[)" + library
        + R"("not determined","pages":[{"url":"/index.html","complete":true,"answered":1,"counted":1,)"
          R"("screenshot":true,"missing":[]},{"url":"/contact.html","complete":false,"answered":0,"counted":1,)"
          R"("screenshot":false,"missing":["1.1.1"]}]},)"
        + shop + "]}\n";
    // Takes the target's name because two rows expect the same figures under different names,
    // "2.1/AA" and "EN 301 549". For index.html both counted criteria are answered, so the page is
    // complete, although the failed 1.2.1 makes the site "not met".
    const auto forAA = [&](const QByteArray& target) {
        return R"({"target":")" + target + R"(","sites":[)" + library
               + R"("not met","pages":[{"url":"/index.html","complete":true,"answered":2,"counted":2,)"
                 R"("screenshot":true,"missing":[]},{"url":"/contact.html","complete":false,"answered":0,)"
                 R"("counted":2,"screenshot":false,"missing":["1.1.1","1.2.1"]}]},)"
               + shop + "]}\n";
    };
    // AAA brings in 1.3.1, which is marked as not checked on index.html: 2 of 3 are answered, and
    // the page that was complete for AA no longer is.
    const QByteArray forAAA =
        R"({"target":"AAA","sites":[)" + library
        + R"("not met","pages":[{"url":"/index.html","complete":false,"answered":2,"counted":3,)"
          R"("screenshot":true,"missing":["1.3.1"]},{"url":"/contact.html","complete":false,"answered":0,)"
          R"("counted":3,"screenshot":false,"missing":["1.1.1","1.2.1","1.3.1"]}]},)"
        + shop + "]}\n";

    QTest::newRow("the survey's target") << QByteArray(R"( target="A")") << QStringList() << forA;
    QTest::newRow("no target in the survey") << QByteArray() << QStringList() << forAAA;
    // An unknown target inside a survey is treated like none at all and gives AAA, whereas the
    // same kind of mistake in --target ends with the usage text.
    QTest::newRow("an unknown target in the survey")
        << QByteArray(R"( target="a")") << QStringList() << forAAA;
    QTest::newRow("--target before the survey's")
        << QByteArray(R"( target="AA")") << QStringList{QStringLiteral("--target"), QStringLiteral("AAA")}
        << forAAA;
    QTest::newRow("--target without one in the survey")
        << QByteArray() << QStringList{QStringLiteral("--target"), QStringLiteral("A")} << forA;
    // The catalogue's 1.2.1 came with WCAG 2.1.
    QTest::newRow("--target of WCAG 2.0 leaves out a later criterion")
        << QByteArray() << QStringList{QStringLiteral("--target"), QStringLiteral("2.0/AA")}
        << QByteArray(forA).replace(R"("target":"A")", R"("target":"2.0/AA")");
    // Criterion 1.2.1 is marked as new in 2.1 in this test's catalogue, so it counts here. Under
    // "2.0/AA" in the row above it drops out, which leaves one counted criterion and the figures
    // of target A.
    QTest::newRow("--target of WCAG 2.1 takes it")
        << QByteArray() << QStringList{QStringLiteral("--target"), QStringLiteral("2.1/AA")}
        << forAA("2.1/AA");
    QTest::newRow("the survey's EN 301 549")
        << QByteArray(R"( target="EN 301 549")") << QStringList() << forAA("EN 301 549");
}

void TestQuorvelTool::statusPrintsTheSurveysProgress()
{
    QFETCH(QByteArray, rootAttributes);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, out);

    const QString survey = writeFile(QStringLiteral("status.xml"), exampleSurvey(rootAttributes));
    // Works on a copy of the shared catalogue and marks 1.2.1 with version 2.1, so that targets of
    // 2.0 and 2.1 differ. The file takes the name that other tests use for the unmarked catalogue,
    // which is why they write their own before running.
    const QString catalogue = writeFile(
        QStringLiteral("small.dnfg"),
        QByteArray(kSmallCatalogue).replace(R"(name="aa.html")", R"(name="aa.html" version="2.1")"));
    const ToolRun run = runTool(
        QStringList{QStringLiteral("status"), survey, QStringLiteral("--catalogue"), catalogue} + options);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
    // The expected text is put together by hand from pieces; parsing the output makes sure that
    // what both sides agree on really is JSON.
    QVERIFY(!QJsonDocument::fromJson(run.out).isNull());
}

void TestQuorvelTool::reportWritesCsv_data()
{
    QTest::addColumn<QByteArray>("rootAttributes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("toStandardOutput");
    QTest::addColumn<QByteArray>("csv");

    // The three commas at the end enclose the empty comment and page comment and are followed by
    // an empty screenshot, so an unanswered record still has eight fields.
    const QByteArray contactA = "Town library,/contact.html,1.1.1,A,not checked,,,\r\n";
    const QByteArray contactAA = "Town library,/contact.html,1.2.1,AA,not checked,,,\r\n";
    const QByteArray contactAAA = "Town library,/contact.html,1.3.1,AAA,not checked,,,\r\n";
    const QByteArray forAA = kCsvHeader + kCsvLevelA + kCsvLevelAA + contactA + contactAA;

    QTest::newRow("the survey's target to a file")
        << QByteArray(R"( target="AA")") << QStringList() << false << forAA;
    QTest::newRow("the survey's target to standard output")
        << QByteArray(R"( target="AA")") << QStringList() << true << forAA;
    // Without a target in the survey or on the command line the table covers level AAA: three
    // records for each of the two pages. The order is by page first, then by criterion.
    QTest::newRow("no target: AAA") << QByteArray() << QStringList() << false
                                    << kCsvHeader + kCsvLevelA + kCsvLevelAA + kCsvLevelAAA + contactA
                                           + contactAA + contactAAA;
    QTest::newRow("--target A") << QByteArray(R"( target="AA")")
                                << QStringList{QStringLiteral("--target"), QStringLiteral("A")} << true
                                << kCsvHeader + kCsvLevelA + contactA;
    QTest::newRow("--site limits the table to that site")
        << QByteArray(R"( target="AA")") << QStringList{QStringLiteral("--site"), QStringLiteral("Town library")}
        << false << forAA;
    // A site that exists but has no pages is no failure. The result is a table with just its
    // header, and the exit code is 0.
    QTest::newRow("--site of a site without pages") << QByteArray(R"( target="AA")")
                                                    << QStringList{QStringLiteral("--site"), QStringLiteral("Shop & Service")}
                                                    << false << kCsvHeader;
}

void TestQuorvelTool::reportWritesCsv()
{
    QFETCH(QByteArray, rootAttributes);
    QFETCH(QStringList, options);
    QFETCH(bool, toStandardOutput);
    QFETCH(QByteArray, csv);

    const QString survey = writeFile(QStringLiteral("report.xml"), exampleSurvey(rootAttributes));
    const QString catalogue = writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue);
    const QString output = m_folder.filePath(QStringLiteral("report.csv"));
    // Removes what an earlier row left. Otherwise an old file could pass for this row's output, or
    // make the check fail that a run to standard output creates no file.
    QFile::remove(output);
    const ToolRun run =
        runTool(QStringList{QStringLiteral("report"), survey, QStringLiteral("--catalogue"), catalogue,
                            QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"),
                            toStandardOutput ? QStringLiteral("-") : output}
                + options);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // The same bytes are expected either way, including the byte order mark on standard output.
    // The checks below make sure that the report went to one place and not to both.
    QCOMPARE(toStandardOutput ? run.out : fileBytes(output), csv);
    if (toStandardOutput)
        QVERIFY(!QFile::exists(output));
    else
        QCOMPARE(run.out, QByteArray());
}

void TestQuorvelTool::reportReplacesAnExistingFile()
{
    const QString survey = writeFile(QStringLiteral("replace.xml"), exampleSurvey(R"( target="A")"));
    const QString catalogue = writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue);
    // Far longer than the report that replaces it, so that a tool which wrote over the beginning
    // without dropping the rest would leave a tail of "x" and fail the comparison.
    const QString output = writeFile(QStringLiteral("replace.csv"), QByteArray(100000, 'x'));
    const ToolRun run =
        runTool({QStringLiteral("report"), survey, QStringLiteral("--catalogue"), catalogue,
                 QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"), output});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fileBytes(output),
             kCsvHeader + kCsvLevelA + QByteArray("Town library,/contact.html,1.1.1,A,not checked,,,\r\n"));
}

// Looks for telling pieces instead of comparing whole documents, so that layout changes in these
// formats do not break the test. The html row expects the ampersand of "Shop & Service" to be
// escaped.
void TestQuorvelTool::reportWritesHtmlAndEarl_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QByteArrayList>("contains");

    QTest::newRow("html") << QStringLiteral("html") << QString()
                          << QByteArrayList{"<!DOCTYPE html>", "<h2", "Town library", "Shop &amp; Service",
                                            "Video without captions"};
    // The site is found although its case differs, and the title then shows the survey's spelling,
    // "Town library", not the one typed.
    QTest::newRow("earl of a site named in other case")
        << QStringLiteral("earl") << QStringLiteral("town LIBRARY")
        << QByteArrayList{"\"title\":\"Town library\"", "\"conformanceTarget\":\"AA\"",
                          "\"wcagVersion\":\"2.0\"", "\"description\":\"/contact.html\""};
}

void TestQuorvelTool::reportWritesHtmlAndEarl()
{
    QFETCH(QString, format);
    QFETCH(QString, site);
    QFETCH(QByteArrayList, contains);

    QStringList arguments{QStringLiteral("report"),
                          writeFile(QStringLiteral("formats.xml"), exampleSurvey(R"( target="AA")")),
                          QStringLiteral("--catalogue"),
                          writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue),
                          QStringLiteral("--format"),
                          format,
                          QStringLiteral("-o"),
                          QStringLiteral("-")};
    // An empty site in the table means leaving the option out, which is different from passing an
    // empty name.
    if (!site.isEmpty())
        arguments << QStringLiteral("--site") << site;
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    for (const QByteArray& piece : contains)
        QVERIFY2(run.out.contains(piece), piece.constData());
}

void TestQuorvelTool::earlReportOfAMissingSiteFails()
{
    const QString output = m_folder.filePath(QStringLiteral("missing-site.json"));
    const ToolRun run =
        runTool({QStringLiteral("report"), writeFile(QStringLiteral("site.xml"), exampleSurvey()),
                 QStringLiteral("--catalogue"), writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue),
                 QStringLiteral("--format"), QStringLiteral("earl"), QStringLiteral("--site"),
                 QStringLiteral("Elsewhere"), QStringLiteral("-o"), output});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("The survey has no site named \"Elsewhere\".\n"));
    // The failed run must not leave an empty or half-written report under the name that was asked
    // for.
    QVERIFY(!QFile::exists(output));
}

// Names are looked up in two steps: an exact match wins, and otherwise a match that ignores case
// counts if there is just one. "shop" finds its own site beside "Shop", "TOWN" finds Town, and
// "SHOP" fits two sites and is refused.
void TestQuorvelTool::siteLimitsEveryFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArrayList>("contains");
    QTest::addColumn<QByteArrayList>("lacks");

    // Sites "Shop" and "shop" (another client's), and "Town".
    QTest::newRow("csv of one site") << QStringLiteral("csv") << QStringLiteral("Town") << 0
                                     << QByteArrayList{"Town,/t,"} << QByteArrayList{"Shop,", "shop,"};
    // The headings are compared with their tags because the two names differ only in case; the
    // page addresses /lower and /upper tell the sites apart as well.
    QTest::newRow("html of one site") << QStringLiteral("html") << QStringLiteral("shop") << 0
                                      << QByteArrayList{"<h2>shop</h2>", "/lower"}
                                      << QByteArrayList{"<h2>Shop</h2>", "/upper", "Town"};
    QTest::newRow("earl of the exact name among names in other case")
        << QStringLiteral("earl") << QStringLiteral("shop") << 0
        << QByteArrayList{"\"title\":\"shop\"", "/lower"} << QByteArrayList{"/upper"};
    QTest::newRow("a name only in other case is found") << QStringLiteral("csv") << QStringLiteral("TOWN") << 0
                                                        << QByteArrayList{"Town,/t,"} << QByteArrayList{"shop,"};
    QTest::newRow("a name fitting two sites is refused")
        << QStringLiteral("csv") << QStringLiteral("SHOP") << 1
        << QByteArrayList{"The survey has several sites named \"SHOP\"; give the name exactly as the survey "
                          "spells it.\n"}
        << QByteArrayList{};
    QTest::newRow("a missing site is refused in every format")
        << QStringLiteral("html") << QStringLiteral("Elsewhere") << 1
        << QByteArrayList{"The survey has no site named \"Elsewhere\".\n"} << QByteArrayList{};
}

void TestQuorvelTool::siteLimitsEveryFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, site);
    QFETCH(int, exitCode);
    QFETCH(QByteArrayList, contains);
    QFETCH(QByteArrayList, lacks);

    const QByteArray survey = R"(<qvldocument wai="2.0"><sites><item name="Shop"><page url="/upper"/></item>)"
                              R"(<item name="shop"><page url="/lower"/></item>)"
                              R"(<item name="Town"><page url="/t"/></item></sites></qvldocument>)";
    const ToolRun run =
        runTool({QStringLiteral("report"), writeFile(QStringLiteral("clients.xml"), survey),
                 QStringLiteral("--catalogue"), writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue),
                 QStringLiteral("--format"), format, QStringLiteral("--site"), site, QStringLiteral("-o"),
                 QStringLiteral("-")});
    QCOMPARE(run.exitCode, exitCode);
    // The expected pieces are looked for where the outcome puts them: in the report when the run
    // succeeds, in the error message when it fails.
    const QByteArray& shown = exitCode == 0 ? run.out : run.err;
    for (const QByteArray& piece : contains)
        QVERIFY2(shown.contains(piece), (piece + " in " + shown).constData());
    for (const QByteArray& piece : lacks)
        QVERIFY2(!shown.contains(piece), piece.constData());
}

// An empty message means that the wording is left open and the path must appear in it instead. An
// empty output marks the status rows, which write no file.
void TestQuorvelTool::reportFailsWithOneLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<QString>("output");  // relative to the test folder
    QTest::addColumn<QByteArray>("message");

    const QByteArray otherVersion = "The document was written with WAI V2.2, currently WAI V2.0 is loaded.\n";
    QTest::newRow("status of a survey of another version")
        << QStringLiteral("status") << QByteArray(R"(<qvldocument wai="2.2"><sites/></qvldocument>)")
        << QString() << otherVersion;
    QTest::newRow("report of a survey of another version")
        << QStringLiteral("report") << QByteArray(R"(<qvldocument wai="2.2"><sites/></qvldocument>)")
        << QStringLiteral("refused.csv") << otherVersion;
    QTest::newRow("status of no survey")
        << QStringLiteral("status") << QByteArray(R"(<survey wai="2.0"><sites/></survey>)") << QString()
        << QByteArray("No valid document\n");
    QTest::newRow("report into a missing folder") << QStringLiteral("report") << exampleSurvey()
                                                  << QStringLiteral("missing/folder/out.csv") << QByteArray();
}

void TestQuorvelTool::reportFailsWithOneLine()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, survey);
    QFETCH(QString, output);
    QFETCH(QByteArray, message);

    QStringList arguments{command, writeFile(QStringLiteral("failing.xml"), survey),
                          QStringLiteral("--catalogue"),
                          writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue)};
    // The status command takes neither a format nor an output and would answer these options with
    // the usage text and exit code 2 instead of the failure wanted here.
    if (command == QStringLiteral("report"))
        arguments << QStringLiteral("--format") << QStringLiteral("csv") << QStringLiteral("-o")
                  << m_folder.filePath(output);
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(isOneLine(run.err), run.err.constData());
    if (!message.isEmpty())
        QCOMPARE(run.err, message);
    else
        QVERIFY2(run.err.contains(m_folder.filePath(output).toUtf8()), run.err.constData());
    // Skipped for an empty output, since the path made from an empty name would be the test folder
    // itself, which does exist.
    if (!output.isEmpty())
        QVERIFY(!QFile::exists(m_folder.filePath(output)));
}

// ---------------------------------------------------------------------------
// Where output lands, and failures to write it
// ---------------------------------------------------------------------------

namespace {

/// What a test names as output: a path made in \a folder, or empty when
/// making it needs root and the test does not run as root.
using MakeOutput = QString (*)(const QDir& folder);

// An earlier row may have left a FIFO of this name, and mkfifo() fails on an existing path, so it
// is removed first. The empty result on failure is what the tests examine before they go on.
QString makeFifo(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("fifo.out"));
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

// Makes a character device node with major number 1, the memory devices on Linux, where minor 3 is
// the null device and minor 5 the zero device. Creating such a node normally needs root, so
// elsewhere this gives an empty path and the test is skipped.
QString makeDevice(const QDir& folder, unsigned minorNumber)
{
    const QString path = folder.filePath(QStringLiteral("device.out"));
    QFile::remove(path);
    const dev_t number = makedev(1, minorNumber);
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, number) == 0 ? path : QString();
}

// Has the device number of /dev/null under another path, so it shows whether the tool recognises
// the null device by what it is and not by its name.
QString makeNullCopy(const QDir& folder) { return makeDevice(folder, 3); }
QString makeZeroCopy(const QDir& folder) { return makeDevice(folder, 5); }
QString theNullDevice(const QDir&) { return QStringLiteral("/dev/null"); }

// The result of mkdir() is not needed: if the folder is left from an earlier run of this function,
// it serves just as well, and the path is the same.
QString makeFolder(const QDir& folder)
{
    folder.mkdir(QStringLiteral("folder.out"));
    return folder.filePath(QStringLiteral("folder.out"));
}

/// Reads a FIFO in a separate program while the tool writes into it. The
/// test holds the FIFO open for reading and writing itself, so that the
/// reader never waits for a writer that does not come (a tool that replaced
/// the FIFO instead); closing it lets the reader see the end.
class FifoReader {
public:
    // The guard is opened before cat is started. O_CLOEXEC keeps it from being inherited: if cat
    // or the tool held a copy, the FIFO would still have a writer after finish() closes this one,
    // and cat would wait forever for the end.
    explicit FifoReader(const QString& fifo)
        : m_guard(::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {
        m_reader.start(QStringLiteral("cat"), {fifo});
        m_reader.waitForStarted();
    }
    // To be called once, after the tool has ended. Closing the guard takes away the last writer,
    // so cat reads what is left, sees the end and exits; waiting before closing would not return.
    // Then cat's standard output holds what went through the FIFO.
    QByteArray finish()
    {
        ::close(m_guard);
        m_reader.waitForFinished(-1);
        return m_reader.readAllStandardOutput();
    }

private:
    int m_guard;
    QProcess m_reader;
};

QStringList reportArguments(const QString& survey, const QString& catalogue, const QString& output)
{
    return {QStringLiteral("report"), survey, QStringLiteral("--catalogue"), catalogue,
            QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("-o"), output};
}

}  // namespace

void TestQuorvelTool::outputIsWrittenStraightIntoWhatIsNamedOnPurpose_data()
{
    QTest::addColumn<QString>("command");
    // A test column needs a type known to Qt's meta-type system. A plain pointer is one, while
    // this function pointer type is not registered, so it is cast here and cast back in the slot.
    QTest::addColumn<void*>("make");  // a MakeOutput

    QTest::newRow("report into a FIFO") << QStringLiteral("report") << reinterpret_cast<void*>(&makeFifo);
    QTest::newRow("reformat into a FIFO") << QStringLiteral("reformat") << reinterpret_cast<void*>(&makeFifo);
    QTest::newRow("report into the null device")
        << QStringLiteral("report") << reinterpret_cast<void*>(&theNullDevice);
    QTest::newRow("reformat into a copy of the null device")
        << QStringLiteral("reformat") << reinterpret_cast<void*>(&makeNullCopy);
}

void TestQuorvelTool::outputIsWrittenStraightIntoWhatIsNamedOnPurpose()
{
    QFETCH(QString, command);
    QFETCH(void*, make);

    const QString output = reinterpret_cast<MakeOutput>(make)(QDir(m_folder.path()));
    // Without root an empty path means that the device could not be made, and the row is skipped.
    // With root the same result is a real failure, which the check after it reports.
    if (output.isEmpty() && ::geteuid() != 0)
        QSKIP("making a device needs root");
    QVERIFY(!output.isEmpty());
    const mode_t kind = kindOf(output);
    const QString survey = writeFile(QStringLiteral("into.xml"), exampleSurvey(R"( target="A")"));
    const QString catalogue = writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue);
    const QStringList arguments = command == QStringLiteral("report")
                                      ? reportArguments(survey, catalogue, output)
                                      : QStringList{command, survey, output};
    // The same command into a regular file says what is to be read.
    const QString plain = m_folder.filePath(QStringLiteral("plain.out"));
    // Replaces the output path in a copy of the argument list, because replaceInStrings() changes
    // the list it is called on. This run also shows that the command itself works before the
    // special output is tried.
    QCOMPARE(runTool(QStringList(arguments).replaceInStrings(output, plain)).exitCode, 0);

    const bool isFifo = kind == S_IFIFO;
    std::optional<FifoReader> reader;
    // The reader has to be in place before the tool starts, since opening a FIFO for writing or
    // filling its buffer can block without one. It is built inside the optional because a class
    // holding a QProcess can be neither copied nor moved, and the null device needs no reader.
    if (isFifo)
        reader.emplace(output);
    const ToolRun run = runTool(arguments);
    const QByteArray read = reader ? reader->finish() : QByteArray();

    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Writing to a temporary file and renaming it over the output would leave the right bytes but
    // a regular file. The unchanged kind shows that the tool wrote into the FIFO or device itself.
    QCOMPARE(kindOf(output), kind);
    if (isFifo)
        QCOMPARE(read, fileBytes(plain));
}

void TestQuorvelTool::outputThatIsNoRegularFileIsRefused_data()
{
    QTest::addColumn<void*>("make");  // a MakeOutput

    QTest::newRow("a folder") << reinterpret_cast<void*>(&makeFolder);
    // Of the character devices tried here, the null device is accepted as output and this one is
    // refused, so being a device is not enough to be written to.
    QTest::newRow("a device other than the null device") << reinterpret_cast<void*>(&makeZeroCopy);
}

void TestQuorvelTool::outputThatIsNoRegularFileIsRefused()
{
    QFETCH(void*, make);

    const QString output = reinterpret_cast<MakeOutput>(make)(QDir(m_folder.path()));
    if (output.isEmpty() && ::geteuid() != 0)
        QSKIP("making a device needs root");
    QVERIFY(!output.isEmpty());
    const mode_t kind = kindOf(output);
    const ToolRun run = runTool(reportArguments(writeFile(QStringLiteral("refused.xml"), exampleSurvey()),
                                                writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue), output));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("Cannot write file \"") + output.toUtf8()
                          + "\": it is not a regular file, and only a regular file is replaced (a folder, FIFO, "
                            "device or socket never is)\n");
    // The refusal must come without side effects: the folder or device is still there and of the
    // same kind.
    QCOMPARE(kindOf(output), kind);
}

// Runs five commands that print to standard output, each in two conditions, which gives ten rows.
// With ">&-" the tool starts without descriptor 1, and writing to it gives "Bad file descriptor".
// /dev/full accepts being opened but fails on writing, as a full disk does.
void TestQuorvelTool::standardOutputThatCannotBeWrittenIsSaid_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("arguments");  // the survey is "survey.xml", the catalogue "small.dnfg"
    QTest::addColumn<QByteArray>("reason");

    // "exec" replaces the shell with the tool, so the exit code and the messages are the tool's
    // own. The file names in the arguments are relative and work because the script runs in the
    // test folder.
    const QString closed = QStringLiteral("exec \"$0\" \"$@\" >&-");
    const QString full = QStringLiteral("exec \"$0\" \"$@\" >/dev/full");
    const QString survey = QStringLiteral("survey.xml");
    const QString catalogue = QStringLiteral("small.dnfg");
    const QList<std::pair<const char*, QStringList>> commands{
        {"report", reportArguments(survey, catalogue, QStringLiteral("-"))},
        {"status", {QStringLiteral("status"), survey, QStringLiteral("--catalogue"), catalogue}},
        {"tree", {QStringLiteral("tree"), survey}},
        {"catalogue", {QStringLiteral("catalogue"), catalogue}},
        {"check-survey", {QStringLiteral("check-survey"), survey, QStringLiteral("--catalogue"), catalogue}}};
    for (const auto& [name, arguments] : commands) {
        QTest::addRow("%s, standard output closed", name)
            << closed << arguments << QByteArray("Bad file descriptor");
        QTest::addRow("%s, standard output full", name)
            << full << arguments << QByteArray("No space left on device");
    }
}

void TestQuorvelTool::standardOutputThatCannotBeWrittenIsSaid()
{
    QFETCH(QString, script);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, reason);

    // Survey and catalogue have the same version, so the commands succeed up to the point of
    // printing, and the failed output is the one thing left to report.
    writeFile(QStringLiteral("survey.xml"), exampleSurvey());
    writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue);
    const ToolRun run = runThroughShell(script, arguments, m_folder.path());
    // Buffered output can look written until it is flushed, so the tool sees this failure only if
    // it also checks the final flush. Otherwise it would end with 0 and lose the result without a
    // word.
    QCOMPARE(run.err, "Cannot write to standard output: " + reason + '\n');
    QCOMPARE(run.exitCode, 1);
}

// A hard link has a path of its own and is not a link that could be followed, so comparing paths,
// even resolved ones, would miss it. The tool has to recognise the file itself.
void TestQuorvelTool::reportNeverReplacesItsSurvey_data()
{
    QTest::addColumn<QString>("link");  // how the output names the survey

    QTest::newRow("the survey's own path") << QString();
    QTest::newRow("a symbolic link to it") << QStringLiteral("symbolic");
    QTest::newRow("a hard link to it") << QStringLiteral("hard");
}

void TestQuorvelTool::reportNeverReplacesItsSurvey()
{
    QFETCH(QString, link);

    const QByteArray surveyBytes = exampleSurvey();
    const QString survey = writeFile(QStringLiteral("own.xml"), surveyBytes);
    QString output = survey;
    if (!link.isEmpty()) {
        output = m_folder.filePath(QStringLiteral("own-link.csv"));
        // The rows share the link's name, and creating a link fails if the name exists. Removing a
        // symbolic link removes the link and not the survey it points to.
        QFile::remove(output);
        const QByteArray from = QFile::encodeName(survey);
        const QByteArray to = QFile::encodeName(output);
        QCOMPARE(link == QStringLiteral("hard") ? ::link(from, to) : ::symlink(from, to), 0);
    }
    const ToolRun run =
        runTool(reportArguments(survey, writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue), output));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("Cannot write the report to \"") + output.toUtf8()
                          + "\": it is the survey the report is made from\n");
    // The survey's bytes are compared as well as the message, since a refusal that came after the
    // file had been opened for writing would be too late.
    QCOMPARE(fileBytes(survey), surveyBytes);
    // The symbolic link must still be a link and not have been replaced by a report. A hard link
    // and the survey's own path are regular files.
    QCOMPARE(kindOf(output), link == QStringLiteral("symbolic") ? S_IFLNK : S_IFREG);
}

// A long site name repeated on every record: a survey of a few megabytes
// whose CSV would not fit the disk. It is refused before anything is written.
void TestQuorvelTool::reportLargerThanTheDiskIsRefusedAtOnce()
{
    constexpr qint64 kNameSize = 4 * 1024 * 1024;
    // The small catalogue has three criteria and the survey names no target, so each page gives
    // three records, or 12 MiB of names. With 120 GiB free that takes 20481 pages, and as
    // "<page/>" has 7 bytes the survey itself stays near 4.3 MB.
    constexpr qint64 kRecordsPerPage = 3;
    const qint64 room = QStorageInfo(m_folder.path()).bytesAvailable();
    // QStorageInfo answers -1 when it knows nothing about the path, and the page count below would
    // be meaningless with that.
    QVERIFY(room > 0);
    // Twice the room: the free space may grow while the test runs.
    const qint64 pages = 2 * room / (kNameSize * kRecordsPerPage) + 1;
    // The name is stored once in the survey but written on each record of the table. That is how a
    // small input leads to an output larger than the disk.
    QByteArray survey = R"(<qvldocument wai="2.0"><sites><item name=")" + QByteArray(kNameSize, 'n') + "\">";
    for (qint64 page = 0; page < pages; ++page)
        survey += "<page/>";
    survey += "</item></sites></qvldocument>";
    const QString output = m_folder.filePath(QStringLiteral("huge.csv"));

    const ToolRun run = runTool(reportArguments(writeFile(QStringLiteral("huge.xml"), survey),
                                                writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue), output));
    QCOMPARE(run.exitCode, 1);
    // The byte order mark, the header, and per record the name and what follows it.
    const QRegularExpression message(QStringLiteral(
        "^The report would take .+ \\(([0-9,]+) bytes\\), but only .+ are free where \"(.+)\" is to be written; "
        "nothing was written\n$"));
    // The first group catches the exact size with its grouping commas and the second the output
    // path. The rounded sizes are left open, as they depend on the machine.
    const QRegularExpressionMatch said = message.match(QString::fromUtf8(run.err));
    QVERIFY2(said.hasMatch(), run.err.constData());
    QCOMPARE(said.captured(2), output);
    // The grouping commas must go first, because toLongLong() does not accept them: "1,234,567"
    // has to become "1234567".
    const qint64 size = said.captured(1).remove(u',').toLongLong();
    QVERIFY(size > room);
    // The names alone give this lower bound; the byte order mark, the header and the other fields
    // of the records must make the announced size larger still.
    QVERIFY(size > pages * kRecordsPerPage * kNameSize);
    QVERIFY(!QFileInfo::exists(output));
}

// ---------------------------------------------------------------------------
// File names as the system gives them
// ---------------------------------------------------------------------------

void TestQuorvelTool::fileNamesAreTakenAsTheirBytes_data()
{
    // The scripts build the names with printf because a lone byte E9, written \351 in octal, is
    // not valid UTF-8 and would not survive the way through a QString.
    QTest::addColumn<QString>("script");  // run in the test folder, holding caf\351.xml
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("a survey named in Latin-1 is read")
        << QStringLiteral("exec \"$0\" check-survey \"$(printf 'caf\\351.xml')\" --catalogue small.dnfg")
        << 0
        << QByteArray("accepted: 2 sites, 2 pages\n") << QByteArray();
    // The byte that is no UTF-8 is shown as \xe9, so the message stays valid text and still says
    // exactly which name was meant.
    QTest::newRow("a missing one is named with the byte escaped")
        << QStringLiteral("exec \"$0\" check-survey \"$(printf 'caf\\351-gone.xml')\" --catalogue small.dnfg")
        << 1 << QByteArray()
        << QByteArray("Cannot open file \"caf\\xe9-gone.xml\": No such file or directory\n");
    // There is no "exec" here, as the shell must go on to read the result. The 16 bytes are the 3
    // of the byte order mark and the 13 of "<?xml version", and head can find them only if the
    // output really has the name given.
    QTest::newRow("reformat writes under the name given")
        << QStringLiteral("\"$0\" reformat \"$(printf 'caf\\351.xml')\" \"$(printf 'n\\351u.xml')\" && "
                          "head -c 16 \"$(printf 'n\\351u.xml')\"")
        << 0 << QByteArray("\xEF\xBB\xBF<?xml version") << QByteArray();
}

void TestQuorvelTool::fileNamesAreTakenAsTheirBytes()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const QByteArray folder = QFile::encodeName(m_folder.path());
    const QByteArray name = folder + "/caf\xE9.xml";
    // Qt cannot remove these names from the test folder: they go here.
    const auto removeNames = qScopeGuard([&folder] {
        // Registered before the file is created, and run on leaving the function, also when a
        // failed check returns early. The second name is made by the reformat row alone; for the
        // others unlink() fails and the result is not looked at.
        for (const char* made : {"/caf\xE9.xml", "/n\xE9u.xml"})
            ::unlink(folder + made);
    });
    const QByteArray survey = exampleSurvey();
    // Uses the system call because QFile would take the name as a QString and encode it anew,
    // giving a file of another name.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    // A short write counts as a failure here and is not continued, so the tool is not run on a
    // survey that was cut off.
    QCOMPARE(::write(fd, survey.constData(), size_t(survey.size())), ssize_t(survey.size()));
    ::close(fd);
    writeFile(QStringLiteral("small.dnfg"), kSmallCatalogue);

    const ToolRun run = runThroughShell(script, {}, m_folder.path());
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

// Provides main() with an application object that needs no display, so the test runs on a build
// server as well. The moc file is included below because the class with Q_OBJECT is declared in
// this source and not in a header.
QTEST_GUILESS_MAIN(TestQuorvelTool)
#include "test_quorvel_tool.moc"
