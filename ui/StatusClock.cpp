#include "ui/StatusClock.h"

#include "resources/Strings.h"

#include <QAccessibleWidget>

namespace quorvel::ui {

namespace {

// The clock's face for assistive technology. The time is read when it is
// asked for, so the clock never sends an event of its own: an update every
// second would interrupt a screen reader all the time.
class StatusClockAccessible : public QAccessibleWidget {
public:
    explicit StatusClockAccessible(StatusClock* clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        // The name says what this is and the time a sighted user reads, as a
        // screen reader reads the status bar: by the names of its items.
        if (kind == QAccessible::Name)
            return quorvel::text(Str::StatusClockReading)
                .arg(static_cast<const StatusClock*>(widget())->text());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* clockInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(StatusClock::staticMetaObject.className()))
        if (auto* clock = qobject_cast<StatusClock*>(object))
            return new StatusClockAccessible(clock);
    return nullptr;
}

}  // namespace

QString clockFormat(const QLocale& locale)
{
    // English keeps the clock's own 24-hour face; other languages read the
    // time as their locale writes it, to the second, without the time zone.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QStringLiteral("hh:mm:ss");
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

StatusClock::StatusClock(QWidget* parent) : StatusClock(&QTime::currentTime, parent) {}

StatusClock::StatusClock(TimeSource now, QWidget* parent) : QLabel(parent), m_now(std::move(now))
{
    // Before anything below makes Qt build this widget's accessible interface.
    static const bool factoryInstalled = (QAccessible::installFactory(clockInterface), true);
    Q_UNUSED(factoryInstalled);
    setAccessibleName(quorvel::text(Str::StatusClockName));
    setFixedWidth(kWidth);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(4);
    setTextFormat(Qt::PlainText);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StatusClock::tick);
    tick();
}

int StatusClock::msUntilNextTick() const { return m_timer.interval(); }

void StatusClock::tick()
{
    const QTime now = m_now();
    // A label with an accessible name sends no event when its text changes.
    setText(QLocale().toString(now, clockFormat(QLocale())));
    // Waking at the start of the next second keeps the shown time from lagging
    // behind the real one by up to a second.
    m_timer.start(1000 - now.msec());
}

}  // namespace quorvel::ui
