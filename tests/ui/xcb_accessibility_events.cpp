// The accessibility events a screen reader receives. Qt sends them only while
// accessibility is on, which takes a real platform with an accessibility bus:
// run under dbus-run-session, with_accessibility_bus.sh and xvfb-run with
// QT_QPA_PLATFORM=xcb (see CMakeLists.txt).

#include "StartedWindow.h"
#include "ui/StatusClock.h"

#include <QAccessible>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace {

const QByteArray kCatalogue =
    "<wai version=\"2.0\" linkprefix=\"https://example.org/\">"
    "<cp id=\"1.1.1\" priority=\"A\" name=\"one.html\">&lt;b&gt;First&lt;/b&gt;&lt;br&gt;Say it twice.</cp>"
    "<cp id=\"1.2.1\" priority=\"AA\" name=\"two.html\">&lt;b&gt;Second&lt;/b&gt;&lt;br&gt;Say it "
    "once.</cp></wai>";

// Every accessibility event while the recorder lives, with the name its object had then.
struct RecordedEvent {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
QList<RecordedEvent> g_events;

void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* face = event->accessibleInterface();
    g_events.append({event->type(), event->object(), face ? face->text(QAccessible::Name) : QString()});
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
};

}  // namespace

class AccessibilityEventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void movingAnnouncesTheCheckpoint();
    void clockTicksWithoutEvents();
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

QTEST_MAIN(AccessibilityEventsTest)
#include "xcb_accessibility_events.moc"
