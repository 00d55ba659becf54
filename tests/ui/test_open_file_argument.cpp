/*
 * Passes survey paths to openSurveyFile and checks the outcome: a good file fills the site list
 * without a prompt, a refused or missing one gives a single error message and leaves no survey
 * open, and a window whose startup failed ignores the call. Files are copied from the fixtures
 * into a temporary folder first, so the originals are not touched. The refusal cases come from a
 * data table that pairs a fixture with the reason expected in the message.
 */
#include "StartedWindow.h"
#include "ui/fMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quorvel::testing::PromptCall;

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

// The folder macro must expand to a string literal, since it is joined to the next literal at
// compile time.
QString fixture(const char* name) { return QStringLiteral(QUORVEL_FIXTURES_DIR "/session/") + name; }

struct StartedWindow : quorvel::testing::StartedWindow {
    StartedWindow() : quorvel::testing::StartedWindow(kCatalogue) {}
};

}  // namespace

/// A survey handed to the window opens as if chosen in Open's dialog.
class OpenFileArgumentTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedSurveyShowsItsSites();
    void refusedOrMissingFileShowsOpensMessage_data();
    void refusedOrMissingFileShowsOpensMessage();
    void nothingOpensBeforeAReadyStartup();
};

void OpenFileArgumentTest::acceptedSurveyShowsItsSites()
{
    StartedWindow w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    QVERIFY(QFile::copy(fixture("sites.xml"), path));

    w.window->openSurveyFile(path);

    // Opening by path must not ask for a file or report anything.
    QVERIFY(w.prompts.calls().empty());
    QVERIFY(w.list("lSites")->model()->rowCount() > 0);
    QVERIFY(w.button("bSaveFile")->isEnabled());
    QVERIFY(w.button("bNewSite")->isEnabled());
}

void OpenFileArgumentTest::refusedOrMissingFileShowsOpensMessage_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("root of another name") << "other-root.xml"
                                          << "No valid document";
    QTest::newRow("other version") << "other-wai.xml"
                                   << "The document was written with WAI V1.5, currently WAI V2.0 is loaded.";
    // An empty fixture name means that nothing is copied, so the path does not exist. The %1
    // stands for that path, known only once the test has made its folder.
    QTest::newRow("missing file") << QString() << "Cannot open file \"%1\": No such file or directory";
}

void OpenFileArgumentTest::refusedOrMissingFileShowsOpensMessage()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, reason);
    StartedWindow w;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    if (!fixtureName.isEmpty())
        QVERIFY(QFile::copy(fixture(fixtureName.toUtf8().constData()), path));
    // Queued before the call, because the message is requested while openSurveyFile runs.
    w.prompts.expectInfo();

    w.window->openSurveyFile(path);

    QCOMPARE(w.prompts.calls().size(), std::size_t(1));
    const PromptCall& message = w.prompts.calls().front();
    QCOMPARE(message.operation, QStringLiteral("showInfo"));
    QCOMPARE(message.instruction, QStringLiteral("Document Error"));
    // arg() is applied only where a marker exists, as Qt prints a warning when there is none to
    // replace.
    const QString expectedReason = reason.contains(u"%1") ? reason.arg(path) : reason;
    QCOMPARE(message.content,
             QStringLiteral("The document is not valid or could not be loaded.\r\n(%1)").arg(expectedReason));
    QCOMPARE(w.list("lSites")->model()->rowCount(), 0);
    QVERIFY(!w.button("bSaveFile")->isEnabled());
}

void OpenFileArgumentTest::nothingOpensBeforeAReadyStartup()
{
    QTemporaryDir emptyProgramFolder;
    // Declared before the window, which is given its address, so it is destroyed after the window.
    quorvel::testing::ScriptedPrompts prompts;
    prompts.expectInfo();  // no catalogue found
    TQVLMainForm window(&prompts, emptyProgramFolder.path() + u'/');
    QCOMPARE(window.FormCreate(), quorvel::editing::StartupResult::NoCandidate);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("survey.xml"));
    // This is the same fixture that acceptedSurveyShowsItsSites opens, so only the failed startup
    // can explain its being ignored.
    QVERIFY(QFile::copy(fixture("sites.xml"), path));

    window.openSurveyFile(path);

    // Still the one message from startup: openSurveyFile added none of its own.
    QCOMPARE(prompts.calls().size(), std::size_t(1));
}

QTEST_MAIN(OpenFileArgumentTest)
#include "test_open_file_argument.moc"
