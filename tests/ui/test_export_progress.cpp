// The progress of a report being written: it shows only when writing takes
// a while, and then keeps the window from taking input until it is done.

#include "ui/ExportProgress.h"

#include <QProgressDialog>
#include <QTest>
#include <QThread>

using quorvel::ui::ExportProgress;

// Each test calls report(done, total) directly, with no real writing, and then inspects the
// dialog. Slow work is imitated by sleeping past kDelayMs between two reports, so the second
// report has to bring the dialog up.
class ExportProgressTest : public QObject {
    Q_OBJECT

private slots:
    void quickWritingShowsNothing();
    void slowWritingShowsAModalDialogUntilDone();
    void escapeDoesNotHideIt();
};

void ExportProgressTest::quickWritingShowsNothing()
{
    QWidget owner;
    owner.show();
    ExportProgress progress(&owner);
    for (qsizetype done = 0; done <= 10; ++done)
        progress.report(done, 10);
    // QVERIFY leaves the test on failure, so this also guards the dereference below.
    QVERIFY(progress.dialog());
    QVERIFY(!progress.dialog()->isVisible());
}

void ExportProgressTest::slowWritingShowsAModalDialogUntilDone()
{
    QWidget owner;
    owner.show();
    ExportProgress progress(&owner);
    progress.report(0, 200);
    QThread::msleep(ExportProgress::kDelayMs + 100);  // writing, without events
    progress.report(50, 200);

    QProgressDialog* dialog = progress.dialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->maximum(), 200);
    QCOMPARE(dialog->value(), 50);

    // Done equal to total ends the work: 200 of 200 must hide the dialog within this call, as no
    // event loop runs before the check.
    progress.report(200, 200);
    QVERIFY(!dialog->isVisible());
}

void ExportProgressTest::escapeDoesNotHideIt()
{
    QWidget owner;
    owner.show();
    ExportProgress progress(&owner);
    progress.report(0, 4);
    QThread::msleep(ExportProgress::kDelayMs + 100);
    progress.report(1, 4);
    QVERIFY(progress.dialog()->isVisible());

    // At 1 of 4 the work is unfinished, so neither the key nor close() may hide the dialog.
    QTest::keyClick(progress.dialog(), Qt::Key_Escape);
    progress.dialog()->close();

    QVERIFY(progress.dialog()->isVisible());
}

QTEST_MAIN(ExportProgressTest)
#include "test_export_progress.moc"
