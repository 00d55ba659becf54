#pragma once

#include <QString>

namespace quorvel {

/// Names of every user-facing text. The texts themselves live in one table
/// (Strings.cpp) so that wording is reviewed and changed in one place.
enum class Str {
    // XML reader
    UnsupportedEncoding,
    NoRootElementFoundInXml,
    MissingElementName,
    MissingCloseTag,         // %1: element name
    MissingDataAfterLt,      // %1: element name
    MissingGtInCloseTag,     // %1: element name
    IncorrectCloseTag,       // %1: element name
    // File layer
    CannotOpenFile,          // %1: path, %2: system reason
    CannotReadFile,          // %1: path, %2: system reason
    CannotWriteFile,         // %1: path, %2: system reason
    FileIsFolder,            // %1: path
    FileLockedByOther,       // %1: path
    // Guideline catalogue
    NoRootElement,
    NoWaiDefinitionsFound,
    // Survey checks
    NoValidDocument,
    WaiVersionMismatch,      // %1: survey's version, %2: loaded catalogue version
    // quorvel-tool
    ToolUsage,
    ToolSurveyAccepted,      // %1: number of sites, %2: number of pages
    Count_
};

/// The text of \a id, with any %1, %2 ... placeholders still in it.
QString text(Str id);

}  // namespace quorvel
