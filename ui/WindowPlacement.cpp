#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace quorvel::ui {

void centreOverOwner(QWidget* dialog)
{
    const QWidget* ownerWindow = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QRect anchor = ownerWindow && ownerWindow->isVisible() ? ownerWindow->geometry()
                                                                 : dialog->screen()->availableGeometry();
    QRect placed(QPoint(0, 0), dialog->size());
    placed.moveCenter(anchor.center());
    dialog->setGeometry(placed);
}

}  // namespace quorvel::ui
