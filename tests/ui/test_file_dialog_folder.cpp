// The window's Open, Save and Export dialogs start in the working folder the
// program had when its window was made, whatever folder another file dialog
// of the program went to before they were first shown.

#include "ui/fMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\"><cp id=\"1\" priority=\"A\" name=\"a.html\">One</cp></wai>";

/// The folder of the first file dialog that comes up, which is then cancelled.
class FirstFileDialog : public QObject {
public:
    FirstFileDialog()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_timer.stop();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        m_timer.start(10);
    }

    QString folder;

private:
    QTimer m_timer;
};

/// Leaves another file dialog of the program, accepted, in \a folder: the
/// toolkit remembers it as the folder last visited.
void acceptFileDialogIn(const QString& folder)
{
    QFileDialog elsewhere(nullptr, QString(), folder);
    elsewhere.setFileMode(QFileDialog::Directory);
    elsewhere.setOption(QFileDialog::DontUseNativeDialog);
    QTimer::singleShot(0, &elsewhere, [&elsewhere] { static_cast<QDialog&>(elsewhere).accept(); });
    elsewhere.exec();
}

}  // namespace

class FileDialogFolderTest : public QObject {
    Q_OBJECT

private slots:
    void dialogStartsInTheFolderOfStartUp_data();
    void dialogStartsInTheFolderOfStartUp();
};

void FileDialogFolderTest::dialogStartsInTheFolderOfStartUp_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Open") << QStringList{QStringLiteral("bOpenFile")};
    QTest::newRow("Save of a new survey")
        << QStringList{QStringLiteral("bNewFile"), QStringLiteral("bSaveFile")};
    QTest::newRow("Export of a new survey")
        << QStringList{QStringLiteral("bNewFile"), QStringLiteral("bExport")};
}

void FileDialogFolderTest::dialogStartsInTheFolderOfStartUp()
{
    QFETCH(QStringList, commands);
    QTemporaryDir programFolder, startFolder, otherFolder;
    QFile catalogue(programFolder.filePath(QStringLiteral("test.dnfg")));
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    catalogue.write(kCatalogue);
    catalogue.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startFolder.path()));
    TQVLMainForm window(nullptr, programFolder.path() + u'/');
    QVERIFY(QDir::setCurrent(previous));
    window.FormCreate();
    QVERIFY(window.startupSucceeded());
    window.show();
    acceptFileDialogIn(otherFolder.path());

    FirstFileDialog shown;
    for (const QString& command : commands)
        window.findChild<QToolButton*>(command)->click();

    QCOMPARE(shown.folder, QDir(startFolder.path()).absolutePath());
}

QTEST_MAIN(FileDialogFolderTest)
#include "test_file_dialog_folder.moc"
