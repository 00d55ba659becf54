#include "report/Report.h"

#include "report/CsvReport.h"
#include "report/EarlReport.h"
#include "report/HtmlReport.h"

#include <array>
#include <stdexcept>

namespace quorvel::report {

namespace {

// The registry. A new format is a file with its writer and one row here
// (with its dialog filter in the strings table).
constexpr std::array kFormats{
    ReportFormat{u"html", Str::ExportHtmlFilter, u"html", false, writeHtmlReport},
    ReportFormat{u"csv", Str::ExportCsvFilter, u"csv", false, writeCsvReport},
    ReportFormat{u"earl", Str::ExportEarlFilter, u"json", true, writeEarlReport},
};

}  // namespace

std::vector<survey::SiteView> reportedSites(const xml::Document& survey, const ReportOptions& options)
{
    if (options.site)
        return {survey::SiteView(*options.site)};
    return survey::SurveyView(survey).sites();
}

std::span<const ReportFormat> reportFormats() { return kFormats; }

const ReportFormat* reportFormatNamed(QStringView word)
{
    for (const ReportFormat& format : kFormats)
        if (format.word == word)
            return &format;
    return nullptr;
}

void writeReport(const ReportFormat& format, const xml::Document& survey,
                 const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                 xml::ByteSink& sink)
{
    if (format.describesOneSite && !options.site)
        throw std::runtime_error(text(Str::ExportNeedsSiteText).toStdString());
    format.write(survey, catalogue, options, sink);
}

void writeReportFile(const ReportFormat& format, const xml::Document& survey,
                     const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                     const QString& path)
{
    xml::writeFileReplacing(path, [&](xml::ByteSink& sink) { writeReport(format, survey, catalogue, options, sink); });
}

}  // namespace quorvel::report
