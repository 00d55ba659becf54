#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEL_TOOL_PATH), arguments);
    process.closeWriteChannel();
    ToolRun run;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

/// The catalogue as the build put it beside the tool.
QString bundledCatalogue()
{
    return QFileInfo(QStringLiteral(QUORVEL_TOOL_PATH)).dir().filePath(QStringLiteral("wcag22.dnfg"));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isOneLine(const QByteArray& text)
{
    return text.endsWith('\n') && text.count('\n') == 1 && !text.contains('\r');
}

}  // namespace

class TestQuorvelTool : public QObject {
    Q_OBJECT

private:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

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
    void wrongUsagePrintsUsage_data();
    void wrongUsagePrintsUsage();
    void missingFileFailsWithOneLine();
    void controlCharactersInMessagesAreEscaped_data();
    void controlCharactersInMessagesAreEscaped();
};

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
    QTest::newRow("document type as markup")
        << QByteArray(R"(<!DOCTYPE wai [<!ENTITY e "v">]><wai/>)")
        << QByteArray(R"({"nodes":[{"kind":"markup","text":"DOCTYPE wai [<!ENTITY e \"v\">]"},)"
                      R"({"kind":"element","name":"wai","attributes":[],"text":"","children":[]}]})");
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
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, json + '\n');
}

void TestQuorvelTool::treeCopesWithDeepNesting()
{
    const int depth = 256;  // the deepest nesting the reader takes
    const QByteArray input = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);

    const ToolRun run = runTool({QStringLiteral("tree"), writeFile(QStringLiteral("deep.xml"), input)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(R"("name":"a")"), qsizetype(depth));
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
    const QJsonDocument json = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray checkpoints = json.object().value(QStringLiteral("checkpoints")).toArray();
    QCOMPARE(checkpoints.size(), qsizetype(86));
    QCOMPARE(checkpoints.last().toObject().value(QStringLiteral("id")).toString(), QStringLiteral("4.1.3"));
}

void TestQuorvelTool::catalogueFailureIsOneLineOnStandardError()
{
    const QString path = writeFile(QStringLiteral("other.dnfg"), "<guidelines><cp/></guidelines>");

    const ToolRun run = runTool({QStringLiteral("catalogue"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("No wai definitions found\n"));
}

void TestQuorvelTool::reformatWritesTheReadableLayout()
{
    const QString input = writeFile(QStringLiteral("untidy.xml"),
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wai version=\"2.0\">\n"
                                    "\t<cp id=\"1\">A &amp; B</cp>\n\t<cp id=\"2\"></cp>\n<!--c-->\n</wai>");
    const QString output = m_folder.filePath(QStringLiteral("tidy.xml"));

    const ToolRun run = runTool({QStringLiteral("reformat"), input, output});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile(output), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                          "<wai version=\"2.0\">\r\n"
                                          "  <cp id=\"1\">A &amp; B</cp>\r\n"
                                          "  <cp id=\"2\"/>\r\n"
                                          "  <!--c-->\r\n"
                                          "</wai>\r\n"));
}

void TestQuorvelTool::reformatReproducesTheBundledCatalogue()
{
    const QString output = m_folder.filePath(QStringLiteral("wcag22-again.dnfg"));

    const ToolRun run = runTool({QStringLiteral("reformat"), bundledCatalogue(), output});
    QCOMPARE(run.exitCode, 0);
    const QByteArray original = readFile(QStringLiteral(QUORVEL_BUNDLED_CATALOGUE_SOURCE));
    QVERIFY(!original.isEmpty());
    QVERIFY(readFile(output) == original);
    QVERIFY(readFile(bundledCatalogue()) == original);
}

void TestQuorvelTool::reformatLeavesOutputAloneWhenReadingFails()
{
    const QString input = writeFile(QStringLiteral("broken.xml"), "<wai><cp>cut short");
    const QString output = writeFile(QStringLiteral("kept.xml"), "old content");

    const ToolRun run = runTool({QStringLiteral("reformat"), input, output});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("Missing close tag in element cp\n"));
    QCOMPARE(readFile(output), QByteArray("old content"));
}

