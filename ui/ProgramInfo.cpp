/*
 * Returns three macros set by the build, each of which must expand to a string literal.
 */
#include "ui/ProgramInfo.h"

namespace quorvel::ui {

QString ProgramInfo::productName() { return QStringLiteral(QUORVEL_PRODUCT_NAME); }
QString ProgramInfo::version() { return QStringLiteral(QUORVEL_VERSION); }
QString ProgramInfo::legalNotice() { return QStringLiteral(QUORVEL_LEGAL_NOTICE); }

}  // namespace quorvel::ui
