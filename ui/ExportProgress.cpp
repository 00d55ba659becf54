#include "ui/ExportProgress.h"

#include "resources/Strings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace quorvel::ui {

namespace {

/// A progress dialog the user cannot dismiss: the writing goes on regardless,
/// and a hidden dialog would no longer keep the window from taking input.
class WritingDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

ExportProgress::ExportProgress(QWidget* owner) : m_owner(owner) {}

ExportProgress::~ExportProgress() = default;

void ExportProgress::report(qsizetype done, qsizetype total)
{
    // Made at the first report, not before: a progress dialog starts counting
    // towards showing itself when made, and would show during the file dialog.
    if (!m_dialog) {
        m_dialog = std::make_unique<WritingDialog>(text(Str::ExportProgressText), QString(), 0, 0, m_owner);
        m_dialog->setObjectName(QStringLiteral("ExportProgress"));
        m_dialog->setWindowTitle(text(Str::CmdExport));
        m_dialog->setAccessibleName(text(Str::ExportProgressText));
        m_dialog->setCancelButton(nullptr);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(kDelayMs);
    }
    // The bar counts in int; a survey with more pages is scaled down.
    const qsizetype scale = total / std::numeric_limits<int>::max() + 1;
    m_dialog->setMaximum(int(total / scale));
    // Shown, the modal dialog processes events itself and blocks the window's
    // input; before that, only painting and timers run here.
    m_dialog->setValue(int(done / scale));
    if (!m_dialog->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quorvel::ui
