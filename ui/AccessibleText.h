#pragma once

#include <QString>

namespace quorvel::ui {

/// The caption as a screen reader should speak it: every "&" that marks an
/// access key is dropped and "&&" becomes a literal "&" ("&Ok" gives "Ok",
/// "Salt && Pepper" gives "Salt & Pepper").
QString withoutAccessKeys(const QString& caption);

}  // namespace quorvel::ui
