// quorvel-tool convert as scripts run it: what it writes, what it says on
// standard error, and its exit statuses.

#include "ToolRun.h"
#include "support/ExampleSurvey.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using quorvel::testing::fileBytes;
using quorvel::testing::ProgramRun;
using quorvel::testing::runTool;
using quorvel::testing::writeFileBytes;

/// Version 2.1, knowing the example survey's three checkpoints.
const QByteArray kCatalogue = R"(<wai version="2.1"><cp id="1.1.1" priority="A" name="a.html">One</cp>)"
                              R"(<cp id="1.2.1" priority="A" name="b.html">Two</cp>)"
                              R"(<cp id="1.3.1" priority="AA" name="c.html">Three</cp></wai>)";

/// \a text as Save writes it: byte-order mark and CR LF line ends.
QByteArray asSaved(const QByteArray& text)
{
    // The text must have bare LF line ends: a CR LF already in it would become CR CR LF. The mark
    // goes on last, in front of the finished bytes.
    QByteArray bytes = text;
    bytes.replace("\n", "\r\n");
    return "\xEF\xBB\xBF" + bytes;
}

/// The example survey with answers for two criteria the catalogue does not know.
QByteArray withUnknownCriteria()
{
    // The replacement runs after asSaved(), so the inserted lines have to bring their own CR LF.
    // The known answer for 1.1.1 stays between the two unknown ones, which lets the test see that
    // convert keeps unknown answers at their place among the others.
    QByteArray survey = asSaved(quorvel::testing::kExampleSurvey);
    survey.replace("<check id=\"1.1.1\" comment=\"\">0</check>",
                   "<check id=\"4.1.1\" comment=\"parsing\">1</check>\r\n"
                   "        <check id=\"1.1.1\" comment=\"\">0</check>\r\n"
                   "        <check id=\"made-up\" comment=\"\">2</check>");
    return survey;
}

}  // namespace

// Each test makes its own temporary folder, so no files pass from one row to the next and no
// init() is needed. Together the tests cover the three exit statuses: 0 with a full conversion, 1
// for a refused file and 2 for an incomplete command line.
class ToolConvertTest : public QObject {
    Q_OBJECT

private slots:
    void convertsAsSaveWritesTheSurveyCarriedOver_data();
    void convertsAsSaveWritesTheSurveyCarriedOver();
    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void needsCatalogueAndOutput();
};

void ToolConvertTest::convertsAsSaveWritesTheSurveyCarriedOver_data()
{
    // The summary is compared as a whole with standard error, so wording, counts and the final
    // line end all matter.
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<QByteArray>("summary");
    QTest::newRow("example survey of version 2.0")
        << asSaved(quorvel::testing::kExampleSurvey)
        << QByteArray(
               "converted: 3 answers carried over from catalogue version 2.0 to 2.1, 0 answers kept for "
               "criteria the catalogue does not know\n");
    // Adding two answers leaves the three known ones in place, so the first count stays 3 while
    // the second goes from 0 to 2, and a further line names the unknown criteria.
    QTest::newRow("criteria the catalogue does not know")
        << withUnknownCriteria()
        << QByteArray(
               "converted: 3 answers carried over from catalogue version 2.0 to 2.1, 2 answers kept for "
               "criteria the catalogue does not know\ncriteria the catalogue does not know: 4.1.1, "
               "made-up\n");
}

