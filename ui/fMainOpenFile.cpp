// Opening a survey handed to the window rather than chosen in Open's dialog,
// as the desktop does for a survey file started with the program.

#include "ui/fMain.h"

#include <QApplication>
#include <QPointer>

void TQVLMainForm::openSurveyFile(const QString& path)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    guarded([this, &path] { m_session->openSurveyFile(m_prompts, path); });
    keepFocusInPlace(focused);
}
