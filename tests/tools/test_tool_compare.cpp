// quorvel-tool compare as scripts run it: its exit statuses, that it writes
// only a complete output, and that it never changes the surveys it reads.

#include "ToolRun.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using quorvel::testing::fileBytes;
using quorvel::testing::ProgramRun;
using quorvel::testing::runTool;
using quorvel::testing::writeFileBytes;

// The three constants belong together: the catalogue and both surveys carry version 2.2, and each
// survey answers the single criterion 1.1.1 for the same site and page.
const QByteArray kCatalogue = R"(<wai version="2.2"><cp id="1.1.1" priority="A" name="a.html">A</cp></wai>)";
const QByteArray kEarlier = R"(<qvldocument wai="2.2"><sites><item name="Shop"><page url="/a">)"
                            R"(<check id="1.1.1" comment="">1</check></page></item></sites></qvldocument>)";
// Only the answer differs from the earlier survey: 1 there and 0 here are reported as failed and
// passed, which makes the change "fixed".
const QByteArray kLater = R"(<qvldocument wai="2.2"><sites><item name="Shop"><page url="/a">)"
                          R"(<check id="1.1.1" comment="">0</check></page></item></sites></qvldocument>)";

}  // namespace

// Each data row is one command line for the tool. The rows share one folder, so init() has to
// restore its files before each row; the test function then judges exit status, surveys, output
// and standard error.
class ToolCompareTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exitStatusAndOutput_data();
    void exitStatusAndOutput();

private:
    QTemporaryDir m_folder;
    QString path(const char* name) const { return m_folder.filePath(QLatin1String(name)); }
};

// Qt Test calls this before every data row, and a failed check here keeps that row from running.
void ToolCompareTest::init()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(writeFileBytes(path("wai.dnfg"), kCatalogue));
    QVERIFY(writeFileBytes(path("earlier.xml"), kEarlier));
    QVERIFY(writeFileBytes(path("later.xml"), kLater));
    // The unclosed elements make this malformed XML, and the name holds raw escape and bell bytes
    // that a terminal would act on if an error message repeated them unchanged.
    QVERIFY(writeFileBytes(path("hostile.xml"), "<qvldocument><sites><item name=\"\x1b]0;x\x07\"></sites>"));
    // An output left by a successful row would fail a later row that expects none. The result is
    // ignored because there may be no file to remove.
    QFile::remove(path("out"));
}

void ToolCompareTest::exitStatusAndOutput_data()
{
    QTest::addColumn<QStringList>("arguments");  // "@" stands for the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("expectedInOutput");  // empty: no output file written

    const QStringList common{"--catalogue", "@/wai.dnfg", "-o", "@/out"};
    QTest::newRow("html") << (QStringList{"compare", "@/earlier.xml", "@/later.xml", "--format", "html"}
                              + common)
                          << 0 << QByteArray("<td>fixed</td>");
    QTest::newRow("csv") << (QStringList{"compare", "@/earlier.xml", "@/later.xml", "--format", "csv"}
                             + common)
                         << 0 << QByteArray("Shop,/a,1.1.1,A,failed,passed,fixed,,\r\n");
    QTest::newRow("json at level A") << (QStringList{"compare", "@/earlier.xml", "@/later.xml", "--format",
                                                     "json", "--target", "A"}
                                         + common)
                                     << 0 << QByteArray("\"change\":\"fixed\"");
    // Status 2 marks a command line the tool cannot accept, while the rows with status 1 have
    // complete arguments but files that cannot be used as asked.
    QTest::newRow("a report format is no comparison format")
        << (QStringList{"compare", "@/earlier.xml", "@/later.xml", "--format", "earl"} + common) << 2
        << QByteArray();
    QTest::newRow("one survey only") << (QStringList{"compare", "@/earlier.xml", "--format", "csv"} + common)
                                     << 2 << QByteArray();
    QTest::newRow("no catalogue") << QStringList{"compare", "@/earlier.xml", "@/later.xml", "--format", "csv",
                                                 "-o",      "@/out"}
                                  << 2 << QByteArray();
    // Here -o names an input, so the absence of "out" proves little; the byte comparison of both
    // surveys is what shows that nothing was overwritten.
    QTest::newRow("output over the later survey")
        << QStringList{"compare",     "@/earlier.xml", "@/later.xml", "--format",   "csv",
                       "--catalogue", "@/wai.dnfg",    "-o",          "@/later.xml"}
        << 1 << QByteArray();
    QTest::newRow("output over the earlier survey")
        << QStringList{"compare",     "@/earlier.xml", "@/later.xml", "--format",     "csv",
                       "--catalogue", "@/wai.dnfg",    "-o",          "@/earlier.xml"}
        << 1 << QByteArray();
    QTest::newRow("broken survey")
        << (QStringList{"compare", "@/earlier.xml", "@/hostile.xml", "--format", "csv"} + common) << 1
        << QByteArray();
    QTest::newRow("missing survey") << (QStringList{"compare", "@/none.xml", "@/later.xml", "--format", "csv"}
                                        + common)
                                    << 1 << QByteArray();
}

void ToolCompareTest::exitStatusAndOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, expectedInOutput);
    // QFETCH made a local copy, so filling in the folder leaves the data table as it was.
    for (QString& argument : arguments)
        argument.replace(u'@', m_folder.path());

    const ProgramRun run = runTool(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Both surveys are compared before the branch, so successful and refused runs alike must leave
    // them untouched.
    QCOMPARE(fileBytes(path("earlier.xml")), kEarlier);
    QCOMPARE(fileBytes(path("later.xml")), kLater);
    if (expectedInOutput.isEmpty()) {
        QVERIFY(!QFile::exists(path("out")));
        QVERIFY(!run.err.isEmpty());
        QVERIFY2(!run.err.contains('\x1b'), "file content reaches the terminal escaped");
    } else {
        const QByteArray output = fileBytes(path("out"));
        // Only a fragment has to match, and the whole output is printed if it is not found.
        QVERIFY2(output.contains(expectedInOutput), output.constData());
        QVERIFY(run.err.isEmpty());
    }
}

QTEST_GUILESS_MAIN(ToolCompareTest)
#include "test_tool_compare.moc"
