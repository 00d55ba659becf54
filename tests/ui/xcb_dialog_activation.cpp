// The window takes keys again as soon as one of its dialogs closes, on a real
// X display with a window manager and Qt's own file dialogs (no platform
// theme). Run under xvfb-run with QT_QPA_PLATFORM=xcb (see CMakeLists.txt).

#include "ui/fMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QByteArray kCatalogue = "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
                              "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">First</cp></wai>";
const QByteArray kSurvey = "<qvldocument wai=\"2.0\"><sites><item name=\"Shop\"/></sites></qvldocument>";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// Runs \a answer on the next file dialog as soon as it is active.
void answerNextFileDialog(std::function<void(QFileDialog*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start();
}

}  // namespace

class XcbDialogActivationTest : public QObject {
    Q_OBJECT

private slots:
    void windowTakesKeysAfterANameTypedWithItsCompletionShown();
};

void XcbDialogActivationTest::windowTakesKeysAfterANameTypedWithItsCompletionShown()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("test.dnfg")), kCatalogue);
    writeFile(dir.filePath(QStringLiteral("survey.xml")), kSurvey);
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));  // where the Open dialog starts
    TQVLMainForm window(nullptr, dir.path() + u'/');
    QVERIFY(QDir::setCurrent(workingFolder));
    window.FormCreate();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The name is typed; Enter comes while the name's completion is shown,
    // so the completion list takes it, as it does when a person types.
    bool completionShown = false;
    answerNextFileDialog([&completionShown](QFileDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), QStringLiteral("surv"));
        completionShown = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        QWidget* receiver = completionShown ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClicks(receiver, QStringLiteral("ey.xml"));
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : receiver,
                        Qt::Key_Return);
    });
    window.findChild<QToolButton*>(QStringLiteral("bOpenFile"))->click();
    QVERIFY2(completionShown, "the file dialog showed no completion list");

    QTRY_VERIFY(window.isActiveWindow());
    QTest::qWait(200);  // whatever the dialog left behind has shown by now
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(window.findChild<QAbstractItemView*>(QStringLiteral("lSites"))->model()->rowCount(), 1);
}

QTEST_MAIN(XcbDialogActivationTest)
#include "xcb_dialog_activation.moc"
