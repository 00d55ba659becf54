#include "StatusClock.h"

#include "Strings.h"

namespace quorvel::ui {

StatusClock::StatusClock(QWidget* parent) : StatusClock(&QTime::currentTime, parent) {}

StatusClock::StatusClock(TimeSource now, QWidget* parent) : QLabel(parent), m_now(std::move(now))
{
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

int StatusClock::msUntilNextTick() const
{
    return m_timer.interval();
}

void StatusClock::tick()
{
    const QTime now = m_now();
    setText(now.toString(QStringLiteral("hh:mm:ss")));
    // The name says what this is; the description carries the time itself so
    // that a screen reader can speak what a sighted user reads.
    setAccessibleDescription(text());
    // Waking at the start of the next second keeps the shown time from lagging
    // behind the real one by up to a second.
    m_timer.start(1000 - now.msec());
}

}  // namespace quorvel::ui
