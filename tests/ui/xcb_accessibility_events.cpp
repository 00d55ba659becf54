// The accessibility events a screen reader receives. Qt sends them only while
// accessibility is on, which takes a real platform with an accessibility bus:
// run under dbus-run-session, with_accessibility_bus.sh and xvfb-run with
// QT_QPA_PLATFORM=xcb (see CMakeLists.txt).

#include "StartedWindow.h"
#include "report/Report.h"
#include "resources/Strings.h"
#include "ui/StatusClock.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">&lt;b&gt;First&lt;/b&gt;&lt;br&gt;Say it twice.</cp>"
    "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">&lt;b&gt;Second&lt;/b&gt;&lt;br&gt;Say it "
    "once.</cp></wai>";

// Every accessibility event while the recorder lives, with the name and
// role its object (or the child it names) had then.
struct RecordedEvent {
    QAccessible::Event type;
    QObject* object;
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};
QList<RecordedEvent> g_events;

void recordEvent(QAccessibleEvent* event)
{
    RecordedEvent recorded{event->type(), event->object(), {}};
    // The interface of the child the event names, if it names one.
    if (QAccessibleInterface* face = event->accessibleInterface()) {
        recorded.name = face->text(QAccessible::Name);
        recorded.role = face->role();
    }
    g_events.append(recorded);
}

struct EventRecorder {
    EventRecorder()
    {
        g_events.clear();
        QAccessible::installUpdateHandler(recordEvent);
    }
    ~EventRecorder() { QAccessible::installUpdateHandler(nullptr); }
    QList<RecordedEvent> about(const QObject* object) const
    {
        QList<RecordedEvent> found;
        for (const RecordedEvent& event : std::as_const(g_events))
            if (event.object == object)
                found.append(event);
        return found;
    }
    /// The rows of \a list that were said to have the focus, by their names.
    QStringList focusedRows(const QObject* list) const
    {
        QStringList rows;
        for (const RecordedEvent& event : about(list))
            if (event.type == QAccessible::Focus)
                rows << event.name;
        return rows;
    }
    /// What a screen reader speaks wherever the focus is: the names of the
    /// notifications shown.
    QStringList notices() const
    {
        QStringList spoken;
        for (const RecordedEvent& event : std::as_const(g_events))
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                spoken << event.name;
        return spoken;
    }
};

/// A window with a new survey: the site "Shop" with the page "/index.html",
/// its first checkpoint shown.
struct SurveyWindow : quorvel::testing::StartedWindow {
    SurveyWindow() : StartedWindow(kCatalogue)
    {
        button("bNewFile")->click();
        prompts.answerInput(true, QStringLiteral("Shop"));
        button("bNewSite")->click();
        prompts.answerInput(true, QStringLiteral("/index.html"));
        button("bAddPage")->click();
        window->activateWindow();
    }
};

const QString kFirstAnnounced = QStringLiteral("CheckPoint 1/2, 1.1.1 (priority A): First");
const QString kSecondAnnounced = QStringLiteral("CheckPoint 2/2, 1.2.1 (priority AA): Second");

}  // namespace

class AccessibilityEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void movingAnnouncesTheCheckpoint();
    void everyMoveIsSpokenWhereverTheFocusIs_data();
    void everyMoveIsSpokenWhereverTheFocusIs();
    void arrowingThroughSitesSpeaksTheSites();
    void chosenTargetIsSpoken();
    void clockTicksWithoutEvents();
    void finishedExportIsToldAndShown_data();
    void finishedExportIsToldAndShown();
};

void AccessibilityEventsTest::initTestCase()
{
    // Without accessibility on, no event is sent and the tests below would prove nothing.
    QTRY_VERIFY2(QAccessible::isActive(), "accessibility is off: no accessibility bus");
}

void AccessibilityEventsTest::movingAnnouncesTheCheckpoint()
{
    quorvel::testing::StartedWindow w(kCatalogue);
    w.button("bNewFile")->click();
    w.prompts.answerInput(true, QStringLiteral("Shop"));
    w.button("bNewSite")->click();
    w.prompts.answerInput(true, QStringLiteral("/index.html"));
    w.button("bAddPage")->click();
    auto* group = w.get<QGroupBox>("gbCheckDetail");

    EventRecorder recorder;
    w.get<QPushButton>("bNext")->click();
    const QList<RecordedEvent> events = recorder.about(group);
    QVERIFY(!events.isEmpty());
    for (const RecordedEvent& event : events) {
        QCOMPARE(event.type, QAccessible::NameChanged);
        QCOMPARE(event.name, QStringLiteral("CheckPoint 2/2, 1.2.1 (priority AA): Second"));
    }
}