void TestQuorvelTool::checkSurvey_data()
{
    QTest::addColumn<QByteArray>("survey");
    QTest::addColumn<bool>("withCatalogue");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    const QByteArray sites = R"(<sites><item name="A"><page url="/"/><page url="/b"/></item>)"
                             R"(<item name="B"><group><page url="/c"/></group></item></sites>)";
    const QByteArray accepted = "accepted: 2 sites, 3 pages\n";

    QTest::newRow("same version as the default")
        << R"(<qvldocument wai="1.0">)" + sites + "</qvldocument>" << false << 0 << accepted << QByteArray();
    QTest::newRow("no version counts as 1.0")
        << "<QVLDocument>" + sites + "</QVLDocument>" << false << 0 << accepted << QByteArray();
    QTest::newRow("same version as the catalogue")
        << R"(<qvldocument wai="2.2">)" + sites + "</qvldocument>" << true << 0 << accepted << QByteArray();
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
    QTest::newRow("no version against the catalogue")
        << "<qvldocument>" + sites + "</qvldocument>" << true << 1 << QByteArray()
        << QByteArray("The document was written with WAI V1.0, currently WAI V2.2 is loaded.\n");
    QTest::newRow("other root element") << R"(<survey wai="1.0">)" + sites + "</survey>" << false << 1
                                        << QByteArray() << QByteArray("No valid document\n");
    QTest::newRow("no sites element")
        << QByteArray(R"(<qvldocument wai="1.0"><item name="A"/></qvldocument>)") << false << 1
        << QByteArray() << QByteArray("No valid document\n");
    QTest::newRow("unreadable survey") << QByteArray(R"(<qvldocument wai="1.0"><sites>)") << false << 1
                                       << QByteArray() << QByteArray("Missing close tag in element sites\n");
}

void TestQuorvelTool::checkSurvey()
{
    QFETCH(QByteArray, survey);
    QFETCH(bool, withCatalogue);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    QStringList arguments{QStringLiteral("check-survey"), writeFile(QStringLiteral("survey.xml"), survey)};
    if (withCatalogue)
        arguments << QStringLiteral("--catalogue") << bundledCatalogue();

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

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
}

void TestQuorvelTool::wrongUsagePrintsUsage()
{
    QFETCH(QStringList, arguments);

    const ToolRun run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("usage: quorvel-tool tree FILE\n"));
    QVERIFY(run.err.contains("quorvel-tool check-survey FILE [--catalogue DNFG]\n"));
}

void TestQuorvelTool::missingFileFailsWithOneLine()
{
    const QString path = m_folder.filePath(QStringLiteral("missing.xml"));

    const ToolRun run = runTool({QStringLiteral("tree"), path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(isOneLine(run.err), run.err.constData());
    QVERIFY(run.err.startsWith(R"(Cannot open file ")" + path.toUtf8() + R"(": )"));
}

void TestQuorvelTool::controlCharactersInMessagesAreEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("line breaks") << QStringLiteral("two\r\nlines.dnfg") << QByteArray(R"(two\r\nlines.dnfg)");
    QTest::newRow("terminal escape sequence")
        << QStringLiteral("red\x1b[31m\x07.dnfg") << QByteArray(R"(red\x1b[31m\x07.dnfg)");
    QTest::newRow("C1 control sequence introducer")
        << QStringLiteral("csi\u009b2J.dnfg") << QByteArray(R"(csi\x9b2J.dnfg)");
    QTest::newRow("right-to-left override")
        << QStringLiteral("rtl\u202egfnd.txt") << QByteArray(R"(rtl\u202egfnd.txt)");
    QTest::newRow("printable Unicode is kept")
        << QStringLiteral("Caf\u00e9 \u6f22\u5b57 \u00a0.dnfg")
        << QStringLiteral("Caf\u00e9 \u6f22\u5b57 \u00a0.dnfg").toUtf8();
}

void TestQuorvelTool::controlCharactersInMessagesAreEscaped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, shown);
    const QString path = m_folder.filePath(name);

    const ToolRun run = runTool({QStringLiteral("catalogue"), path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneLine(run.err), run.err.constData());
    QVERIFY2(run.err.contains(shown), run.err.constData());
    for (const char byte : run.err.chopped(1))
        QVERIFY2(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f, run.err.constData());
}

QTEST_GUILESS_MAIN(TestQuorvelTool)
#include "test_quorvel_tool.moc"
