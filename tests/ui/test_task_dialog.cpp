/*
 * Tests a modal message and prompt dialog: button ids, keyboard use, refusal to close by other
 * means, the optional text field, appearance, accessible names and placement. run() blocks until
 * the dialog ends, so tests that need it live pass an action to runActing(), which queues it for
 * the modal loop and returns the resulting id. What the action sees is kept in locals and compared
 * afterwards. Other tests inspect a dialog that was built but not run. Children are found by
 * object name, and button ids count from 100 in caption order.
 */
#include "OwnerWindow.h"
#include "resources/Strings.h"
#include "ui/AccessibleText.h"
#include "ui/TaskDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using quorvel::Str;
using quorvel::editing::DialogIcon;
using quorvel::ui::TaskDialog;

// Lets the icon kind travel through a test data column and QFETCH; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(quorvel::editing::DialogIcon)

namespace {

// Results that no button gives, so a test that did not get the dialog it planned fails
// on its expected id instead of hanging in the modal loop.
constexpr int kNotShownModally = -1;
constexpr int kNoSuchButton = -2;

const QString kInstruction = QStringLiteral("Site Name");
const QString kContent = QStringLiteral("Please enter a a name for the new site:");

// The order matters: the first caption becomes button 100 and the second 101.
QStringList yesNo() { return {quorvel::text(Str::ButtonYes), quorvel::text(Str::ButtonNo)}; }

QStringList okCancel() { return {quorvel::text(Str::ButtonOk), quorvel::text(Str::ButtonCancel)}; }

// Gives null when the dialog has no button with this id.
QPushButton* buttonOf(const TaskDialog& dialog, int id)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("button%1").arg(id));
}

// Clicks the button as a user would. If it does not exist, the dialog is ended with a result that
// matches no button, so run() still returns and the id comparison fails.
void press(TaskDialog& dialog, int id)
{
    if (QPushButton* button = buttonOf(dialog, id))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        dialog.done(kNoSuchButton);
}

/// Runs \a dialog; once it is the application's modal window, \a act gets it
/// and has to end it through a button.
template <typename Act>
int runActing(TaskDialog& dialog, Act act)
{
    // Queued before run() starts, so it fires once the modal loop processes events. The action is
    // copied, but the locals it refers to stay valid because run() returns before they go out of
    // scope. With the dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (QApplication::activeModalWidget() == &dialog)
            act(dialog);
        else
            dialog.done(kNotShownModally);
    });
    return dialog.run();
}

// A missing label yields an empty list, so the comparison fails instead of a null pointer being
// followed.
QStringList linesOf(const QLabel* label) { return label ? label->text().split(u'\n') : QStringList(); }

}  // namespace

