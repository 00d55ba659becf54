#include "FocusKeepingPrompts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace quorvel::ui {

namespace {

/// Notes the active window and its focused control when made, and when gone
/// makes that window active again and focuses the control, provided it can
/// still take the focus. Window managers usually hand the activation back to
/// a dialog's parent by themselves, but not always: a window left inactive
/// would take no keys until the user clicks it.
class FocusReturn {
public:
    FocusReturn() : m_window(QApplication::activeWindow()), m_control(QApplication::focusWidget()) {}
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn()
    {
        if (m_window && m_window->isVisible() && !m_window->isActiveWindow()
            && !QApplication::activeModalWidget())
            m_window->activateWindow();
        if (m_control && m_control->isVisible() && m_control->isEnabled())
            m_control->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};

}  // namespace

void FocusKeepingPrompts::showInfo(const QString& instruction, const QString& content, const QString& button,
                                   editing::DialogIcon icon)
{
    const FocusReturn focus;
    m_inner.showInfo(instruction, content, button, icon);
}

bool FocusKeepingPrompts::askYesNo(const QString& instruction, const QString& content, const QString& first,
                                   const QString& second)
{
    const FocusReturn focus;
    return m_inner.askYesNo(instruction, content, first, second);
}

bool FocusKeepingPrompts::askInput(const QString& instruction, const QString& content, QString& text)
{
    const FocusReturn focus;
    return m_inner.askInput(instruction, content, text);
}

std::optional<QString> FocusKeepingPrompts::chooseGuideline(const QStringList& names)
{
    const FocusReturn focus;
    return m_inner.chooseGuideline(names);
}

std::optional<QString> FocusKeepingPrompts::chooseSurveyToOpen()
{
    const FocusReturn focus;
    return m_inner.chooseSurveyToOpen();
}

std::optional<QString> FocusKeepingPrompts::chooseSurveySavePath(const QString& proposed)
{
    const FocusReturn focus;
    return m_inner.chooseSurveySavePath(proposed);
}

std::optional<QString> FocusKeepingPrompts::chooseScreenshot(const QString& proposed)
{
    const FocusReturn focus;
    return m_inner.chooseScreenshot(proposed);
}

std::optional<editing::ExportChoice> FocusKeepingPrompts::chooseExport(const QString& proposedName)
{
    const FocusReturn focus;
    return m_inner.chooseExport(proposedName);
}

std::optional<editing::ComparisonChoice> FocusKeepingPrompts::chooseComparison(const QString& proposedName)
{
    const FocusReturn focus;
    return m_inner.chooseComparison(proposedName);
}

}  // namespace quorvel::ui
