#pragma once

namespace quorvel::ui {

/// Makes the compiled-in pictures (":/icons/...") available. Call it before
/// the first picture is loaded; later calls cost nothing.
void ensurePicturesRegistered();

}  // namespace quorvel::ui
