// The report work as the user meets it in the window: Export, the heading of
// the details, the progress in the status bar, Ctrl+Enter and the target choice.

#include "StartedWindow.h"
#include "report/CsvReport.h"
#include "resources/Strings.h"
#include "support/TestCatalogues.h"
#include "support/TwoSiteSurvey.h"
#include "ui/ElidedLabel.h"
#include "survey/SurveyDocument.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using quorvel::Str;
using quorvel::text;
using quorvel::survey::ConformanceTarget;
using quorvel::editing::ExportChoice;
using quorvel::report::ReportFormat;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison
// with non-empty content fails in both cases.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The window with the two-site survey opened through Open.
struct Window : quorvel::testing::StartedWindow {
    // Can use dir in its initializer because the StartedWindow base is constructed before this
    // member.
    QString surveyPath = dir.filePath(QStringLiteral("survey.xml"));

    // Passing another survey lets a test open altered content, as longAddressDoesNotWidenTheWindow
    // does. The answer to the file prompt has to be queued before the click, because the prompt is
    // answered while click() runs.
    explicit Window(QByteArray survey = quorvel::testing::kTwoSiteSurvey)
        : StartedWindow(quorvel::testing::kTwoSiteCatalogue)
    {
        QFile file(surveyPath);
        file.open(QIODevice::WriteOnly);
        file.write(survey);
        // Closing flushes the bytes to disk, so Open reads the whole survey.
        file.close();
        prompts.answerChoice(surveyPath);
        button("bOpenFile")->click();
    }

    /// Clicks the row of \a text in \a listName.
    void clickEntry(const char* listName, const QString& entry) const
    {
        // indexOf gives -1 for a missing entry. The check below then records the failure and
        // leaves this helper before clickRow gets that row, but the calling test goes on, since
        // QVERIFY2 returns only from the function it stands in.
        const int row = int(list(listName)->rows().indexOf(entry));
        QVERIFY2(row >= 0, qPrintable(entry));
        clickRow(listName, row);
    }
    // The order matters: the page is looked up among the rows that lPages holds after the click on
    // the site.
    void showPage(const QString& site, const QString& page) const
    {
        clickEntry("lSites", site);
        clickEntry("lPages", page);
    }
    QComboBox* target() const { return get<QComboBox>("cbTarget"); }
    // findText gives -1 for an unknown name, and setCurrentIndex(-1) leaves the box without a
    // current entry instead of failing, so the name must match an entry exactly.
    void chooseTarget(const QString& name) const { target()->setCurrentIndex(target()->findText(name)); }
    quorvel::ui::ElidedLabel* status() const { return get<quorvel::ui::ElidedLabel>("StatusProgress"); }
    QString caption() const { return get<QGroupBox>("gbCheckDetail")->title(); }
    // Needs at least one recorded call, as back() is undefined on an empty container. The tests
    // use it after a click that brings up a prompt.
    const quorvel::testing::PromptCall& lastCall() const { return prompts.calls().back(); }
};

// The spaces at both ends belong to the title. The total stays 5 whatever the target: with A,
// where the status counts three checkpoints, the third is still captioned 3/5.
QString checkpointCaption(int number) { return QStringLiteral(" CheckPoint %1/5 ").arg(number); }

}  // namespace

// Every test function builds its own Window, works its widgets as a user would and then reads the
// results from widgets, files and recorded prompts. Prompt answers are queued before the click
// that needs them.
class WindowProgressTest : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheChosenFile();
    void exportCancelledWritesNothing();
    void evaluationWithoutSiteAsksForOne();
    void exportToAMissingFolderIsAnErrorMessage();
    // QTest runs statusSaysTheProgress once for each row of this table, pairing the two by the
    // _data suffix.
    void statusSaysTheProgress_data();
    void statusSaysTheProgress();
    void statusFollowsEveryChange();
    void headingNamesTheShownPage();
    void longAddressDoesNotWidenTheWindow();
    void ctrlEnterGoesToTheNextUnanswered_data();
    void ctrlEnterGoesToTheNextUnanswered();
    void ctrlEnterDoesNothingWithoutAPage();
    void targetChoiceShowsTheSessionsTarget();
};

