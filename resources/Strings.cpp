#include "Strings.h"

#include <array>

namespace quorvel {

namespace {

struct Entry {
    Str id;
    const char* text;
};

// Texts quoted by the system's design keep their exact wording, typos included.
constexpr std::array kTable{
    Entry{Str::UnsupportedEncoding, "Unsupported string encoding"},
    Entry{Str::NoRootElementFoundInXml, "No root element found in xml"},
    Entry{Str::MissingElementName, "Missing element name"},
    Entry{Str::MissingCloseTag, "Missing close tag in element %1"},
    Entry{Str::MissingDataAfterLt, "Missing data after \"<\" in element %1"},
    Entry{Str::MissingGtInCloseTag, "Missing \">\" in close tag of element %1"},
    Entry{Str::IncorrectCloseTag, "Incorrect close tag in element %1"},
    Entry{Str::CannotOpenFile, "Cannot open file \"%1\": %2"},
    Entry{Str::CannotReadFile, "Cannot read file \"%1\": %2"},
    Entry{Str::CannotWriteFile, "Cannot write file \"%1\": %2"},
    Entry{Str::FileIsFolder, "Cannot open file \"%1\": it is a folder"},
    Entry{Str::FileLockedByOther, "Cannot open file \"%1\": another program is writing it"},
    Entry{Str::NoRootElement, "No root element"},
    Entry{Str::NoWaiDefinitionsFound, "No wai definitions found"},
    Entry{Str::NoValidDocument, "No valid document"},
    Entry{Str::WaiVersionMismatch, "The document was written with WAI V%1, currently WAI V%2 is loaded."},
    Entry{Str::ToolUsage,
          "usage: quorvel-tool tree FILE\n"
          "       quorvel-tool catalogue FILE\n"
          "       quorvel-tool reformat IN OUT\n"
          "       quorvel-tool check-survey FILE [--catalogue DNFG]"},
    Entry{Str::ToolSurveyAccepted, "accepted: %1 sites, %2 pages"},
};

constexpr bool tableIsInEnumOrder()
{
    if (kTable.size() != static_cast<std::size_t>(Str::Count_))
        return false;
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(tableIsInEnumOrder(), "every Str needs exactly one entry, in enum order");

}  // namespace

QString text(Str id)
{
    return QString::fromUtf8(kTable[static_cast<std::size_t>(id)].text);
}

}  // namespace quorvel