class TestTaskDialog : public QObject {
    Q_OBJECT

private slots:
    void eachButtonGivesItsId_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first button") << 100 << QStringLiteral("&Yes");
        QTest::newRow("second button") << 101 << QStringLiteral("&No");
    }

    void eachButtonGivesItsId()
    {
        QFETCH(int, pressed);
        QFETCH(QString, caption);
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, yesNo());
        QString captionSeen;
        const int id = runActing(dialog, [&](TaskDialog& shown) {
            // Read while the dialog is up, and before the press that closes it. The raw caption is
            // kept, with its access key mark.
            captionSeen = buttonOf(shown, pressed) ? buttonOf(shown, pressed)->text() : QString();
            press(shown, pressed);
        });
        QCOMPARE(id, pressed);
        QCOMPARE(captionSeen, caption);
    }

    void enterPressesTheFirstButton_data()
    {
        QTest::addColumn<bool>("withField");
        QTest::newRow("question without field") << false;
        QTest::newRow("prompt, focus in the field") << true;
    }

    void enterPressesTheFirstButton()
    {
        QFETCH(bool, withField);
        // An absent value means no field at all, while a present one, even if empty, creates the
        // field.
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, yesNo(),
                          withField ? std::optional<QString>(QStringLiteral("text")) : std::nullopt);
        QString focusedAtStart;
        bool firstIsDefault = false;
        // Starts with the failing value, so the test cannot pass if the action never ran.
        bool secondIsDefault = true;
        const int id = runActing(dialog, [&](TaskDialog& shown) {
            QWidget* focus = shown.focusWidget();
            focusedAtStart = focus ? focus->objectName() : QString();
            firstIsDefault = buttonOf(shown, 100)->isDefault();
            secondIsDefault = buttonOf(shown, 101)->isDefault();
            // The key goes to whatever holds the focus at the start. From the field it has to
            // reach the default button; without a field the first button itself has the focus.
            if (focus)
                QTest::keyClick(focus, Qt::Key_Return);
            // If Enter did not close the dialog, the second button does: the result is then 101
            // instead of 100, and the test fails without hanging.
            if (shown.isVisible())
                press(shown, 101);
        });
        QCOMPARE(id, 100);
        QCOMPARE(focusedAtStart, withField ? QStringLiteral("input") : QStringLiteral("button100"));
        QVERIFY(firstIsDefault);
        QVERIFY(!secondIsDefault);
    }

    void onlyAButtonEndsTheDialog_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::newRow("Escape key") << QStringLiteral("escape");
        QTest::newRow("window close request") << QStringLiteral("close");
        QTest::newRow("reject call") << QStringLiteral("reject");
    }

    void onlyAButtonEndsTheDialog()
    {
        QFETCH(QString, attempt);
        // The empty string still asks for a field, so the focus starts somewhere that could handle
        // Escape itself.
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, okCancel(), QString());
        bool openAfterAttempt = false;
        const int id = runActing(dialog, [&](TaskDialog& shown) {
            if (attempt == u"escape")
                QTest::keyClick(shown.focusWidget(), Qt::Key_Escape);
            else if (attempt == u"close")
                shown.close();
            else
                shown.reject();
            // Looks for both signs of a dialog still running: it is visible and it is still the
            // application's modal window.
            openAfterAttempt = shown.isVisible() && QApplication::activeModalWidget() == &shown;
            press(shown, 101);
        });
        QVERIFY(openAfterAttempt);
        // Getting 101 also shows that the refused attempt left no result of its own behind.
        QCOMPARE(id, 101);
    }

    void closeEventIsRefusedUntilAButtonWasPressed()
    {
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Warning, okCancel());
        // A close event starts out accepted, so the refusal checked below has to come from the
        // dialog's own handler.
        QCloseEvent beforeButton;
        QApplication::sendEvent(&dialog, &beforeButton);
        QVERIFY(!beforeButton.isAccepted());
    }

    void fieldTextComesBackWhicheverButton_data()
    {
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("untouched, Ok") << "Old site"
                                       << "none"
                                       << "" << 100 << "Old site";
        QTest::newRow("appended, Cancel") << "Old site"
                                          << "append"
                                          << " two" << 101 << "Old site two";
        // The pre-filled text is selected at the start, so typing replaces it: the result is New,
        // not Old siteNew.
        QTest::newRow("typed over the pre-filled text, Ok") << "Old site"
                                                            << "type"
                                                            << "New" << 100 << "New";
        QTest::newRow("emptied, Ok") << "Old site"
                                     << "clear"
                                     << "" << 100 << "";
        QTest::newRow("empty at start, typed, Ok") << ""
                                                   << "type"
                                                   << "New site" << 100 << "New site";
    }

    void fieldTextComesBackWhicheverButton()
    {
        QFETCH(QString, prefilled);
        QFETCH(QString, editing);
        QFETCH(QString, typed);
        QFETCH(int, pressed);
        QFETCH(QString, expected);
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, okCancel(), prefilled);
        QString shownAtStart;
        // Starts as masked, so a field that was not found fails the check below.
        bool masked = true;
        const int id = runActing(dialog, [&](TaskDialog& shown) {
            auto* field = shown.findChild<QLineEdit*>(QStringLiteral("input"));
            if (field) {
                shownAtStart = field->text();
                masked = field->echoMode() != QLineEdit::Normal;
                // End drops the initial selection and puts the cursor behind the text, so that
                // typing adds to it.
                if (editing == u"append")
                    QTest::keyClick(field, Qt::Key_End);
                // One Backspace empties the field because the whole text is still selected.
                if (editing == u"clear")
                    QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, typed);
            }
            press(shown, pressed);
        });
        QCOMPARE(id, pressed);
        QCOMPARE(shownAtStart, prefilled);
        QVERIFY(!masked);
        // Read after run() has returned. The text survives Cancel as well as Ok, so a caller has
        // to look at the id to know whether to use it.
        QCOMPARE(dialog.inputText(), expected);
    }

    void withoutFieldThereIsNoTextToGiveBack()
    {
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, yesNo());
        QVERIFY(!dialog.findChild<QLineEdit*>());
        // The same empty result as from a field the user has cleared, so the text alone does not
        // tell the two cases apart.
        QVERIFY(dialog.inputText().isEmpty());
    }

    void contentKeepsItsLineBreaks_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("lines");
        // The argument takes the place between the parentheses of the second line.
        const QString failure = quorvel::text(Str::DocumentErrorText).arg(u"No valid document");
        const QStringList failureLines{QStringLiteral("The document is not valid or could not be loaded."),
                                       QStringLiteral("(No valid document)")};
        QTest::newRow("CR LF, as in the document error") << failure << failureLines;
        QTest::newRow("LF") << "first\nsecond" << QStringList{"first", "second"};
        const QString sentence = QStringLiteral("Could not save the document");
        QTest::newRow("one line") << sentence << QStringList{sentence};
    }

    void contentKeepsItsLineBreaks()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, lines);
        TaskDialog dialog(nullptr, kInstruction, content, DialogIcon::Warning, okCancel());
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("content"));
        // The label text is split at the line feed alone, so a carriage return left in it would
        // stay at the end of the first line and fail here. This check also stops the test before a
        // missing label is used below.
        QCOMPARE(linesOf(label), lines);
        QVERIFY(label->wordWrap());
        // Plain text keeps markup characters in a message, such as those in a file name, from
        // being interpreted.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void instructionIsAHeadingAboveTheContent()
    {
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, okCancel());
        const auto* heading = dialog.findChild<QLabel*>(QStringLiteral("instruction"));
        const auto* content = dialog.findChild<QLabel*>(QStringLiteral("content"));
        QVERIFY(heading && content);
        QCOMPARE(heading->text(), kInstruction);
        QCOMPARE(content->text(), kContent);
        QVERIFY(heading->font().bold());
        // QFontInfo gives the size really used; QFont::pixelSize() returns -1 for a font that was
        // set in points.
        QVERIFY(QFontInfo(heading->font()).pixelSize() > QFontInfo(content->font()).pixelSize());
    }

    void titleIsTheApplicationsAndThereIsNoCloseBox()
    {
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, yesNo());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvel"));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // This hint switches off the default title bar decorations, so the title has to be
        // requested explicitly and the close box and system menu stay away.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(dialog.windowType(), Qt::Dialog);
    }

    void iconShowsItsKindAndIsNamed_data()
    {
        QTest::addColumn<DialogIcon>("icon");
        // The standard picture is carried as a plain int and cast back before the style is asked
        // for it.
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("warning") << DialogIcon::Warning << int(QStyle::SP_MessageBoxWarning) << "Warning";
        QTest::newRow("question") << DialogIcon::Question << int(QStyle::SP_MessageBoxQuestion) << "Question";
        QTest::newRow("error") << DialogIcon::Error << int(QStyle::SP_MessageBoxCritical) << "Error";
    }

    void iconShowsItsKindAndIsNamed()
    {
        QFETCH(DialogIcon, icon);
        QFETCH(int, picture);
        QFETCH(QString, name);
        TaskDialog dialog(nullptr, kInstruction, kContent, icon, okCancel());
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("icon"));
        QVERIFY(label);
        QCOMPARE(label->accessibleName(), name);
        const QPixmap shown = label->pixmap();
        QVERIFY(!shown.isNull());
        const QIcon standard =
            dialog.style()->standardIcon(static_cast<QStyle::StandardPixmap>(picture), nullptr, &dialog);
        // Rendered at the size of the label's own pixmap, so the two images can be compared pixel
        // by pixel.
        const QImage expected = standard.pixmap(shown.size()).toImage();
        QCOMPARE(shown.toImage(), expected);
    }

    void everyControlHasAnAccessibleName()
    {
        TaskDialog dialog(nullptr, kInstruction, kContent, DialogIcon::Question, okCancel(), QString());
        QCOMPARE(buttonOf(dialog, 100)->accessibleName(), QStringLiteral("Ok"));
        QCOMPARE(buttonOf(dialog, 101)->accessibleName(), QStringLiteral("Cancel"));
        // The field takes the instruction as its name, and the dialog offers the content as its
        // description.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("input"))->accessibleName(), kInstruction);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("instruction"))->accessibleName(), kInstruction);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("content"))->accessibleName(), kContent);
        QCOMPARE(dialog.accessibleDescription(), kContent);
    }

    void accessKeyMarksAreDropped_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("mark at the start") << "&Ok"
                                           << "Ok";
        QTest::newRow("mark inside") << "N&o, not fulfilled"
                                     << "No, not fulfilled";
        QTest::newRow("escaped ampersand") << "Salt && Pepper"
                                           << "Salt & Pepper";
        // Read from the left, the first two marks form a pair and give one ampersand; the third
        // stands alone and is dropped, which leaves &Save.
        QTest::newRow("escaped ampersand before a mark") << "&&&Save"
                                                         << "&Save";
        // A mark with nothing behind it is dropped too, and must not lead to a read past the end.
        QTest::newRow("lone mark at the end") << "Close&"
                                              << "Close";
        QTest::newRow("no mark") << "Quorvel"
                                 << "Quorvel";
    }

    void accessKeyMarksAreDropped()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QCOMPARE(quorvel::ui::withoutAccessKeys(caption), spoken);
    }

    // The rows come from the shared owner helper and fill the ownerShown column fetched below.
    void centredOnItsOwnersScreen_data() { quorvel::testing::OwnerWindow::addRows(); }

    void centredOnItsOwnersScreen()
    {
        QFETCH(bool, ownerShown);
        // Declared before the dialog, so the owner is destroyed after it.
        quorvel::testing::OwnerWindow owner(ownerShown);
        QVERIFY(owner.ready());
        TaskDialog dialog(owner.widget(), kInstruction, kContent, DialogIcon::Question, yesNo());
        QRect shownAt;
        const int id = runActing(dialog, [&](TaskDialog& shown) {
            // Taken while the dialog is on screen, since its place is settled by then and the
            // press that follows closes it.
            shownAt = shown.geometry();
            press(shown, 100);
        });
        QCOMPARE(id, 100);
        // The centres have to match exactly, whether or not the owner is shown; anchor() supplies
        // the rectangle to centre on.
        QCOMPARE(shownAt.center(), owner.anchor().center());
    }
};

QTEST_MAIN(TestTaskDialog)
#include "test_task_dialog.moc"
