/*
 * Builds surveys through the window's buttons and menu items and checks that both routes act
 * alike, that commands are enabled to suit the selection, and that the saved file matches one
 * built directly with the survey functions. Each test starts its own window and queues prompt
 * answers ahead of the command that consumes them. The last test compares the window's output with
 * SurveyDocument's serialization, so a change of file format shared by both does not break it.
 */
#include "StartedWindow.h"
#include "survey/SurveyDocument.h"
#include "survey/TreeOperations.h"
#include "ui/fMain.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using quorvel::testing::ScriptedPrompts;
using quorvel::ui::EntryListView;

namespace {

const QByteArray kCatalogue = "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp>"
                              "<cp id=\"2\" priority=\"AA\" name=\"b.html\">Two</cp></wai>";

// Has the same name as its base, which is why the base is written with its full namespace. It only
// supplies the two-checkpoint catalogue.
struct StartedWindow : quorvel::testing::StartedWindow {
    StartedWindow() : quorvel::testing::StartedWindow(kCatalogue) {}
};

}  // namespace

class MainWindowSurveyTest : public QObject {
    Q_OBJECT

private slots:
    void ribbonButtonAndMenuItemRunTheSameHandler();
    void enabledStatesFollowTheSelection();
    void surveyMadeThroughTheWindowEqualsTheSurveyLayersFile();
};

void MainWindowSurveyTest::ribbonButtonAndMenuItemRunTheSameHandler()
{
    StartedWindow w;
    w.button("bNewFile")->click();
    QVERIFY(w.button("bNewSite")->isEnabled());
    QVERIFY(w.item("puAddSites")->isEnabled());

    // One site is added by button and one by menu item, so the two recorded prompts can be
    // compared: same operation, same instruction.
    w.prompts.answerInput(true, QStringLiteral("Beta"));
    w.button("bNewSite")->click();
    w.prompts.answerInput(true, QStringLiteral("alpha"));
    w.item("puAddSites")->trigger();

    QCOMPARE(w.prompts.calls().size(), std::size_t(2));
    for (const auto& call : w.prompts.calls()) {
        QCOMPARE(call.operation, QStringLiteral("askInput"));
        QCOMPARE(call.instruction, QStringLiteral("Site Name"));
    }
    // The list sorts without regard to case. By character code "Beta" would come first, since B is
    // 66 and a is 97.
    QCOMPARE(w.list("lSites")->rows(), (QStringList{"alpha", "Beta"}));
}

// Walks through the states in order: site selected, page selected, page deleted, survey closed.
// Each step relies on the selection left by the one before.
void MainWindowSurveyTest::enabledStatesFollowTheSelection()
{
    StartedWindow w;
    w.button("bNewFile")->click();
    w.prompts.answerInput(true, QStringLiteral("Shop"));
    w.button("bNewSite")->click();
    // The only site sorts first and is selected after Add site.
    QCOMPARE(w.list("lSites")->selectedRow(), 0);
    QVERIFY(w.button("bDelSite")->isEnabled());
    QVERIFY(w.button("bAddPage")->isEnabled());
    QVERIFY(!w.button("bDelPage")->isEnabled());
    // With a site but no page selected there is nothing to evaluate, so the details box stays
    // hidden.
    QVERIFY(!w.window->findChild<QGroupBox*>("gbCheckDetail")->isVisible());

    w.prompts.answerInput(true, QStringLiteral("/index.html"));
    w.item("puAddPage")->trigger();
    QCOMPARE(w.list("lPages")->selectedRow(), 0);
    QVERIFY(w.button("bDelPage")->isEnabled());
    QVERIFY(w.item("puEditPage")->isEnabled());
    QVERIFY(w.window->findChild<QGroupBox*>("gbCheckDetail")->isVisible());
    QVERIFY(w.window->findChild<QLineEdit*>("PageScreenshot")->isVisible());

    // Deleting a page asks for confirmation. Afterwards the site is still selected, so Add page
    // remains enabled while Delete page does not.
    w.prompts.answerYesNo(true);
    w.button("bDelPage")->click();
    QCOMPARE(w.list("lPages")->rows(), QStringList());
    QVERIFY(!w.button("bDelPage")->isEnabled());
    QVERIFY(w.button("bAddPage")->isEnabled());
    QVERIFY(!w.window->findChild<QGroupBox*>("gbCheckDetail")->isVisible());

    // Closing the unsaved survey asks as well, and this answer lets it go on.
    w.prompts.answerYesNo(true);
    w.button("bCloseFile")->click();
    // The name is passed as the failure message, so a failing run tells which button stayed
    // enabled.
    for (const char* name : {"bSaveFile", "bCloseFile", "bNewSite", "bDelSite", "bAddPage", "bCheck"})
        QVERIFY2(!w.button(name)->isEnabled(), name);
    QVERIFY(w.prompts.allAnswersUsed());
}

void MainWindowSurveyTest::surveyMadeThroughTheWindowEqualsTheSurveyLayersFile()
{
    StartedWindow w;
    const QString path = w.dir.filePath(QStringLiteral("survey.xml"));
    w.button("bNewFile")->click();
    for (const char* site : {"Town library", "Shop & Service"}) {
        w.prompts.answerInput(true, QString::fromUtf8(site));
        w.button("bNewSite")->click();
    }
    // "Shop & Service" sorts first; select "Town library" the way a user does.
    w.clickRow("lSites", 1);
    // Confirms that row 1 is the intended site before pages are added to it; otherwise they would
    // end up under the other site.
    QCOMPARE(w.list("lSites")->rows().at(1), QStringLiteral("Town library"));
    for (const char* page : {"/index.html", "/contact.html"}) {
        w.prompts.answerInput(true, QString::fromUtf8(page));
        w.button("bAddPage")->click();
    }
    w.prompts.answerChoice(path);
    w.button("bSaveFile")->click();

    // Repeats the same steps without the window. Sites go in by order of creation, "Town library"
    // first, although the list shows "Shop & Service" on top: sorting must affect the display and
    // not the file.
    auto expected = quorvel::survey::SurveyDocument::createForCatalogue(QStringLiteral("2.0"));
    using namespace quorvel::survey;
    quorvel::xml::Node* sites = quorvel::survey::findChild(*expected->rootElement(), QStringLiteral("sites"));
    // This pointer is used again after a second item has been added to the same parent, so it
    // depends on nodes staying at their address.
    quorvel::xml::Node* library = addChild(*sites, QStringLiteral("item"));
    writeAttribute(*library, QStringLiteral("name"), QStringLiteral("Town library"));
    writeAttribute(*addChild(*sites, QStringLiteral("item")), QStringLiteral("name"),
                   QStringLiteral("Shop & Service"));
    for (const char* page : {"/index.html", "/contact.html"})
        writeAttribute(*addChild(*library, QStringLiteral("page")), QStringLiteral("url"),
                       QString::fromUtf8(page));

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The ampersand in "Shop & Service" passes through the serializer on both sides, so its
    // escaping is compared too.
    QCOMPARE(saved.readAll(), expected->document().serialize());
    QVERIFY(w.prompts.allAnswersUsed());
}

QTEST_MAIN(MainWindowSurveyTest)
#include "test_main_window_survey.moc"
