#pragma once

#include "editing/BackgroundWork.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QProgressDialog;

namespace quorvel::ui {

/// Runs a piece of work (a report being written) in a thread of its own while
/// the window's thread goes on painting. A modal progress dialog with Cancel
/// appears once the work takes longer than a moment; until then the window
/// takes no input (what is typed waits), and afterwards the dialog keeps it
/// from taking any, so nothing changes the survey the work reads. Cancel, and
/// Escape or closing the dialog, ask the work to stop; the dialog stays until
/// it has.
class WorkInBackground : public editing::BackgroundWork {
public:
    static constexpr int kDelayMs = 400;

    explicit WorkInBackground(QWidget* owner);
    ~WorkInBackground() override;
    WorkInBackground(const WorkInBackground&) = delete;
    WorkInBackground& operator=(const WorkInBackground&) = delete;

    void run(const Work& work, const editing::WorkTexts& texts) override;

    /// The dialog of the work running, once it was made; null before. Tests
    /// look at it through this.
    QProgressDialog* dialog() const { return m_dialog.get(); }

private:
    struct Run;
    void showDialog(Run& state, const editing::WorkTexts& texts);

    QPointer<QWidget> m_owner;
    std::unique_ptr<QProgressDialog> m_dialog;
};

}  // namespace quorvel::ui
