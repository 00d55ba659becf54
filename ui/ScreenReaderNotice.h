#pragma once

#include <QString>
#include <QWidget>

namespace quorvel::ui {

/// Tells a screen reader about something that happened away from the focus:
/// the detail panel showing another checkpoint, a report written. Screen
/// readers speak the events of the focused object only, and a notification
/// that shows itself wherever it is; so this is an empty notification that
/// takes no room and draws nothing, named for its message and shown anew
/// for each one.
class ScreenReaderNotice : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget* parent = nullptr);

    /// Has \a message spoken once: the notice takes it as its name and shows
    /// itself again (nothing is sent while its window is hidden).
    void announce(const QString& message);
    /// The last message announced.
    QString message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace quorvel::ui
