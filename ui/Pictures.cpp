#include "Pictures.h"

#include <QtGlobal>

// The pictures are compiled into a static library, where the linker keeps the
// resource data only if something refers to it. Q_INIT_RESOURCE must be used
// outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(quorvel); }

namespace quorvel::ui {

void ensurePicturesRegistered()
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
}

}  // namespace quorvel::ui
