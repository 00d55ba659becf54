#include "ui/WorkInBackground.h"

#include "resources/Strings.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <limits>

namespace quorvel::ui {

namespace {

constexpr int kUpdateMs = 100;

/// A progress dialog that Escape and closing cannot hide: both ask to stop,
/// as Cancel does, and the dialog stays until the work has stopped, so that
/// the window takes no input before then.
class StoppableDialog : public QProgressDialog {
public:
    StoppableDialog(QWidget* owner) : QProgressDialog(owner)
    {
        // Cancel would reset and hide the dialog at once. The dialog connects
        // the two by their names, which only a disconnection by name undoes.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        setAutoReset(false);
        setAutoClose(false);
    }

protected:
    void reject() override { emit canceled(); }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        emit canceled();
    }
};

}  // namespace

/// What the two threads share while the work runs.
struct WorkInBackground::Run {
    std::atomic<qsizetype> done = 0;
    std::atomic<qsizetype> total = 0;
    std::atomic<bool> stop = false;
    bool ended = false;  // read and written in the window's thread only
    std::exception_ptr failure;
};

WorkInBackground::WorkInBackground(QWidget* owner) : m_owner(owner) {}

WorkInBackground::~WorkInBackground() = default;

void WorkInBackground::run(const Work& work, const editing::WorkTexts& texts)
{
    Run state;
    const report::ReportProgress progress = [&state](qsizetype done, qsizetype total) {
        state.total.store(total, std::memory_order_relaxed);
        state.done.store(done, std::memory_order_relaxed);
        if (state.stop.load(std::memory_order_relaxed))
            throw editing::WorkStopped{};
    };
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            state.failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread: `ended` is set by the loop it ends.
    QObject::connect(thread.get(), &QThread::finished, &loop, [&] {
        state.ended = true;
        loop.quit();
    });
    thread->start();

    // A moment without the dialog: painting and timers go on, input waits.
    QTimer::singleShot(kDelayMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!state.ended) {
        showDialog(state, texts);
        QTimer update;
        QObject::connect(&update, &QTimer::timeout, m_dialog.get(), [this, &state] {
            // The bar counts in int; more is scaled down.
            const qsizetype total = state.total.load(std::memory_order_relaxed);
            const qsizetype scale = total / std::numeric_limits<int>::max() + 1;
            m_dialog->setMaximum(int(total / scale));
            m_dialog->setValue(int(state.done.load(std::memory_order_relaxed) / scale));
        });
        update.start(kUpdateMs);
        loop.exec();
        m_dialog->hide();
        // The dialog outlives this run, the state its handler refers to does not.
        QObject::disconnect(m_dialog.get(), &QProgressDialog::canceled, nullptr, nullptr);
    }
    thread->wait();
    if (state.failure)
        std::rethrow_exception(state.failure);
}

void WorkInBackground::showDialog(Run& state, const editing::WorkTexts& texts)
{
    m_dialog = std::make_unique<StoppableDialog>(m_owner);
    m_dialog->setObjectName(QStringLiteral("WorkProgress"));
    m_dialog->setWindowTitle(text(texts.title));
    m_dialog->setLabelText(text(texts.progress));
    m_dialog->setAccessibleName(text(texts.progress));
    m_dialog->setCancelButtonText(text(Str::ButtonCancel));
    // Application modal: no window of the program takes input while the work runs.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, 0);
    if (auto* bar = m_dialog->findChild<QProgressBar*>())
        bar->setAccessibleName(text(texts.progress));
    QObject::connect(m_dialog.get(), &QProgressDialog::canceled, m_dialog.get(), [this, &state, &texts] {
        state.stop.store(true, std::memory_order_relaxed);
        m_dialog->setLabelText(text(texts.stopping));
        if (auto* button = m_dialog->findChild<QPushButton*>())
            button->setEnabled(false);
    });
    m_dialog->show();
}

}  // namespace quorvel::ui
