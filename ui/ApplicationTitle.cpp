#include "ApplicationTitle.h"

#include "Strings.h"

#include <QCoreApplication>

namespace quorvel::ui {

void setApplicationTitle()
{
    QCoreApplication::setApplicationName(text(Str::AppTitle));
}

}  // namespace quorvel::ui