void AccessibilityEventsTest::everyMoveIsSpokenWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focused");  // the control that has the focus
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QStringList>("spoken");  // starting on the first checkpoint, keys pressed twice

    const QString comment = QStringLiteral("ePComment");
    const QString next = QStringLiteral("bNext");
    QTest::newRow("Alt+N on the Next button: then at the end")
        << next << (Qt::ALT | Qt::Key_N) << QStringList{kSecondAnnounced};
    QTest::newRow("Alt+L in the comment field: then nothing new")
        << comment << (Qt::ALT | Qt::Key_L) << QStringList{kSecondAnnounced};
    QTest::newRow("Alt+F on the first: nothing moves") << next << (Qt::ALT | Qt::Key_F) << QStringList{};
    QTest::newRow("Enter in the comment field")
        << comment << QKeyCombination(Qt::Key_Return) << QStringList{kSecondAnnounced};
    QTest::newRow("Ctrl+Enter in the comment field: wraps to the first")
        << comment << (Qt::CTRL | Qt::Key_Return) << QStringList{kSecondAnnounced, kFirstAnnounced};
}

void AccessibilityEventsTest::everyMoveIsSpokenWhereverTheFocusIs()
{
    QFETCH(QString, focused);
    QFETCH(QKeyCombination, keys);
    QFETCH(QStringList, spoken);
    SurveyWindow w;
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    auto* control = w.window->findChild<QWidget*>(focused);
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(control->hasFocus());

    EventRecorder recorder;
    for (int press = 0; press < 2; ++press)
        QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
    QCOMPARE(recorder.notices(), spoken);
}

void AccessibilityEventsTest::arrowingThroughSitesSpeaksTheSites()
{
    SurveyWindow w;
    w.prompts.answerInput(true, QStringLiteral("Town"));
    w.button("bNewSite")->click();
    w.clickRow("lSites", 1);
    w.prompts.answerInput(true, QStringLiteral("/town.html"));
    w.button("bAddPage")->click();
    QCOMPARE(w.list("lPages")->rows(), QStringList{QStringLiteral("/town.html")});
    w.button("bCheck")->click();  // marks every row: nothing is answered yet
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    quorvel::ui::EntryListView* sites = w.list("lSites");
    sites->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(sites->hasFocus());
    QCOMPARE(sites->selectedRow(), 1);

    EventRecorder recorder;
    QTest::keyClick(sites, Qt::Key_Up);
    QCOMPARE(w.list("lPages")->rows(), QStringList{QStringLiteral("/index.html")});  // Shop's, selected
    QCOMPARE(recorder.focusedRows(w.list("lPages")), QStringList{});  // it has no focus to claim
    QCOMPARE(recorder.focusedRows(sites), QStringList{QStringLiteral("incomplete Shop")});
}

void AccessibilityEventsTest::chosenTargetIsSpoken()
{
    SurveyWindow w;
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    auto* target = w.get<QComboBox>("cbTarget");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
    // Read with the box when it gets the focus.
    QCOMPARE(face->text(QAccessible::Description), target->currentText());
    target->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(target->hasFocus());

    EventRecorder recorder;
    QTest::keyClick(target, Qt::Key_Up);
    const QString chosen = target->currentText();
    QTest::keyClick(target, Qt::Key_End);
    QTest::keyClick(target, Qt::Key_End);  // no change: nothing to say
    QCOMPARE(recorder.notices(), (QStringList{chosen, target->currentText()}));
    QVERIFY(chosen != target->currentText());
    QCOMPARE(face->text(QAccessible::Description), target->currentText());
}

void AccessibilityEventsTest::clockTicksWithoutEvents()
{
    QTime now(10, 0, 0, 990);
    quorvel::ui::StatusClock clock([&now] { return now; });
    clock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clock));
    EventRecorder recorder;
    now = QTime(10, 0, 1, 5);
    QTRY_COMPARE(clock.text(), QStringLiteral("10:00:01"));
    QVERIFY(recorder.about(&clock).isEmpty());
}

void AccessibilityEventsTest::finishedExportIsToldAndShown_data()
{
    QTest::addColumn<QString>("fileName");  // empty: the dialog is cancelled
    QTest::addColumn<bool>("written");

    QTest::newRow("written") << QStringLiteral("report.html") << true;
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("failed: no such folder") << QStringLiteral("missing/report.html") << false;
}

void AccessibilityEventsTest::finishedExportIsToldAndShown()
{
    QFETCH(QString, fileName);
    QFETCH(bool, written);
    SurveyWindow w;
    const QString path = w.dir.filePath(fileName);
    if (fileName.isEmpty()) {
        w.prompts.answerExport(std::nullopt);
    } else {
        w.prompts.answerExport(
            quorvel::editing::ExportChoice{path, quorvel::report::reportFormatNamed(u"html")});
        if (!written)
            w.prompts.expectInfo();  // the failure's own message
    }

    EventRecorder recorder;
    w.button("bExport")->click();
    QTRY_VERIFY(w.prompts.allAnswersUsed());

    const QString told = quorvel::text(quorvel::Str::ReportWritten).arg(QDir::toNativeSeparators(path));
    QCOMPARE(recorder.notices(), written ? QStringList{told} : QStringList{});
    auto* message = w.get<QLabel>("StatusMessage");
    QVERIFY(message);
    QCOMPARE(message->text(), written ? told : QString());
    QCOMPARE(message->isVisible(), written);  // the progress keeps the whole bar without a message
}

QTEST_MAIN(AccessibilityEventsTest)
#include "xcb_accessibility_events.moc"
