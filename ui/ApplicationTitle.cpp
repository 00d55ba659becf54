#include "ui/ApplicationTitle.h"

#include "resources/Strings.h"

#include <QCoreApplication>

namespace quorvel::ui {

void setApplicationTitle() { QCoreApplication::setApplicationName(text(Str::AppTitle)); }

}  // namespace quorvel::ui
