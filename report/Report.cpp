/*
 * Picks a report format from a fixed table and runs its writer, either into a sink that only
 * counts bytes or into a file. Counting and writing share writeReport, so a format's demand for a
 * single site is checked in both passes. Writing to a file therefore runs the writer twice: the
 * first pass yields the size to hold against the free space, and only then is the file begun.
 */
#include "report/Report.h"

#include "report/CsvReport.h"
#include "report/EarlReport.h"
#include "report/HtmlReport.h"

#include "FormatBySuffix.h"

#include <QLocale>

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

// Compares with letter case, and returns a pointer into the static table, valid for the whole run.
const ReportFormat* reportFormatNamed(QStringView word)
{
    for (const ReportFormat& format : kFormats)
        if (format.word == word)
            return &format;
    return nullptr;
}

ReportFile reportFileFor(const QString& path, const ReportFormat& chosen)
{
    const auto [file, format] = fileWithFormat(path, std::span<const ReportFormat>(kFormats), chosen);
    return {file, format};
}

void writeReport(const ReportFormat& format, const xml::Document& survey,
                 const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                 xml::ByteSink& sink)
{
    // Checked before the writer is called, so a refused report leaves the sink untouched.
    if (format.describesOneSite && !options.site)
        throw std::runtime_error(text(Str::ExportNeedsSiteText).toStdString());
    format.write(survey, catalogue, options, sink);
}

qint64 reportSize(const ReportFormat& format, const xml::Document& survey,
                  const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options)
{
    xml::ByteSink counter = xml::ByteSink::counter();
    writeReport(format, survey, catalogue, options, counter);
    return counter.written();
}

void refuseReportLargerThanRoom(qint64 size, const QString& path)
{
    const std::optional<qint64> room = xml::freeSpaceFor(path);
    // A report exactly as large as the room still passes.
    if (!room || size <= *room)
        return;
    const QLocale locale;
    throw xml::XmlError(text(Str::ReportLargerThanRoom)
                            .arg(locale.formattedDataSize(size), locale.toString(size),
                                 locale.formattedDataSize(*room), path));
}

void refuseOutputLargerThanRoom(const OutputWriter& write, const QString& path)
{
    xml::ByteSink counter = xml::ByteSink::counter();
    write(counter);
    refuseReportLargerThanRoom(counter.written(), path);
}

void writeReportFile(const ReportFormat& format, const xml::Document& survey,
                     const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                     const QString& path)
{
    // Counting, then writing: one bar of twice the pages.
    ReportOptions counting = options;
    ReportOptions writing = options;
    // A writer that reports 1 to 5 of 5 pages shows as 1 to 5 of 10 while counting and as 6 to 10
    // of 10 while writing. The lambdas hold options by reference, which lasts as long as the two
    // copies do. Without a progress function both copies keep it empty, since a wrapper would call
    // an empty std::function, which throws.
    if (options.progress) {
        counting.progress = [&options](qsizetype done, qsizetype total) { options.progress(done, 2 * total); };
        writing.progress = [&options](qsizetype done, qsizetype total) {
            options.progress(total + done, 2 * total);
        };
    }
    refuseReportLargerThanRoom(reportSize(format, survey, catalogue, counting), path);
    xml::writeFileReplacing(path, [&](xml::ByteSink& sink) { writeReport(format, survey, catalogue, writing, sink); });
}

}  // namespace quorvel::report
