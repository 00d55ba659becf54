#include "ui/ApplicationTitle.h"

#include "ui/ProgramInfo.h"

#include <QCoreApplication>

namespace quorvel::ui {

// The product name, never a translated text: the settings file is named by it,
// and a window's place must be found again whatever language the program speaks.
void setApplicationTitle() { QCoreApplication::setApplicationName(ProgramInfo::productName()); }

}  // namespace quorvel::ui
