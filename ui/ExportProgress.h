#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QProgressDialog;

namespace quorvel::ui {

/// The progress of a report being written in the window's own thread. A
/// modal progress dialog appears once writing takes longer than a moment;
/// until then, and between its updates, the window repaints but takes no
/// input, so nothing can change the survey while its report is made.
class ExportProgress {
public:
    static constexpr int kDelayMs = 400;

    explicit ExportProgress(QWidget* owner);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    /// \a done of \a total pages written.
    void report(qsizetype done, qsizetype total);

    /// The dialog, once the first report made it; null before.
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    QPointer<QWidget> m_owner;
    std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace quorvel::ui
