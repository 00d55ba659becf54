/*
 * Drives the file picker with synthetic clicks and keys and checks how it ends and what it leaves
 * in Selected. exec() blocks the test, so runActing() lets a zero timer start a callback inside
 * the modal loop; the callback plays the user and stores what it sees in locals of the test, and
 * the checks follow once exec() has returned. The static choose() runs a picker of its own, which
 * its test finds as the active modal widget. The tests of order, flags, names and tab order look
 * at a picker that is never shown.
 */
#include "OwnerWindow.h"
#include "ui/fPick.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <optional>

using quorvel::ui::TMyPicker;

// One data table below has a column of this type, and QTest stores column values by their
// meta-type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A result that neither Ok nor Cancel gives, so a test whose picker did not come up
// modally fails on its result instead of hanging in the modal loop.
constexpr int kNotShownModally = -1;

// The tests refer to these by row, 0 to 2. They are not in alphabetical order: a list that sorted
// them would swap rows 0 and 2.
const QStringList kNames{"wcag22.dnfg", "wcag21.dnfg", "bitv.dnfg"};

QListWidget* listOf(const TMyPicker& picker)
{
    return picker.findChild<QListWidget*>(QStringLiteral("TheList"));
}

QPushButton* buttonOf(const TMyPicker& picker, const char* name)
{
    return picker.findChild<QPushButton*>(QLatin1String(name));
}

// visualItemRect() answers in viewport coordinates, so the point is meant for a click on the
// viewport, not on the list. The row has to exist.
QPoint centreOfEntry(const TMyPicker& picker, int row)
{
    QListWidget* list = listOf(picker);
    return list->visualItemRect(list->item(row)).center();
}

// Five pixels above the lower edge of the viewport. This misses the entries as long as the list is
// short enough to leave its lower end empty, which the tests count on with the three names.
QPoint belowTheEntries(const TMyPicker& picker)
{
    QListWidget* list = listOf(picker);
    return QPoint(list->viewport()->width() / 2, list->viewport()->height() - 5);
}

void clickEntry(TMyPicker& picker, int row)
{
    QTest::mouseClick(listOf(picker)->viewport(), Qt::LeftButton, {}, centreOfEntry(picker, row));
}

// What a person's double click delivers: press and release, then a second press
// that arrives as a double click, and its release.
void doubleClickAt(TMyPicker& picker, QPoint where)
{
    QWidget* viewport = listOf(picker)->viewport();
    // This click settles the selection before the double click arrives. The last release is sent
    // even if the double click has already ended the picker, whose object belongs to the test and
    // outlives exec().
    QTest::mouseClick(viewport, Qt::LeftButton, {}, where);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, where);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, where);
}

// Walks the focus chain, which is a ring, past widgets that Tab does not stop at. With no other
// tab stop it comes back to the start and returns widget itself. It goes by the focus policy
// alone, so a disabled button still counts as a stop.
QWidget* nextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Keys go to the focus widget inside the picker, as from a keyboard, or to the dialog itself when
// nothing in it has the focus.
void typeKey(TMyPicker& picker, Qt::Key key)
{
    QTest::keyClick(picker.focusWidget() ? picker.focusWidget() : &picker, key);
}

/// Fills a picker with \a names as the start-up does, runs it and hands it to
/// \a act once it is the application's modal window; \a act ends it.
template <typename Act>
int runActing(TMyPicker& picker, const QStringList& names, Act act)
{
    picker.setNames(names);
    picker.TheListClick();
    // Has to be started before exec(), which does not return until the picker ends; the timer then
    // fires inside the modal loop. What act captures by reference stays valid, because the test is
    // still waiting in exec(). If act leaves the picker open, that wait goes on.
    QTimer::singleShot(0, &picker, [&picker, act] {
        if (QApplication::activeModalWidget() == &picker)
            act(picker);
        else
            picker.done(kNotShownModally);
    });
    return picker.exec();
}

