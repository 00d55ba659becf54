// quorvel-tool merge as scripts and version control run it: its exit
// statuses, what it writes, and a real git merge through it as merge driver.

#include "support/FileBytes.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using quorvel::testing::fileBytes;
using quorvel::testing::ProgramRun;
using quorvel::testing::writeFileBytes;

/// Runs \a program in \a folder, with git's identity and settings its own.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcessEnvironment environment = quorvel::testing::englishEnvironment();
    // Git refuses to commit when it can find no identity, and the user's own settings are shut out
    // below, so author and committer both come from the environment.
    for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
        environment.insert(QLatin1String(name), QStringLiteral("Evaluator"));
    for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
        environment.insert(QLatin1String(name), QStringLiteral("evaluator@example.org"));
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    // A user's own .gitconfig is looked up through HOME, so pointing it at the test's folder keeps
    // that file from changing how git behaves here. Without a folder the system's temporary path
    // stands in.
    environment.insert(QStringLiteral("HOME"), folder.isEmpty() ? QDir::tempPath() : folder);
    return quorvel::testing::runProgram(program, arguments, environment, folder);
}

// No folder is passed on, so callers name their files by the full paths that QTemporaryDir gives
// them.
ProgramRun tool(const QStringList& arguments) { return runProgram(QStringLiteral(QUORVEL_TOOL_PATH), arguments); }

// The pieces are joined without escaping, so sites must already be well-formed XML. An empty sites
// gives a survey with no site in it.
QByteArray survey(const QByteArray& sites, const QByteArray& wai = "2.2")
{
    return "<qvldocument wai=\"" + wai + "\"><sites>" + sites + "</sites></qvldocument>";
}

/// Two pages of one site with the answers \a first and \a second for checkpoint 1.1.1.
QByteArray twoPages(const QByteArray& first, const QByteArray& second)
{
    // Both pages carry the same checkpoint id and differ only in their url, so a merge has to tell
    // the answers apart by page. In the rows below 1 reads as failed and 0 as passed, while -1 is
    // what the common base holds.
    return survey("<item name=\"Shop\"><page url=\"/a\"><check id=\"1.1.1\" comment=\"\">" + first
                  + "</check></page><page url=\"/b\"><check id=\"1.1.1\" comment=\"\">" + second
                  + "</check></page></item>");
}

}  // namespace

// Each test runs the built tool as a separate process on files in its own temporary folder, so no
// state passes from one test or row to the next. QtTest calls a slot ending in _data first and
// then runs the slot of the same name once per row.
class ToolMergeTest : public QObject {
    Q_OBJECT

private slots:
    void exitStatusSaysHowTheMergeWent_data();
    void exitStatusSaysHowTheMergeWent();
    void mergeOfASurveyWithItselfIsWhatSaveWrites();
    void gitMergesSurveysThroughTheDriver_data();
    void gitMergesSurveysThroughTheDriver();
};

void ToolMergeTest::exitStatusSaysHowTheMergeWent_data()
{
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("merged");  // empty: the output file is left as it was
    // The base has -1 on both pages. Ours changes only /a to 1 and theirs only /b to 0, so each
    // page takes the one changed answer and the result is 1 and 0.
    QTest::newRow("clean") << twoPages("1", "-1") << twoPages("-1", "0") << 0 << twoPages("1", "0");
    // Both sides change /a, to 1 and to 0. The empty last column only skips the byte comparison,
    // as the test looks for the conflict note in the output instead.
    QTest::newRow("conflict") << twoPages("1", "-1") << twoPages("0", "-1") << 1 << QByteArray();
    QTest::newRow("other catalogue version") << twoPages("1", "-1") << survey("", "2.1") << 3 << QByteArray();
    QTest::newRow("not a survey") << twoPages("1", "-1") << QByteArray("<html/>") << 3 << QByteArray();
    QTest::newRow("not XML") << twoPages("1", "-1") << QByteArray("<qvldocument") << 3 << QByteArray();
}

void ToolMergeTest::exitStatusSaysHowTheMergeWent()
{
    QFETCH(QByteArray, ours);
    QFETCH(QByteArray, theirs);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, merged);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.xml"));
    const QString oursPath = dir.filePath(QStringLiteral("ours.xml"));
    const QString theirsPath = dir.filePath(QStringLiteral("theirs.xml"));
    const QString output = dir.filePath(QStringLiteral("out.xml"));
    QVERIFY(writeFileBytes(base, twoPages("-1", "-1")));
    QVERIFY(writeFileBytes(oursPath, ours));
    QVERIFY(writeFileBytes(theirsPath, theirs));
    // Known content put in place beforehand shows whether a refused merge touched the output.
    QVERIFY(writeFileBytes(output, "before"));

    const ProgramRun run = tool({QStringLiteral("merge"), base, oursPath, theirsPath, QStringLiteral("-o"), output});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.err.isEmpty());  // the summary or the reason
    if (exitCode == 3)
        QCOMPARE(fileBytes(output), QByteArray("before"));
    if (exitCode == 1)
        QVERIFY(fileBytes(output).contains("[merge conflict] ours: failed"));
    if (!merged.isEmpty()) {
        // What Save writes for the merged tree: the tool's own reformatting of it.
        QVERIFY(writeFileBytes(base, merged));
        // Reformatting in place reuses the base file, which the finished merge no longer needs.
        // Comparing against this result keeps the expected rows free of the tool's own layout.
        QCOMPARE(tool({QStringLiteral("reformat"), base, base}).exitCode, 0);
        QCOMPARE(fileBytes(output), fileBytes(base));
    }
}