// Compares the exported file byte for byte with a report built without the window, from the same
// survey file, catalogue and target. A window that passed on a different document or level would
// produce other bytes.
void WindowProgressTest::exportWritesTheChosenFile()
{
    Window w;
    const QString report = w.dir.filePath(QStringLiteral("report.csv"));
    // Must agree with the ConformanceTarget::AA given to csvReport below.
    w.chooseTarget(QStringLiteral("AA"));
    w.prompts.answerExport(ExportChoice{report, quorvel::report::reportFormatNamed(u"csv")});

    // The file is read right after this line, so the export has to be finished when click()
    // returns.
    w.button("bExport")->click();

    quorvel::survey::SurveyDocument opened;
    opened.load(w.surveyPath);
    quorvel::guideline::GuidelineCatalogue catalogue;
    quorvel::testing::loadCatalogueXml(catalogue, quorvel::testing::kTwoSiteCatalogue);
    QCOMPARE(readFile(report),
             quorvel::report::csvReport(opened.document(), catalogue, ConformanceTarget::AA));
    QCOMPARE(w.lastCall().operation, QStringLiteral("chooseExport"));
    // The name offered to the user is the path of the survey without its ending: survey.xml gives
    // survey.
    QCOMPARE(w.lastCall().inputText, w.dir.filePath(QStringLiteral("survey")));
    QVERIFY(w.prompts.allAnswersUsed());
}

// No file name is chosen here, so the whole folder listing is compared before and after, which
// would reveal a file under any name. The empty optional stands for a cancelled prompt.
void WindowProgressTest::exportCancelledWritesNothing()
{
    Window w;
    const QStringList before = QDir(w.dir.path()).entryList(QDir::Files);
    w.prompts.answerExport(std::nullopt);

    w.button("bExport")->click();

    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files), before);
    QCOMPARE(w.lastCall().operation, QStringLiteral("chooseExport"));
}

// No site is clicked after opening. The csv export above succeeds in that state, while this format
// ends in a message, which has to come after the file choice and leave no file behind.
void WindowProgressTest::evaluationWithoutSiteAsksForOne()
{
    Window w;
    const QString report = w.dir.filePath(QStringLiteral("report.json"));
    w.prompts.answerExport(ExportChoice{report, quorvel::report::reportFormatNamed(u"earl")});
    w.prompts.expectInfo();

    w.button("bExport")->click();

    QVERIFY(!QFile::exists(report));
    QCOMPARE(w.lastCall().instruction, text(Str::ExportNeedsSiteTitle));
    QVERIFY(w.prompts.allAnswersUsed());
}

// Uses csv because that format needs no selected site, so the folder that was never created is
// what makes the export fail. The failure has to arrive as a message with the error icon.
void WindowProgressTest::exportToAMissingFolderIsAnErrorMessage()
{
    Window w;
    const QString report = w.dir.filePath(QStringLiteral("missing/report.csv"));
    w.prompts.answerExport(ExportChoice{report, quorvel::report::reportFormatNamed(u"csv")});
    w.prompts.expectInfo();

    w.button("bExport")->click();

    QVERIFY(!QFile::exists(report));
    QCOMPARE(w.lastCall().instruction, text(Str::ExportErrorTitle));
    QCOMPARE(w.lastCall().icon, quorvel::editing::DialogIcon::Error);
    QVERIFY2(w.button("bExport")->isEnabled(), "the survey is still open");
}

// /index.html has two checkpoints answered. The target changes only the number they are counted
// against: 3 for A, 4 for AA and EN 301 549, 5 for AAA. An empty site or page means that no row is
// clicked.
void WindowProgressTest::statusSaysTheProgress_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing selected") << QString() << QString() << "AAA" << QString();
    QTest::newRow("page with screenshot")
        << "Town library"
        << "/index.html"
        << "AAA"
        << "Page: 2 of 5 checkpoints answered. Site: 0 of 2 pages complete.";
    QTest::newRow("level A counts three")
        << "Town library"
        << "/index.html"
        << "A"
        << "Page: 2 of 3 checkpoints answered. Site: 0 of 2 pages complete.";
    QTest::newRow("page without screenshot")
        << "Town library"
        << "/contact.html"
        << "AA"
        << "Page: 0 of 4 checkpoints answered, screenshot missing. Site: 0 of 2 pages complete.";
    QTest::newRow("EN 301 549 counts A and AA")
        << "Town library"
        << "/contact.html"
        << "EN 301 549"
        << "Page: 0 of 4 checkpoints answered, screenshot missing. Site: 0 of 2 pages complete.";
    // The entry is looked up literally, so the entity has to be written just as the row shows it.
    // Without a page the status has only its Site part.
    QTest::newRow("site without pages") << "Shop &amp; Service" << QString() << "AAA"
                                        << "Site: 0 of 0 pages complete.";
}

