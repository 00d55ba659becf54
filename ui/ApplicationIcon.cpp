#include "ui/ApplicationIcon.h"

#include "Pictures.h"

#include <QApplication>
#include <QIcon>

namespace quorvel::ui {

void setApplicationIcon()
{
    ensurePicturesRegistered();
    // Set on the application rather than on each window: a window or dialog
    // without an icon of its own shows the application's.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

}  // namespace quorvel::ui
