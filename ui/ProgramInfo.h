#pragma once

#include <QString>

namespace quorvel::ui {

/// The program's version information, set by the build.
struct ProgramInfo {
    static QString productName();
    static QString version();
    static QString legalNotice();
};

}  // namespace quorvel::ui
