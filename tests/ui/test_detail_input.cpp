// What the user enters in the Page Details panel reaches the survey, and only
// that: Enter and access letters act at once, assistive technology's actions
// count as the user's, and long texts survive. Also what a screen reader is
// told about the checkpoint shown and the clock.

#include "StartedWindow.h"
#include "ui/CheckpointAnnouncement.h"
#include "ui/KeyTips.h"
#include "ui/Ribbon.h"
#include "ui/StatusClock.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">&lt;b&gt;First&lt;/b&gt;&lt;br&gt;Say it twice.</cp>"
    "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">Second</cp>"
    "<cp id=\"1.3.1\" priority=\"AAA\" name=\"three.html\">Third</cp></wai>";

/// A survey in the layout the program writes, so that saving it untouched
/// gives the same bytes. \a verdict, \a comment, \a pageComment and
/// \a screenshot go into the one page as they stand.
QByteArray surveyBytes(const QByteArray& verdict, const QByteArray& comment, const QByteArray& pageComment,
                       const QByteArray& screenshot)
{
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<qvldocument wai=\"2.0\">\r\n"
           "  <sites>\r\n"
           "    <item name=\"Shop\">\r\n"
           "      <page url=\"/index.html\">\r\n"
           "        <check id=\"1.1.1\" comment=\""
           + comment + "\">" + verdict
           + "</check>\r\n"
             "        <comment>"
           + pageComment
           + "</comment>\r\n"
             "        <screenshot>"
           + screenshot
           + "</screenshot>\r\n"
             "      </page>\r\n"
             "    </item>\r\n"
             "  </sites>\r\n"
             "</qvldocument>\r\n";
}

struct DetailWindow : quorvel::testing::StartedWindow {
    QString surveyPath;

    DetailWindow() : quorvel::testing::StartedWindow(kCatalogue)
    {
        get<QWidget>("MySplash")->close();  // it would keep the activation to itself
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    QRadioButton* answer(int index) const
    {
        return get<QRadioButton>(QStringLiteral("rgFulfilledItem%1").arg(index).toLatin1().constData());
    }
    QLineEdit* field(const char* name) const { return get<QLineEdit>(name); }
    QString caption() const { return get<QGroupBox>("gbCheckDetail")->title(); }

    /// New, one site and one page: the page is selected and its details show.
    void newSurveyWithOnePage()
    {
        button("bNewFile")->click();
        prompts.answerInput(true, QStringLiteral("Shop"));
        button("bNewSite")->click();
        prompts.answerInput(true, QStringLiteral("/index.html"));
        button("bAddPage")->click();
    }
    /// Opens \a bytes as a survey and shows its one page.
    void openSurvey(const QByteArray& bytes)
    {
        surveyPath = dir.filePath(QStringLiteral("opened.xml"));
        QFile file(surveyPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        prompts.answerChoice(surveyPath);
        button("bOpenFile")->click();
        clickRow("lSites", 0);
        QVERIFY(field("ePComment")->isVisible());
    }
    /// Saves the survey (a new one asks for its path first) and reads the file back.
    QByteArray saved()
    {
        if (surveyPath.isEmpty()) {
            surveyPath = dir.filePath(QStringLiteral("saved.xml"));
            prompts.answerChoice(surveyPath);
        }
        button("bSaveFile")->click();
        QFile file(surveyPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
};

}  // namespace

class DetailInputTest : public QObject {
    Q_OBJECT

private slots:
    void enterMovesOneCheckpointAtOnce_data();
    void enterMovesOneCheckpointAtOnce();
    void lettersTypedAfterEnterBelongToTheNewCheckpoint();
    void accessLetterThenEnterKeepsTheVerdictOnItsCheckpoint();
    void altLetterTakenByAShortcutLeavesKeyTipsOff();
    void accessibleToggleRecordsTheVerdict();
    void showingStoredDataRecordsNothing();
    void longTextSurvivesShowingEditingAndSaving_data();
    void longTextSurvivesShowingEditingAndSaving();
    void announcementNamesTheCriterion_data();
    void announcementNamesTheCriterion();
    void clockTellsTheTimeOnRequest();
};

void DetailInputTest::enterMovesOneCheckpointAtOnce_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("checkpoint comment") << QStringLiteral("ePComment");
    QTest::newRow("verdict") << QStringLiteral("rgFulfilledItem0");
    QTest::newRow("page comment") << QStringLiteral("PageComment");
    QTest::newRow("page list") << QStringLiteral("lPages");
}

void DetailInputTest::enterMovesOneCheckpointAtOnce()
{
    QFETCH(QString, focused);
    DetailWindow w;
    w.newSurveyWithOnePage();
    auto* control = w.window->findChild<QWidget*>(focused);
    control->setFocus();
    QCOMPARE(w.focus(), control);
    QTest::keyClick(control, Qt::Key_Return);
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 2/3 "));
    QTest::keyClick(w.focus(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 3/3 "));
    QTest::keyClick(w.focus(), Qt::Key_Return);  // Next is disabled on the last checkpoint
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 3/3 "));
    QVERIFY(!w.answer(0)->isChecked());  // Enter chose no verdict on the way
}

void DetailInputTest::lettersTypedAfterEnterBelongToTheNewCheckpoint()
{
    DetailWindow w;
    w.newSurveyWithOnePage();
    QLineEdit* comment = w.field("ePComment");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("a"));
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClicks(comment, QStringLiteral("b"));
    const QByteArray saved = w.saved();
    QVERIFY2(saved.contains("<check id=\"1.1.1\" comment=\"a\">-1</check>"), saved.constData());
    QVERIFY2(saved.contains("<check id=\"1.2.1\" comment=\"b\">-1</check>"), saved.constData());
}

void DetailInputTest::accessLetterThenEnterKeepsTheVerdictOnItsCheckpoint()
{
    DetailWindow w;
    w.newSurveyWithOnePage();
    w.field("ePComment")->setFocus();
    QTest::keyClick(w.focus(), Qt::Key_Y, Qt::AltModifier);  // "&Yes, fulfilled"
    QTest::keyClick(w.focus(), Qt::Key_Return);
    QCOMPARE(w.caption(), QStringLiteral(" CheckPoint 2/3 "));
    QTest::qWait(150);  // longer than Qt's click animation of an access letter
    const QByteArray saved = w.saved();
    QVERIFY2(saved.contains("<check id=\"1.1.1\" comment=\"\">0</check>"), saved.constData());
    QVERIFY2(!saved.contains("1.2.1"), saved.constData());
}

void DetailInputTest::altLetterTakenByAShortcutLeavesKeyTipsOff()
{
    DetailWindow w;
    w.newSurveyWithOnePage();
    QLineEdit* comment = w.field("ePComment");
    comment->setFocus();
    QTest::keyPress(comment, Qt::Key_Alt);
    QTest::keyClick(comment, Qt::Key_Y, Qt::AltModifier);  // the verdict's access letter
    QTest::keyRelease(w.focus(), Qt::Key_Alt);
    QVERIFY(!w.get<quorvel::ui::Ribbon>("AdvToolBarPager1")->keyTips()->active());

    // "s" then "d" would otherwise run Delete site, whose question finds this answer.
    w.prompts.answerYesNo(false);
    const std::size_t promptsBefore = w.prompts.calls().size();
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("sd"));
    QCOMPARE(comment->text(), QStringLiteral("sd"));
    QCOMPARE(w.prompts.calls().size(), promptsBefore);
    QVERIFY(w.answer(0)->isChecked());
}

void DetailInputTest::accessibleToggleRecordsTheVerdict()
{
    DetailWindow w;
    w.newSurveyWithOnePage();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.answer(1));
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(w.answer(1)->isChecked());
    const QByteArray saved = w.saved();
    QVERIFY2(saved.contains("<check id=\"1.1.1\" comment=\"\">1</check>"), saved.constData());
}

void DetailInputTest::showingStoredDataRecordsNothing()
{
    // A stored "7" shows "No&t applicable" selected, a comment shows in its
    // field, and moving on empties the field: none of it is the user's change.
    const QByteArray stored = surveyBytes("7", "kept", "page", "shot.png");
    DetailWindow w;
    w.openSurvey(stored);
    QVERIFY(w.answer(2)->isChecked());
    QCOMPARE(w.field("ePComment")->text(), QStringLiteral("kept"));
    w.get<QPushButton>("bNext")->click();
    w.get<QPushButton>("bFirst")->click();
    QCOMPARE(w.saved(), stored);
}

void DetailInputTest::longTextSurvivesShowingEditingAndSaving_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QByteArray>("suffixInFile");  // what follows the long text in the saved file
    QTest::newRow("checkpoint comment") << QStringLiteral("ePComment") << QByteArray("\">0</check>");
    QTest::newRow("page comment") << QStringLiteral("PageComment") << QByteArray("</comment>");
    QTest::newRow("screenshot") << QStringLiteral("PageScreenshot") << QByteArray("</screenshot>");
}