void WindowProgressTest::statusSaysTheProgress()
{
    QFETCH(QString, site);
    QFETCH(QString, page);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    Window w;
    w.chooseTarget(target);
    if (!site.isEmpty())
        w.clickEntry("lSites", site);
    if (!page.isEmpty())
        w.clickEntry("lPages", page);

    // fullText() is compared first because it does not depend on the room available, whereas
    // text() can be shortened to fit.
    QCOMPARE(w.status()->fullText(), expected);
    QCOMPARE(w.status()->textFormat(), Qt::PlainText);
    // At the window's usual size the status has the bar's room and shows whole.
    w.window->resize(1008, 682);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Retries while events are processed, since the label may get its final width only after the
    // resize and show have been handled.
    QTRY_COMPARE(w.status()->text(), expected);
    if (!expected.isEmpty()) {
        QCOMPARE(w.status()->accessibleName(), expected);
        QCOMPARE(w.status()->accessibleDescription(), expected);
    }
}

// Follows one page through a chain of edits, each step building on the one before: answering the
// last counted checkpoint completes it, losing the screenshot undoes that, a stricter target adds
// checkpoints, and closing the survey empties the status.
void WindowProgressTest::statusFollowsEveryChange()
{
    Window w;
    w.chooseTarget(QStringLiteral("A"));
    w.showPage(QStringLiteral("Town library"), QStringLiteral("/index.html"));
    QCOMPARE(w.status()->fullText(),
             QStringLiteral("Page: 2 of 3 checkpoints answered. Site: 0 of 2 pages complete."));

    // The third checkpoint, the only one left for A, answered "not applicable".
    w.get<QPushButton>("bNext")->click();
    w.get<QPushButton>("bNext")->click();
    // Makes sure the two steps from checkpoint 1 really ended on 3, as the radio button below
    // answers whichever checkpoint is shown.
    QCOMPARE(w.caption(), checkpointCaption(3));
    w.get<QRadioButton>("rgFulfilledItem2")->click();
    QCOMPARE(w.status()->fullText(),
             QStringLiteral("Page: 3 of 3 checkpoints answered. Site: 1 of 2 pages complete."));

    // The answers still count 3 of 3, but a page is complete only with its screenshot too, so the
    // site falls from 1 back to 0 complete pages.
    w.get<QLineEdit>("PageScreenshot")->clear();
    QCOMPARE(w.status()->fullText(), QStringLiteral("Page: 3 of 3 checkpoints answered, screenshot missing. "
                                                "Site: 0 of 2 pages complete."));

    w.chooseTarget(QStringLiteral("AAA"));
    QCOMPARE(w.status()->fullText(), QStringLiteral("Page: 3 of 5 checkpoints answered, screenshot missing. "
                                                "Site: 0 of 2 pages complete."));

    // Closing the changed survey asks a question, so the answer has to be waiting before the
    // click.
    w.prompts.answerYesNo(true);
    w.button("bCloseFile")->click();
    QCOMPARE(w.status()->fullText(), QString());
}

// The heading appears with the first page and has to follow a change of page within the same site.
// Its accessible name is a full phrase, while the visible text joins site and page with a dash.
void WindowProgressTest::headingNamesTheShownPage()
{
    Window w;
    auto* heading = w.get<QLabel>("lPageHeading");
    QVERIFY(heading);
    QVERIFY2(!heading->isVisible(), "no page shown");

    w.showPage(QStringLiteral("Town library"), QStringLiteral("/index.html"));
    QVERIFY(heading->isVisible());
    QCOMPARE(heading->text(), QStringLiteral(u"Town library \u2014 /index.html"));
    QCOMPARE(heading->accessibleName(), QStringLiteral("Page /index.html of site Town library"));
    QCOMPARE(heading->textFormat(), Qt::PlainText);

    w.clickEntry("lPages", QStringLiteral("/contact.html"));
    QCOMPARE(heading->text(), QStringLiteral(u"Town library \u2014 /contact.html"));
    // geometry() is relative to the parent widget, so comparing the two edges relies on both
    // widgets sharing one parent.
    QVERIFY2(heading->geometry().bottom() < w.get<QGroupBox>("gbCheckDetail")->geometry().top(),
             "the heading stands above the checkpoint");
}

// The address is 2006 characters long: a slash, 2000 letters and .html. The heading must keep all
// of it as its text and yet not pass the width of that text on to the window as a minimum.
void WindowProgressTest::longAddressDoesNotWidenTheWindow()
{
    const QByteArray address = "/" + QByteArray(2000, 'a') + ".html";
    QByteArray survey = quorvel::testing::kTwoSiteSurvey;
    // Has to happen before the Window is built, because its constructor writes and opens the
    // survey.
    survey.replace("/contact.html", address);
    Window w(survey);
    // Measured with the survey open but no page shown, so a later difference comes from showing
    // the page.
    const int width = w.window->width();

    w.showPage(QStringLiteral("Town library"), QString::fromLatin1(address));

    QCOMPARE(w.get<QLabel>("lPageHeading")->text(), QStringLiteral(u"Town library \u2014 ") + address);
    QCOMPARE(w.window->width(), width);
}