void ToolConvertTest::convertsAsSaveWritesTheSurveyCarriedOver()
{
    QFETCH(QByteArray, survey);
    QFETCH(QByteArray, summary);
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("wcag.dnfg"));
    const QString input = dir.filePath(QStringLiteral("older.xml"));
    // The space in the name checks that the path reaches the tool as a single argument.
    const QString output = dir.filePath(QStringLiteral("carried over.xml"));
    QVERIFY(writeFileBytes(catalogue, kCatalogue));
    QVERIFY(writeFileBytes(input, survey));
    // The output exists beforehand, so a successful run has to replace old content and not merely
    // create a file.
    QVERIFY(writeFileBytes(output, "before"));

    const ProgramRun run = runTool({QStringLiteral("convert"), input, QStringLiteral("--catalogue"),
                                    catalogue, QStringLiteral("-o"), output});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, summary);
    QVERIFY(run.out.isEmpty());
    // Only the version in the root element may change, from 2.0 to 2.1. Byte-order mark, line
    // ends, comments and unknown answers must come through byte for byte.
    QByteArray expected = survey;
    expected.replace("<qvldocument wai=\"2.0\">", "<qvldocument wai=\"2.1\">");
    QCOMPARE(fileBytes(output), expected);
    QCOMPARE(fileBytes(input), survey);
    // The output is a survey the catalogue opens, and converting it again changes nothing.
    QCOMPARE(
        runTool({QStringLiteral("check-survey"), output, QStringLiteral("--catalogue"), catalogue}).exitCode,
        0);
    // The unconverted input fails the same check because its version is still 2.0, which shows
    // that the success above comes from the conversion.
    QCOMPARE(
        runTool({QStringLiteral("check-survey"), input, QStringLiteral("--catalogue"), catalogue}).exitCode,
        1);
    // With "-" as the output the survey goes to standard output. The input is now the converted
    // file, so equal bytes show that a second conversion alters nothing.
    const ProgramRun toStandardOutput =
        runTool({QStringLiteral("convert"), output, QStringLiteral("--catalogue"), catalogue,
                 QStringLiteral("-o"), QStringLiteral("-")});
    QCOMPARE(toStandardOutput.exitCode, 0);
    QCOMPARE(toStandardOutput.out, expected);
}

void ToolConvertTest::refusalWritesNothing_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<bool>("outputOverInput");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("output over the input")
        << asSaved(quorvel::testing::kExampleSurvey) << true << QByteArray("it is the survey converted");
    QTest::newRow("not a survey") << QByteArray("<html><sites/></html>") << false
                                  << QByteArray("No valid document");
    // This row gives no wording to look for; it relies on the exit status, the single line of
    // error and the untouched files.
    QTest::newRow("not XML") << QByteArray("<qvldocument wai=\"2.0\"><sites>") << false << QByteArray();
}

void ToolConvertTest::refusalWritesNothing()
{
    QFETCH(QByteArray, survey);
    QFETCH(bool, outputOverInput);
    QFETCH(QByteArray, reason);
    QTemporaryDir dir;
    const QString catalogue = dir.filePath(QStringLiteral("wcag.dnfg"));
    const QString input = dir.filePath(QStringLiteral("older.xml"));
    const QString output = outputOverInput ? input : dir.filePath(QStringLiteral("out.xml"));
    QVERIFY(writeFileBytes(catalogue, kCatalogue));
    QVERIFY(writeFileBytes(input, survey));
    // When both paths are the same, writing "before" would destroy the survey that the run is
    // meant to read.
    if (!outputOverInput)
        QVERIFY(writeFileBytes(output, "before"));

    const ProgramRun run = runTool({QStringLiteral("convert"), input, QStringLiteral("--catalogue"),
                                    catalogue, QStringLiteral("-o"), output});

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(reason), run.err.constData());
    // One line end means the refusal is a single message, without the usage text or a summary
    // after it.
    QCOMPARE(run.err.count('\n'), 1);
    // In the row that writes over its input, this comparison is the one that proves nothing was
    // written.
    QCOMPARE(fileBytes(input), survey);
    if (!outputOverInput)
        QCOMPARE(fileBytes(output), QByteArray("before"));
}

void ToolConvertTest::needsCatalogueAndOutput()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("older.xml"));
    QVERIFY(writeFileBytes(input, asSaved(quorvel::testing::kExampleSurvey)));
    // Each command line lacks one required part: first the catalogue, then the output, then the
    // survey. The survey's path fills in as catalogue, and status 2 instead of 1 shows that the
    // missing part decides the result.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("convert"), input, QStringLiteral("-o"), QStringLiteral("-")},
          QStringList{QStringLiteral("convert"), input, QStringLiteral("--catalogue"), input},
          QStringList{QStringLiteral("convert"), QStringLiteral("--catalogue"), input, QStringLiteral("-o"),
                      QStringLiteral("-")}}) {
        const ProgramRun run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("quorvel-tool convert IN --catalogue DNFG -o OUT"));
        // Two of the cases ask for standard output, yet it must stay empty so that a script never
        // takes usage text for a survey.
        QVERIFY(run.out.isEmpty());
    }
}

// The tests need no window system, so a main without a GUI application is enough. The moc output
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ToolConvertTest)
#include "test_tool_convert.moc"
