#pragma once

#include "guideline/GuidelineCatalogue.h"

#include <QByteArray>

namespace quorvel::tools {

/// {"version","linkprefix","checkpoints":[{"id","priority","name","text"},...]}
/// as the program's accessors give them.
QByteArray catalogueJson(const guideline::GuidelineCatalogue& catalogue);

}  // namespace quorvel::tools
