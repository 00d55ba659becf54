/*
 * Drives the main window through clicks, key presses and queued prompt answers, then checks the
 * checkpoint details, the screenshot field and the bytes of the saved survey. Four tests start
 * from newSurveyWithOnePage, which leaves one site with one selected page. An answer has to be
 * queued in prompts before the click that asks for it, because click() runs its handler before it
 * returns. The other two tests need no started window and examine the description label and the
 * screenshot dialog directly.
 */
#include "StartedWindow.h"
#include "editing/CompletionCheck.h"
#include "ui/EntryListView.h"
#include "ui/HtmlLabel.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using quorvel::testing::ScriptedPrompts;
using quorvel::ui::EntryListView;

namespace {

// Three checkpoints give the captions their "/3", and version 2.0 comes back as the wai attribute
// of the saved file. The first name holds escaped italic tags, so the description has to cope with
// HTML inside a catalogue text.
const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">&lt;i&gt;First&lt;/i&gt;</cp>"
    "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">Second</cp>"
    "<cp id=\"1.3.1\" priority=\"AAA\" name=\"three.html\">Third</cp></wai>";

struct StartedWindow : quorvel::testing::StartedWindow {
    StartedWindow() : quorvel::testing::StartedWindow(kCatalogue)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Builds the object name from a zero-based index, so 2 finds "rgFulfilledItem2". The temporary
    // byte array lives until the call to get ends, which keeps the pointer valid for the lookup.
    QRadioButton* answer(int index) const
    {
        return get<QRadioButton>(QStringLiteral("rgFulfilledItem%1").arg(index).toLatin1().constData());
    }
    /// New, one site and one page: the page is selected and its details show.
    void newSurveyWithOnePage()
    {
        get<QToolButton>("bNewFile")->click();
        prompts.answerInput(true, QStringLiteral("Shop"));
        get<QToolButton>("bNewSite")->click();
        prompts.answerInput(true, QStringLiteral("/index.html"));
        get<QToolButton>("bAddPage")->click();
    }
    QString caption() const { return get<QGroupBox>("gbCheckDetail")->title(); }
};

/// With QUORVEL_SHOT_DIR set, keeps a picture of the window for a person to look at.
void saveShot(QWidget& window, const char* name)
{
    // An unset variable reads as an empty string, so an ordinary run writes no pictures. A picture
    // that cannot be written does not fail the test.
    const QString folder = qEnvironmentVariable("QUORVEL_SHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
}

}  // namespace

class MainWindowDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void fullEvaluationGivesTheExpectedFileAndTicks();
    void enterPressesNextOnlyWhileItCanBePressed();
    void fillingFieldsFromCodeRecordsNothing();
    void descriptionLoadsNoOutsideResource();
    void browsingForAScreenshotStoresItsFileName();
    void screenshotDialogHasItsSettings();
};

void MainWindowDetailsTest::fullEvaluationGivesTheExpectedFileAndTicks()
{
    StartedWindow w;
    w.newSurveyWithOnePage();
    QVERIFY(w.get<QGroupBox>("gbCheckDetail")->isVisible());
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 1/3 "));
    QVERIFY(w.get<quorvel::ui::HtmlLabel>("lCheck")->toPlainText().contains(
        QStringLiteral("1.1.1 (priority A):")));

    // Checkpoint n gets answer n, so the three saved values 0, 1 and 2 all differ and a mixed-up
    // order would show in the file. Next is pressed twice only, since it is disabled on the last
    // checkpoint.
    for (int checkpoint = 0; checkpoint < 3; ++checkpoint) {
        QRadioButton* answer = w.answer(checkpoint);
        QTest::mouseClick(answer, Qt::LeftButton, {}, QPoint(6, answer->height() / 2));  // on the indicator
        if (checkpoint < 2)
            w.get<QPushButton>("bNext")->click();
    }
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 3/3 "));
    QVERIFY(!w.get<QPushButton>("bNext")->isEnabled());

    auto* screenshot = w.get<QLineEdit>("PageScreenshot");
    screenshot->setFocus();
    // Typing a whole path must leave the bare file name, with backslashes accepted as separators
    // on every platform the test runs on.
    QTest::keyClicks(screenshot, QStringLiteral("D:\\shots\\home.png"));
    QCOMPARE(screenshot->text(), QStringLiteral("home.png"));
    saveShot(*w.window, "evaluation-before-check");

    w.get<QToolButton>("bCheck")->click();
    // The mark is part of the row's text, so the expected rows are the mark followed directly by
    // the name. The site earns it together with its only page.
    const QString tick = quorvel::editing::kCompleteMark;
    QCOMPARE(w.get<EntryListView>("lPages")->rows(), QStringList{tick + "/index.html"});
    QCOMPARE(w.get<EntryListView>("lSites")->rows(), QStringList{tick + "Shop"});

    saveShot(*w.window, "evaluation-checked");
    const QString path = w.dir.filePath(QStringLiteral("evaluation.xml"));
    w.prompts.answerChoice(path);
    w.get<QToolButton>("bSaveFile")->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compares every byte: the UTF-8 byte order mark, CRLF line ends, two-space indents and the
    // order of the elements. The tick shown in the lists must not leak into the name or url
    // attributes.
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                         "<qvldocument wai=\"2.0\">\r\n"
                                         "  <sites>\r\n"
                                         "    <item name=\"Shop\">\r\n"
                                         "      <page url=\"/index.html\">\r\n"
                                         "        <check id=\"1.1.1\" comment=\"\">0</check>\r\n"
                                         "        <check id=\"1.2.1\" comment=\"\">1</check>\r\n"
                                         "        <check id=\"1.3.1\" comment=\"\">2</check>\r\n"
                                         "        <screenshot>home.png</screenshot>\r\n"
                                         "      </page>\r\n"
                                         "    </item>\r\n"
                                         "  </sites>\r\n"
                                         "</qvldocument>\r\n"));
}