// The defaults differ from what the tests expect of a fresh picker (0 selected, Ok disabled, focus
// in the list), so a callback that did not run fails the checks.
struct OpeningState {
    int selectedEntries = -1;
    bool okEnabled = true;
    bool listHasFocus = false;
};

OpeningState openingStateOf(const TMyPicker& picker)
{
    return {static_cast<int>(listOf(picker)->selectedItems().size()), buttonOf(picker, "bOK")->isEnabled(),
            picker.focusWidget() == listOf(picker)};
}

}  // namespace

// The checks stand after the callbacks, not in them: QCOMPARE and QVERIFY return from the function
// around them, which in a lambda would leave the picker open and exec() waiting.
class TestPicker : public QObject {
    Q_OBJECT

private slots:
    void opensWithNothingSelectedAndEnterDoesNothing()
    {
        TMyPicker picker(nullptr);
        OpeningState opening;
        bool openAfterEnter = false;
        const int result = runActing(picker, kNames, [&](TMyPicker& shown) {
            opening = openingStateOf(shown);
            typeKey(shown, Qt::Key_Return);
            openAfterEnter = shown.isVisible();
            QTest::mouseClick(buttonOf(shown, "bCancel"), Qt::LeftButton);
        });
        QCOMPARE(opening.selectedEntries, 0);
        QVERIFY(!opening.okEnabled);
        QVERIFY(opening.listHasFocus);
        QVERIFY(openAfterEnter);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(picker.Selected.isEmpty());
    }

    // Reads the state of Ok at the start, after a click on row 1 and after a click on empty space:
    // false, true, false. Selected still holds wcag21.dnfg after the cancel, so a caller has to go
    // by the result and not by Selected.
    void okFollowsTheSelection()
    {
        TMyPicker picker(nullptr);
        QList<bool> okEnabled;
        bool openAfterEnter = false;
        const int result = runActing(picker, kNames, [&](TMyPicker& shown) {
            QPushButton* ok = buttonOf(shown, "bOK");
            okEnabled << ok->isEnabled();
            clickEntry(shown, 1);
            okEnabled << ok->isEnabled();
            QTest::mouseClick(listOf(shown)->viewport(), Qt::LeftButton, {}, belowTheEntries(shown));
            okEnabled << ok->isEnabled();
            typeKey(shown, Qt::Key_Return);
            openAfterEnter = shown.isVisible();
            QTest::mouseClick(buttonOf(shown, "bCancel"), Qt::LeftButton);
        });
        QCOMPARE(okEnabled, (QList<bool>{false, true, false}));
        QVERIFY(openAfterEnter);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(picker.Selected, QStringLiteral("wcag21.dnfg"));
    }

    // The first Down lands on row 0, as no entry is selected at the start. Five presses in a list
    // of three stop at row 2 and do not wrap round.
    void arrowKeysSelectLikeAClick_data()
    {
        QTest::addColumn<int>("downPresses");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Down once: first entry") << 1 << "wcag22.dnfg";
        QTest::newRow("Down twice: second entry") << 2 << "wcag21.dnfg";
        QTest::newRow("Down past the end: last entry") << 5 << "bitv.dnfg";
    }

