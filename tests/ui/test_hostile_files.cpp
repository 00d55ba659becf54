// A catalogue and a survey written by an attacker: every text they hold that
// the window shows (the ribbon caption, the rows and their tool tips, the
// checkpoint description with its own tool tip, the detail fields) names
// local files and /dev/zero as images, style sheets and links. The window
// must open none of them: a watch on the folder of canary files sees no
// open, and /dev/zero, which would be read until memory runs out, is never
// read either (the test ends, and its peak memory stays small).

#include "ShownToolTip.h"
#include "StartedWindow.h"
#include "ui/HtmlLabel.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

using quorvel::testing::StartedWindow;
using quorvel::ui::testing::shownToolTip;

namespace {

/// Reports every opening of a file in one folder (Linux inotify; QFileSystemWatcher
/// tells changes only). Listings of the folder itself, which read no file,
/// are left out.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool isWatching() const { return m_fd >= 0 && m_watch >= 0; }

    /// The names opened since the last call.
    QStringList openedNames()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return names;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (!(event->mask & IN_ISDIR))
                    names << QString::fromLocal8Bit(event->name);
                offset += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

QString xmlEscaped(const QString& text)
{
    QString escaped = text.toHtmlEscaped();  // & < > "
    return escaped.replace(u'\'', QStringLiteral("&apos;"));
}

/// The ways a text can ask a rich-text engine for an outside image, with
/// \a canary as the file named.
QString resourceRequests(const QString& canary)
{
    return QStringLiteral("<img src=\"%1.png\"><img src=\"file://%1.png\"><img src=\"canary.png\">"
                          "<img src=\"/dev/zero\"><img src=\"file:///dev/zero\">"
                          "<span style=\"background-image: url(%1.png)\">x</span>"
                          "<table background=\"%1.png\"><tr><td background=\"/dev/zero\">t</td></tr></table>")
        .arg(canary);
}

const QString kLongTail = QStringLiteral(" and a name long enough to be cut off in the list");

/// Asks \a viewport for the tool tip at \a pos, then draws the tip as it shows.
void askToolTip(QWidget* viewport, const QPoint& pos)
{
    QHelpEvent event(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QCoreApplication::sendEvent(viewport, &event);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible())
            top->grab();
    }
}

long peakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOpensNoFileNamedInACatalogueOrSurvey();

private:
    QTemporaryDir m_canaryFolder;
    QString m_canary;  // the canary files' path without extension
    QString m_previousCurrent;
};

void TestHostileFiles::initTestCase()
{
    QVERIFY(m_canaryFolder.isValid());
    m_canary = m_canaryFolder.filePath(QStringLiteral("canary"));
    QImage(4, 4, QImage::Format_RGB32).save(m_canary + QStringLiteral(".png"));
    QFile css(m_canary + QStringLiteral(".css"));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p { color: red; }");
    css.close();
    // Relative names resolve against the current folder: make that the canaries' one.
    m_previousCurrent = QDir::currentPath();
    QDir::setCurrent(m_canaryFolder.path());
}

void TestHostileFiles::cleanupTestCase() { QDir::setCurrent(m_previousCurrent); }

void TestHostileFiles::windowOpensNoFileNamedInACatalogueOrSurvey()
{
    const QString requests = resourceRequests(m_canary);
    const QString version = QStringLiteral("2.2 ") + requests;
    const QString siteName = QStringLiteral("<img src=\"%1.png\">").arg(m_canary) + kLongTail;
    const QString pageAddress = QStringLiteral("<img src=\"/dev/zero\">&nbsp;") + kLongTail;
    const QString titled = QStringLiteral("<span title=\"%1\">hover</span>").arg(xmlEscaped(requests));
    // A style sheet link ends what Qt reads of a text: it comes last.
    const QString styleSheet =
        QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1.css\">").arg(m_canary);
    const QByteArray catalogue = QStringLiteral("<wai version=\"%1\" linkprefix=\"%2\">"
                                                "<cp id=\"%3\" priority=\"%3\" name=\"%3\">%4</cp></wai>")
                                     .arg(xmlEscaped(version), xmlEscaped(m_canary), xmlEscaped(requests),
                                          xmlEscaped(titled + requests + styleSheet))
                                     .toUtf8();

    OpenWatch watch(m_canaryFolder.path());
    QVERIFY(watch.isWatching());

    StartedWindow w(catalogue);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    auto* caption = w.get<QLabel>("RibbonCaption");
    QVERIFY(caption);
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QVERIFY(caption->text().endsWith(version));
    w.window->grab();

    const QString surveyPath = w.dir.filePath(QStringLiteral("hostile.xml"));
    QFile survey(surveyPath);
    QVERIFY(survey.open(QIODevice::WriteOnly));
    survey.write(
        QStringLiteral("<qvldocument wai=\"%1\"><sites><item name=\"%2\"><page url=\"%3\">"
                       "<screenshot>%4</screenshot><comment>%4</comment>"
                       "<check id=\"%5\" comment=\"%4\">0</check></page></item></sites></qvldocument>")
            .arg(xmlEscaped(version), xmlEscaped(siteName), xmlEscaped(pageAddress), xmlEscaped(requests),
                 xmlEscaped(requests))
            .toUtf8());
    survey.close();
    w.prompts.answerChoice(surveyPath);
    w.button("bOpenFile")->click();
    QCOMPARE(w.list("lSites")->model()->rowCount(), 1);
    w.clickRow("lSites", 0);
    QCOMPARE(w.list("lPages")->model()->rowCount(), 1);
    QVERIFY(w.get<QGroupBox>("gbCheckDetail")->isVisible());
    QCOMPARE(w.get<QLineEdit>("PageComment")->text(), requests);
    w.button("bCheck")->click();
    w.window->grab();

    // The rows are cut, so their tool tips show the whole names, as typed.
    for (const char* listName : {"lSites", "lPages"}) {
        quorvel::ui::EntryListView* list = w.list(listName);
        askToolTip(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(QToolTip::isVisible());
        const auto [tip, image] = shownToolTip();
        QVERIFY2(!image && tip.endsWith(listName == QByteArrayView("lSites") ? siteName : pageAddress),
                 qPrintable(tip));
    }

    // The description's own tool tip, asked for by its title attribute.
    auto* description = w.get<quorvel::ui::HtmlLabel>("lCheck");
    const QTextCursor hover = description->document()->find(QStringLiteral("hover"));
    QVERIFY2(!hover.isNull(), qPrintable(description->toHtml()));
    QTextCursor inside = hover;
    inside.setPosition(hover.selectionStart() + 2);
    askToolTip(description->viewport(), description->cursorRect(inside).center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(shownToolTip(), std::make_pair(requests, false));

    QVERIFY2(peakMemoryKiB() < 1024 * 1024, "reading /dev/zero would need gigabytes");
    const QStringList opened = watch.openedNames();
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u',')));

    // The watch itself works: the test's own opening of a canary is seen.
    QFile canary(m_canary + QStringLiteral(".png"));
    QVERIFY(canary.open(QIODevice::ReadOnly));
    QVERIFY(watch.openedNames().contains(QStringLiteral("canary.png")));
}

QTEST_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