void ToolMergeTest::mergeOfASurveyWithItselfIsWhatSaveWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey.xml"));
    // The declaration and the comment stand outside the root element, so the byte comparison below
    // also covers what surrounds the survey.
    QVERIFY(writeFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- kept -->\n" + twoPages("0", "2")));
    QCOMPARE(tool({QStringLiteral("reformat"), path, path}).exitCode, 0);  // as Save left it
    const QByteArray saved = fileBytes(path);
    const QString output = dir.filePath(QStringLiteral("merged.xml"));
    // The merge takes either two surveys or a base followed by two surveys, and both forms must
    // give the same bytes.
    for (const QStringList& inputs : {QStringList{path, path}, QStringList{path, path, path}}) {
        const ProgramRun run = tool(QStringList{QStringLiteral("merge")} + inputs + QStringList{QStringLiteral("-o"), output});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(fileBytes(output), saved);
    }
}

void ToolMergeTest::gitMergesSurveysThroughTheDriver_data()
{
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<int>("gitExitCode");
    QTest::addColumn<QByteArray>("expected");  // in the merged file
    // Ours answers page /a with "failed"; theirs answers page /b, or /a otherwise.
    QTest::newRow("clean") << twoPages("-1", "0") << 0
                           << QByteArray("<check id=\"1.1.1\" comment=\"\">0</check>");
    // With both sides changing /a, the answer falls back to -1 and the two answers move into the
    // comment attribute, where quotes appear as &quot;.
    QTest::newRow("conflict") << twoPages("0", "-1") << 1
                              << QByteArray("comment=\"[merge conflict] ours: failed, comment &quot;&quot;; "
                                            "theirs: passed, comment &quot;&quot;\">-1</check>");
}

void ToolMergeTest::gitMergesSurveysThroughTheDriver()
{
    QFETCH(QByteArray, theirs);
    QFETCH(int, gitExitCode);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString repository = dir.path();
    const QString git = QStringLiteral("git");
    // This name hides the survey() helper within the function; twoPages() still reaches the
    // helper.
    const QString survey = dir.filePath(QStringLiteral("audit.xml"));
    const auto gitRun = [&](const QStringList& arguments) { return runProgram(git, arguments, repository); };
    const auto commitSurvey = [&](const QByteArray& bytes, const QString& message) {
        QVERIFY(writeFileBytes(survey, bytes));
        QCOMPARE(gitRun({QStringLiteral("add"), QStringLiteral(".")}).exitCode, 0);
        QCOMPARE(gitRun({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message}).exitCode, 0);
    };

    // Naming the first branch keeps the later checkout of main independent of git's default branch
    // name.
    QCOMPARE(gitRun({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")})
                 .exitCode,
             0);
    // The README's two lines.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral(".gitattributes")), "*.xml merge=quorvel\n"));
    // Git replaces %O, %A and %B with the paths of the base, ours and theirs, and reads the result
    // back from %A, hence the -o %A. A nonzero exit status from the driver marks the file as
    // conflicted. Only %1 is filled in by arg(), and the quotes keep a tool path with spaces
    // whole.
    QCOMPARE(gitRun({QStringLiteral("config"), QStringLiteral("merge.quorvel.driver"),
                     QStringLiteral("\"%1\" merge %O %A %B -o %A").arg(QStringLiteral(QUORVEL_TOOL_PATH))})
                 .exitCode,
             0);
    commitSurvey(twoPages("-1", "-1"), QStringLiteral("start"));
    QCOMPARE(gitRun({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("other")})
                 .exitCode,
             0);
    commitSurvey(theirs, QStringLiteral("the other evaluator"));
    QCOMPARE(gitRun({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")}).exitCode, 0);
    // Main needs a commit of its own after the branch point. Otherwise the merge would be a
    // fast-forward and the driver would never run.
    commitSurvey(twoPages("1", "-1"), QStringLiteral("page /a failed"));

    const ProgramRun merge = gitRun({QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("--no-edit"),
                              QStringLiteral("other")});
    QCOMPARE(merge.exitCode, gitExitCode);
    const QByteArray merged = fileBytes(survey);
    // The survey is written as one line, which both sides change, so git's own line merge would
    // conflict even in the clean row. Finding ours' answer here and theirs' below shows that the
    // driver did the work. In the conflict row /a no longer holds 1.
    QVERIFY2(merged.contains("<check id=\"1.1.1\" comment=\"\">1</check>") || gitExitCode == 1, merged.constData());
    QVERIFY2(merged.contains(expected), merged.constData());
    QVERIFY2(!merged.contains("<<<<<<<"), "git's own conflict markers are not in the survey");
}

QTEST_GUILESS_MAIN(ToolMergeTest)
#include "test_tool_merge.moc"