void DetailInputTest::longTextSurvivesShowingEditingAndSaving()
{
    QFETCH(QString, fieldName);
    QFETCH(QByteArray, suffixInFile);
    constexpr int kLength = 100000;
    const QByteArray longText(kLength, 'w');
    DetailWindow w;
    w.openSurvey(surveyBytes("0", longText, longText, longText));
    QLineEdit* field = w.field(fieldName.toLatin1().constData());
    QCOMPARE(field->text().size(), kLength);

    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_Z);
    QCOMPARE(field->text().size(), kLength + 1);
    const QByteArray saved = w.saved();
    QVERIFY(saved.contains(longText + 'z' + suffixInFile));
}

void DetailInputTest::announcementNamesTheCriterion_data()
{
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<QString>("announced");
    QTest::newRow("title line before the description")
        << QStringLiteral("1.1.1 (priority A):\nNon-text Content\nGive every image a text.\n\nMore infos")
        << QStringLiteral("CheckPoint 1/65, 1.1.1 (priority A): Non-text Content");
    QTest::newRow("lines broken by line separators")
        << QStringLiteral("1.1.1 (priority A):\u2028Non-text Content\u2028Give every image a text.")
        << QStringLiteral("CheckPoint 1/65, 1.1.1 (priority A): Non-text Content");
    QTest::newRow("no checkpoint to show") << QString() << QStringLiteral("CheckPoint 1/65");
}

void DetailInputTest::announcementNamesTheCriterion()
{
    QFETCH(QString, plainText);
    QFETCH(QString, announced);
    QCOMPARE(quorvel::ui::checkpointAnnouncement(QStringLiteral(" CheckPoint 1/65 "), plainText), announced);
}

void DetailInputTest::clockTellsTheTimeOnRequest()
{
    QTime now(10, 0, 0, 990);
    quorvel::ui::StatusClock clock([&now] { return now; });
    const QString description = clock.accessibleDescription();
    now = QTime(10, 0, 1, 5);
    QTRY_COMPARE(clock.text(), QStringLiteral("10:00:01"));
    // Rewriting a property every second would send an event every second.
    QCOMPARE(clock.accessibleDescription(), description);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&clock);
    QVERIFY(face);
    // A screen reader reads the status bar by its items' names.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Current time 10:00:01"));
}

QTEST_MAIN(DetailInputTest)
#include "test_detail_input.moc"
