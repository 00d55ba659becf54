/*
 * Keeps the table of comparison formats, finds an entry by its word or by a file path, and writes
 * a comparison through the chosen entry's function. Supporting another format here takes another
 * table entry.
 */
#include "report/CompareWriters.h"

#include "FormatBySuffix.h"

#include "report/Report.h"
#include "xml/Document.h"

#include <array>

namespace quorvel::report {

namespace {

constexpr std::array kFormats{
    CompareFormat{u"html", Str::CompareHtmlFilter, u"html", &writeCompareHtml},
    CompareFormat{u"csv", Str::CompareCsvFilter, u"csv", &writeCompareCsv},
    CompareFormat{u"json", Str::CompareJsonFilter, u"json", &writeCompareJson},
};

}  // namespace

std::span<const CompareFormat> compareFormats() { return kFormats; }

const CompareFormat* compareFormatNamed(QStringView word)
{
    // The match is exact and case-sensitive: "csv" is found, "CSV" gives nullptr.
    for (const CompareFormat& format : kFormats)
        if (format.word == word)
            return &format;
    return nullptr;
}

ComparisonFile comparisonFileFor(const QString& path, const CompareFormat& chosen)
{
    const auto [file, format] = fileWithFormat(path, std::span<const CompareFormat>(kFormats), chosen);
    return {file, format};
}

void writeComparisonFile(const CompareFormat& format, const SurveyComparison& comparison,
                         const guideline::GuidelineCatalogue& catalogue, const QString& path)
{
    const OutputWriter write = [&](xml::ByteSink& sink) { format.write(comparison, catalogue, sink); };
    // Comes before the replacing write, so that a refusal by exception leaves the file at path as
    // it was.
    refuseOutputLargerThanRoom(write, path);
    xml::writeFileReplacing(path, write);
}

}  // namespace quorvel::report