// Checkpoints 1 and 2 of the page are answered. From 1, AAA goes to 3, 4 and 5, then wraps to 3
// because nothing gets answered on the way. AA skips 5, and A finds only 3 and stays there.
void WindowProgressTest::ctrlEnterGoesToTheNextUnanswered_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<int>>("shown");  // the caption's number after each Ctrl+Enter
    QTest::newRow("every level, wrapping") << "AAA" << QList<int>{3, 4, 5, 3};
    QTest::newRow("AA leaves 2.4.9 out") << "AA" << QList<int>{3, 4, 3};
    QTest::newRow("A has one left and stays") << "A" << QList<int>{3, 3};
}

void WindowProgressTest::ctrlEnterGoesToTheNextUnanswered()
{
    QFETCH(QString, target);
    QFETCH(QList<int>, shown);
    Window w;
    w.get<QWidget>("MySplash")->close();  // it would keep the activation to itself
    w.window->activateWindow();
    // A widget has keyboard focus only in an active window, so hasFocus() and the key presses
    // below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.chooseTarget(target);
    w.showPage(QStringLiteral("Town library"), QStringLiteral("/index.html"));
    QCOMPARE(w.caption(), checkpointCaption(1));
    auto* comment = w.get<QLineEdit>("ePComment");
    // Starts from a text field, where a user typing a comment would be, to show that the keys work
    // from there too.
    comment->setFocus();
    QVERIFY(comment->hasFocus());

    // Each row has at least two presses, so both keys are tried for every target. The focus widget
    // is asked for again each time, since moving to another checkpoint may shift the focus.
    for (qsizetype press = 0; press < shown.size(); ++press) {
        // Return and the keypad's Enter alike.
        if (press % 2 == 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter,
                            Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(w.caption(), checkpointCaption(shown[press]));
    }
}

// A site without pages is selected, so there is no checkpoint to go to. The key press must leave
// the status as it was and the details hidden.
void WindowProgressTest::ctrlEnterDoesNothingWithoutAPage()
{
    Window w;
    w.get<QWidget>("MySplash")->close();  // it would keep the activation to itself
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.clickEntry("lSites", QStringLiteral("Shop &amp; Service"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(w.prompts.allAnswersUsed());
    QCOMPARE(w.status()->fullText(), QStringLiteral("Site: 0 of 0 pages complete."));
    QVERIFY(!w.get<QGroupBox>("gbCheckDetail")->isVisible());
}

// Never calls chooseTarget, so the box shows what the session has set for the opened survey.
void WindowProgressTest::targetChoiceShowsTheSessionsTarget()
{
    Window w;
    QComboBox* target = w.target();
    QCOMPARE(target->accessibleName(), text(Str::TargetChoiceName));
    QStringList choices;
    for (int index = 0; index < target->count(); ++index)
        choices.append(target->itemText(index));
    // Compares the whole list, so a renamed, added or reordered entry fails here. Other tests pick
    // targets by these exact texts.
    QCOMPARE(choices, (QStringList{"A", "AA", "AAA", "2.1/A", "2.1/AA", "2.1/AAA", "2.0/A", "2.0/AA",
                                   "2.0/AAA", "EN 301 549"}));
    QVERIFY(target->isEnabled());
    // Focus policies are bit flags. Testing the one bit also accepts policies that combine Tab
    // with click or wheel.
    QVERIFY(target->focusPolicy() & Qt::TabFocus);
    // What the opened survey is judged against is what the status counts.
    w.showPage(QStringLiteral("Town library"), QStringLiteral("/index.html"));
    // Works out the expected total from the text in the box, so the check does not depend on which
    // of A, AA or AAA the session starts with.
    const int counted = target->currentText() == u"A" ? 3 : target->currentText() == u"AA" ? 4 : 5;
    QVERIFY(w.status()->fullText().startsWith(QStringLiteral("Page: 2 of %1 ").arg(counted)));

    w.prompts.answerYesNo(true);
    w.button("bCloseFile")->click();
    QVERIFY2(!target->isEnabled(), "no survey, no target to choose");
}

QTEST_MAIN(WindowProgressTest)
#include "test_window_progress.moc"
