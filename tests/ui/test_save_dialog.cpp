/*
 * Drives the real main window through a save into a folder that does not exist, and checks the
 * message, the path offered again and that no file appears. The click on the save button runs
 * modal loops and does not return until their dialogs are closed, so a timer answers them from
 * inside those loops. The scripted steps store what they see in local strings, which the test
 * compares after the click. The driver therefore has to be running before the click.
 */
#include "ui/TaskDialog.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

/// Answers the modal dialogs of a window as they come up, one scripted step
/// per dialog shown; a dialog beyond the script is noted and closed.
class DialogDriver : public QObject {
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit DialogDriver(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start(10);
    }

    int unexpected = 0;
    bool done() const { return m_steps.empty(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled) {
            if (!modal || !modal->isVisible())
                m_handled = nullptr;  // the same dialog shown again counts as a new one
            return;
        }
        // Marked before the step runs, so a dialog that stays open afterwards is not answered
        // again at the next tick.
        m_handled = modal;
        if (m_steps.empty()) {
            ++unexpected;
            // TaskDialog ignores reject(), so it has to be ended through its first button.
            if (auto* task = qobject_cast<quorvel::ui::TaskDialog*>(modal))
                task->findChild<QPushButton*>(QStringLiteral("button100"))->click();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        // Copied and removed before the call, so done() turns true when the last step starts, not
        // when it ends.
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(modal);
    }

    std::deque<Step> m_steps;
    QTimer m_timer;
    // Turns null when the dialog is destroyed, so a later one at the same address is not mistaken
    // for it.
    QPointer<QWidget> m_handled;
};

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void missingFolderIsRefusedWithAMessageAndTheDialogComesBackWithThePath();
};

void SaveDialogTest::missingFolderIsRefusedWithAMessageAndTheDialogComesBackWithThePath()
{
    QTemporaryDir programFolder;
    QFile catalogue(programFolder.filePath(QStringLiteral("test.dnfg")));
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(kCatalogue);
    catalogue.close();
    TQVLMainForm window(nullptr, programFolder.path() + u'/');
    window.FormCreate();
    QVERIFY(window.startupSucceeded());
    window.show();
    window.findChild<QToolButton*>(QStringLiteral("bNewFile"))->click();

    QTemporaryDir surveys;
    const QString missing = QDir(surveys.path()).filePath(QStringLiteral("missing/survey.xml"));
    QString instruction, content, shownAgain;
    DialogDriver driver({
        [&](QWidget* dialog) {
            auto* save = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(save);
            // This field belongs to Qt's own file dialog; a native one has no such child to find.
            save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(missing);
            // accept() is protected in QFileDialog but public in QDialog; the virtual call still
            // reaches the override.
            static_cast<QDialog*>(save)->accept();  // as the dialog's Save button does
        },
        [&](QWidget* dialog) {
            instruction = dialog->findChild<QLabel*>(QStringLiteral("instruction"))->text();
            content = dialog->findChild<QLabel*>(QStringLiteral("content"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("button100"))->click();
        },
        [&](QWidget* dialog) {
            auto* save = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(save);
            shownAgain = save->selectedFiles().value(0);
            save->reject();
        },
    });

    window.findChild<QToolButton*>(QStringLiteral("bSaveFile"))->click();

    QVERIFY(driver.done());
    QCOMPARE(driver.unexpected, 0);  // no "Save Error": nothing was tried
    QCOMPARE(instruction, QStringLiteral("Folder not found"));
    // The folder part alone is looked for, so the message need not mention the file name.
    QVERIFY2(content.contains(QFileInfo(missing).absolutePath()), qPrintable(content));
    QCOMPARE(shownAgain, missing);
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_MAIN(SaveDialogTest)
#include "test_save_dialog.moc"