    void arrowKeysSelectLikeAClick()
    {
        QFETCH(int, downPresses);
        QFETCH(QString, expected);
        TMyPicker picker(nullptr);
        bool okEnabled = false;
        QString selectedBeforeEnter;
        const int result = runActing(picker, kNames, [&](TMyPicker& shown) {
            for (int i = 0; i < downPresses; ++i)
                typeKey(shown, Qt::Key_Down);
            okEnabled = buttonOf(shown, "bOK")->isEnabled();
            selectedBeforeEnter = shown.Selected;
            typeKey(shown, Qt::Key_Return);
            // If Return did not end the picker, this does, with a result that fails the comparison
            // with Accepted.
            if (shown.isVisible())
                shown.done(kNotShownModally);
        });
        QVERIFY(okEnabled);
        QCOMPARE(selectedBeforeEnter, expected);
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(picker.Selected, expected);
    }
    // The double click is aimed at row 1 or below the entries. An earlier click on row 2 tells the
    // cases apart: on an entry Selected must change to wcag21.dnfg, beside the entries it must
    // stay bitv.dnfg.
    void doubleClickConfirmsTheSelectedEntry_data()
    {
        QTest::addColumn<int>("clickedFirst");  // -1: nothing clicked before
        QTest::addColumn<bool>("onEntry");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("selected");
        QTest::newRow("on an entry") << -1 << true << int(QDialog::Accepted) << "wcag21.dnfg";
        QTest::newRow("on an entry after another was selected")
            << 2 << true << int(QDialog::Accepted) << "wcag21.dnfg";
        // The first click beside the entries drops the selection; Selected keeps the last one.
        QTest::newRow("beside the entries, one selected before")
            << 2 << false << int(QDialog::Rejected) << "bitv.dnfg";
        QTest::newRow("beside the entries, none selected") << -1 << false << int(QDialog::Rejected) << "";
    }

    void doubleClickConfirmsTheSelectedEntry()
    {
        QFETCH(int, clickedFirst);
        QFETCH(bool, onEntry);
        QFETCH(int, result);
        QFETCH(QString, selected);
        TMyPicker picker(nullptr);
        const int ended = runActing(picker, kNames, [&](TMyPicker& shown) {
            if (clickedFirst >= 0)
                clickEntry(shown, clickedFirst);
            const QPoint where = onEntry ? centreOfEntry(shown, 1) : belowTheEntries(shown);
            doubleClickAt(shown, where);
            if (shown.isVisible())
                QTest::mouseClick(buttonOf(shown, "bCancel"), Qt::LeftButton);
        });
        QCOMPARE(ended, result);
        QCOMPARE(picker.Selected, selected);
    }