// Return in the comment field acts as Next. On checkpoint 3 of 3, where Next is disabled, it must
// leave the caption alone.
void MainWindowDetailsTest::enterPressesNextOnlyWhileItCanBePressed()
{
    StartedWindow w;
    w.newSurveyWithOnePage();
    auto* comment = w.get<QLineEdit>("ePComment");
    comment->setFocus();
    QTest::keyClick(comment, Qt::Key_Return);
    // Polls for the caption, because the key press may take effect only after the event loop has
    // run.
    QTRY_COMPARE(w.caption(), QStringLiteral(" CheckPoint 2/3 "));
    w.get<QPushButton>("bLast")->click();
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 3/3 "));
    comment->setFocus();
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::qWait(200);  // the click animation of a pressed button would have run by now
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 3/3 "));
}

void MainWindowDetailsTest::fillingFieldsFromCodeRecordsNothing()
{
    StartedWindow w;
    w.newSurveyWithOnePage();
    // Walking through every checkpoint only shows them: nothing is written.
    w.get<QPushButton>("bNext")->click();
    w.get<QPushButton>("bNext")->click();
    w.get<QPushButton>("bFirst")->click();
    const QString path = w.dir.filePath(QStringLiteral("untouched.xml"));
    w.prompts.answerChoice(path);
    w.get<QToolButton>("bSaveFile")->click();
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // A self-closing page element proves that no check, comment or screenshot child was added
    // while the fields were being filled for display.
    QVERIFY(saved.readAll().contains("<page url=\"/index.html\"/>"));
}

void MainWindowDetailsTest::descriptionLoadsNoOutsideResource()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("p.png"));
    // A real picture is written first, so that a null result means the label refused it and not
    // that the file was absent.
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    quorvel::ui::HtmlLabel label;
    QVERIFY(label.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isNull());
    QVERIFY(
        label.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("https://example.org/x.png")))
            .isNull());
    QVERIFY(
        !label
             .loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("qrc:/icons/mark-complete.svg")))
             .isNull());
}

// Covers both ways into the file chooser, F4 in the field and the browse button, and both
// outcomes, a chosen file and a cancelled dialog.
void MainWindowDetailsTest::browsingForAScreenshotStoresItsFileName()
{
    StartedWindow w;
    w.newSurveyWithOnePage();
    auto* field = w.get<QLineEdit>("PageScreenshot");
    field->setText(QStringLiteral("old.png"));
    w.prompts.answerChoice(QStringLiteral("/home/eva/shots/front page.png"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F4);
    QCOMPARE(w.prompts.calls().back().operation, QStringLiteral("chooseScreenshot"));
    // The chooser receives the field's present content as its starting value.
    QCOMPARE(w.prompts.calls().back().inputText, QStringLiteral("old.png"));
    QCOMPARE(field->text(), QStringLiteral("front page.png"));
    // Leaving the checkpoint and coming back refills the field, so the name must have reached the
    // survey and not just the widget.
    w.get<QPushButton>("bNext")->click();  // shows the page again from the survey
    w.get<QPushButton>("bFirst")->click();
    QCOMPARE(field->text(), QStringLiteral("front page.png"));

    w.prompts.answerChoice(std::nullopt);  // the browse button; cancelled changes nothing
    w.get<QToolButton>("PageScreenshotBrowse")->click();
    QCOMPARE(field->text(), QStringLiteral("front page.png"));
    // The field looks the same whether the dialog was cancelled or never opened; this check tells
    // the two apart.
    QVERIFY(w.prompts.allAnswersUsed());
}

void MainWindowDetailsTest::screenshotDialogHasItsSettings()
{
    // The dialog is built without a window and never shown, so its settings can be read without
    // user input.
    const auto dialog = TQVLMainForm::makeScreenshotDialog(nullptr, QStringLiteral("home.png"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Screenshot (*.jpg *.bmp *.png)")});
}

QTEST_MAIN(MainWindowDetailsTest)
#include "test_main_window_details.moc"
