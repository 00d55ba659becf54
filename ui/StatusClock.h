#pragma once

#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>

#include <functional>

namespace quorvel::ui {

/// The clock's format for \a locale: "hh:mm:ss" in English, otherwise the
/// locale's own time with seconds (German "HH:mm:ss").
QString clockFormat(const QLocale& locale);

/// The status bar's clock: the current time as clockFormat() of the user's
/// locale gives it, renewed at the start of every second.
class StatusClock : public QLabel {
    Q_OBJECT

public:
    using TimeSource = std::function<QTime()>;

    static constexpr int kWidth = 208;

    explicit StatusClock(QWidget* parent = nullptr);
    /// A clock that reads the time from \a now instead of the system clock.
    explicit StatusClock(TimeSource now, QWidget* parent = nullptr);

    /// Milliseconds until the shown time is next renewed.
    int msUntilNextTick() const;

private:
    void tick();

    TimeSource m_now;
    QTimer m_timer;
};

}  // namespace quorvel::ui
