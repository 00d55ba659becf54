// Work run away from the window's thread: nothing shows when it is quick; a
// modal dialog with its progress shows when it takes a while, and Cancel,
// Escape or closing the dialog stop it, the dialog staying until it has.

#include "ui/WorkInBackground.h"

#include "resources/Strings.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <stdexcept>

using quorvel::editing::WorkStopped;
using quorvel::report::ReportProgress;
using quorvel::ui::WorkInBackground;

namespace {

/// Tells \a progress every few milliseconds until \a until holds.
void keepTelling(const ReportProgress& progress, const std::function<bool()>& until)
{
    // The condition is tested before each report, so nothing is told once it holds. The loop can
    // also end by an exception, as progress throws WorkStopped after the user has asked to stop.
    while (!until()) {
        // Fixed numbers, which slowWorkShowsAModalDialogWithItsProgress expects to find in the
        // dialog as value 50 of maximum 200.
        progress(50, 200);
        QThread::msleep(5);
    }
}

}  // namespace

// run() blocks its caller but keeps handling events, so the tests start a single-shot timer first
// and use it to look at or operate the dialog while the work is still going.
class WorkInBackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void quickWorkShowsNothing();
    void failureReachesTheCaller();
    void slowWorkShowsAModalDialogWithItsProgress();
    void askingToStopStopsTheWork_data();
    void askingToStopStopsTheWork();
};

void WorkInBackgroundTest::quickWorkShowsNothing()
{
    QWidget owner;
    owner.show();
    WorkInBackground background(&owner);
    Qt::HANDLE workThread = nullptr;
    // Eleven quick reports, from 0 to 10 of 10, finish well before the delay for the dialog. The
    // thread id is noted inside the work and compared after run() has returned.
    background.run([&](const ReportProgress& progress) {
        for (qsizetype done = 0; done <= 10; ++done)
            progress(done, 10);
        workThread = QThread::currentThreadId();
    }, quorvel::editing::kExportWork);
    QVERIFY(workThread != nullptr);
    QVERIFY(workThread != QThread::currentThreadId());
    // Not merely hidden: for quick work no dialog is created at all.
    QVERIFY(!background.dialog());
}

// The exception is thrown on the worker thread and has to come out of run() on the calling thread
// with its type kept.
void WorkInBackgroundTest::failureReachesTheCaller()
{
    QWidget owner;
    WorkInBackground background(&owner);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             background.run([](const ReportProgress&) { throw std::runtime_error("disk full"); },
                                            quorvel::editing::kExportWork));
}

void WorkInBackgroundTest::slowWorkShowsAModalDialogWithItsProgress()
{
    QWidget owner;
    owner.show();
    WorkInBackground background(&owner);
    // Atomic because the window's thread sets it while the worker thread polls it.
    std::atomic<bool> looked = false;
    bool visible = false;
    bool modal = false;
    int maximum = -1;
    int value = -1;
    QString barName;
    QString title;
    // Fires 300 ms after the dialog is due. It only records what it sees: a failing QVERIFY in
    // here would leave just the lambda, and the work would never be released.
    QTimer::singleShot(WorkInBackground::kDelayMs + 300, &owner, [&] {
        QProgressDialog* dialog = background.dialog();
        visible = dialog && dialog->isVisible();
        title = dialog ? dialog->windowTitle() : QString();
        modal = dialog && dialog->windowModality() == Qt::ApplicationModal;
        barName = dialog ? dialog->findChild<QProgressBar*>()->accessibleName() : QString();
        maximum = dialog ? dialog->maximum() : -1;
        value = dialog ? dialog->value() : -1;
        // Set even when there is no dialog, since the work runs until this holds and run() would
        // otherwise never return.
        looked = true;
    });
    // The dialog tells what the work does: here a comparison, not a report.
    background.run([&](const ReportProgress& progress) { keepTelling(progress, [&] { return looked.load(); }); },
                   quorvel::editing::kCompareWork);

    QVERIFY(visible);
    QVERIFY(modal);
    QCOMPARE(maximum, 200);
    QCOMPARE(value, 50);
    QCOMPARE(title, quorvel::text(quorvel::Str::CmdCompare));
    QCOMPARE(barName, quorvel::text(quorvel::Str::CompareProgressText));
    // The dialog still exists after slow work but has been hidden, unlike the null pointer after
    // quick work.
    QVERIFY(!background.dialog()->isVisible());
}

void WorkInBackgroundTest::askingToStopStopsTheWork_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("closing the dialog") << 2;
}

// The work is held back after the request to stop, so that the dialog can be observed in between.
// The request comes 200 ms after the dialog is due, the look 50 ms later, and only then may the
// work end.
void WorkInBackgroundTest::askingToStopStopsTheWork()
{
    QFETCH(int, way);

    QWidget owner;
    owner.show();
    WorkInBackground background(&owner);
    // Tells the work that it may finish, not that it has. Until it is true, the work stays in its
    // loop or in its clean-up.
    std::atomic<bool> stopped = false;
    bool shownWhileStopping = false;
    QString label;
    QTimer::singleShot(WorkInBackground::kDelayMs + 200, &owner, [&] {
        QProgressDialog* dialog = background.dialog();
        if (!dialog) {
            stopped = true;  // the work ends without being stopped, and the test fails
            return;
        }
        if (way == 0)
            dialog->findChild<QPushButton*>()->click();
        else if (way == 1)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        // Asks background for the dialog again, as the local pointer is gone by then. The captured
        // test variables are still alive, because run() cannot return before stopped is set here.
        QTimer::singleShot(50, &owner, [&] {
            shownWhileStopping = background.dialog()->isVisible();
            label = background.dialog()->labelText();
            stopped = true;
        });
    });
    // The work cleans up for a while once told to stop, and goes on stopping.
    QVERIFY_THROWS_EXCEPTION(WorkStopped, background.run([&](const ReportProgress& progress) {
        try {
            keepTelling(progress, [&] { return stopped.load(); });
        } catch (const WorkStopped&) {
            // Stands for a slow clean-up. Without it the work could end within a few milliseconds,
            // before the timer has looked at the dialog.
            while (!stopped)
                QThread::msleep(5);
            // Passing the exception on lets run() report the stop to its caller. If progress had
            // never thrown, the work would end normally and the check for WorkStopped would fail.
            throw;
        }
    }, quorvel::editing::kExportWork));
    QVERIFY(shownWhileStopping);
    QCOMPARE(label, quorvel::text(quorvel::Str::ExportStopping));
    QVERIFY(!background.dialog()->isVisible());
}

QTEST_MAIN(WorkInBackgroundTest)
#include "test_work_in_background.moc"