    void everyEndOtherThanOkIsCancel_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("Cancel button") << QStringLiteral("cancel");
        QTest::newRow("window close request") << QStringLiteral("close");
    }

    // Row 0 is selected and Ok enabled before the end, so Rejected comes from the way the picker
    // ended and not from a missing choice.
    void everyEndOtherThanOkIsCancel()
    {
        QFETCH(QString, ending);
        TMyPicker picker(nullptr);
        bool okEnabled = false;
        const int result = runActing(picker, kNames, [&](TMyPicker& shown) {
            clickEntry(shown, 0);
            okEnabled = buttonOf(shown, "bOK")->isEnabled();
            if (ending == u"escape")
                typeKey(shown, Qt::Key_Escape);
            else if (ending == u"cancel")
                QTest::mouseClick(buttonOf(shown, "bCancel"), Qt::LeftButton);
            else
                shown.close();
            if (shown.isVisible())
                shown.done(kNotShownModally);
        });
        QVERIFY(okEnabled);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void okButtonEndsWithTheClickedEntry()
    {
        TMyPicker picker(nullptr);
        const int result = runActing(picker, kNames, [&](TMyPicker& shown) {
            clickEntry(shown, 0);
            clickEntry(shown, 2);
            QTest::mouseClick(buttonOf(shown, "bOK"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(picker.Selected, QStringLiteral("bitv.dnfg"));
    }

    void chooseGivesTheNameOrNothing_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("second entry, Ok") << true << std::optional<QString>(QStringLiteral("wcag21.dnfg"));
        QTest::newRow("second entry, Cancel") << false << std::optional<QString>();
    }

    void chooseGivesTheNameOrNothing()
    {
        QFETCH(bool, confirm);
        QFETCH(std::optional<QString>, expected);
        bool sawPicker = false;
        OpeningState opening;
        // choose() creates the picker itself, so runActing() cannot be used. The timer has to come
        // first, as choose() blocks until the picker ends.
        QTimer::singleShot(0, this, [&] {
            auto* shown = qobject_cast<TMyPicker*>(QApplication::activeModalWidget());
            sawPicker = shown != nullptr;
            if (!shown)
                return;
            opening = openingStateOf(*shown);
            clickEntry(*shown, 1);
            QTest::mouseClick(buttonOf(*shown, confirm ? "bOK" : "bCancel"), Qt::LeftButton);
        });
        const std::optional<QString> chosen = TMyPicker::choose(nullptr, kNames);
        QVERIFY(sawPicker);
        QCOMPARE(opening.selectedEntries, 0);
        QVERIFY(!opening.okEnabled);
        QVERIFY(opening.listHasFocus);
        QCOMPARE(chosen, expected);
    }

    // With b.dnfg first and 10 before 9, sorting by character code, without regard to case or by
    // number would each change the order.
    void entriesKeepTheCallersOrder()
    {
        const QStringList names{"b.dnfg", "A.dnfg", "a.dnfg", "10.dnfg", "9.dnfg", "_.dnfg"};
        TMyPicker picker(nullptr);
        picker.setNames(names);
        QStringList shown;
        for (int row = 0; row < listOf(picker)->count(); ++row)
            shown << listOf(picker)->item(row)->text();
        QCOMPARE(shown, names);
        QCOMPARE(listOf(picker)->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // Equal minimum and maximum sizes are what keeps the window from being resized.
    void fixedSizeToolWindowWithoutCloseBox()
    {
        TMyPicker picker(nullptr);
        QCOMPARE(picker.objectName(), QStringLiteral("MyPicker"));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Please choose a dcfg file"));
        QCOMPARE(picker.minimumSize(), QSize(363, 296));
        QCOMPARE(picker.maximumSize(), QSize(363, 296));
        QCOMPARE(picker.windowType(), Qt::Tool);
        QVERIFY(!picker.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!picker.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!picker.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
        auto* background = picker.findChild<QWidget*>(QStringLiteral("pBackground"));
        QVERIFY(background);
        QCOMPARE(background->geometry(), picker.rect());
    }

    // The ampersand in a button's text marks its access letter and is no part of its name, so the
    // accessible names are without it.
    void controlsAreNamedAndInTabOrder()
    {
        TMyPicker picker(nullptr);
        QCOMPARE(listOf(picker)->accessibleName(), QStringLiteral("Guideline files"));
        QCOMPARE(buttonOf(picker, "bOK")->text(), QStringLiteral("&Ok"));
        QCOMPARE(buttonOf(picker, "bOK")->accessibleName(), QStringLiteral("Ok"));
        QCOMPARE(buttonOf(picker, "bCancel")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(buttonOf(picker, "bCancel")->accessibleName(), QStringLiteral("Cancel"));
        QCOMPARE(nextTabStop(listOf(picker)), buttonOf(picker, "bOK"));
        QCOMPARE(nextTabStop(buttonOf(picker, "bOK")), buttonOf(picker, "bCancel"));
    }

    void centredOnItsOwnersScreen_data() { quorvel::testing::OwnerWindow::addRows(); }

    void centredOnItsOwnersScreen()
    {
        QFETCH(bool, ownerShown);
        quorvel::testing::OwnerWindow owner(ownerShown);
        QVERIFY(owner.ready());
        TMyPicker picker(owner.widget());
        QRect shownAt;
        // The place is read while the picker is up. geometry() leaves out the window frame, and
        // center() rounds: 296 rows from y 100 end at 395 and have their centre at 247.
        runActing(picker, kNames, [&](TMyPicker& shown) {
            shownAt = shown.geometry();
            shown.reject();
        });
        QCOMPARE(shownAt.center(), owner.anchor().center());
    }
};

QTEST_MAIN(TestPicker)
#include "test_picker.moc"
