#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "resources/Strings.h"
#include "survey/Conformance.h"
#include "survey/SurveyModel.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <functional>
#include <span>
#include <vector>

/// The outputs made from a survey: what every one of them is given, and the
/// registry of formats that the Export dialog and quorvel-tool list.
namespace quorvel::report {

/// Told how far a report has come: \a done of \a total pages written. Called
/// from the thread writing the report, once per page or more often; it may
/// throw to stop the report.
using ReportProgress = std::function<void(qsizetype done, qsizetype total)>;

struct ReportOptions {
    survey::ConformanceTarget target = survey::kDefaultConformanceTarget;
    /// The one site the report is limited to (a site element of the survey
    /// reported), or nullptr for every site. A format that describes one site
    /// needs it.
    const xml::Node* site = nullptr;
    /// The date the report carries, so that a report can be made again as it was.
    QDate date;
    /// May be empty.
    ReportProgress progress;
};

/// The sites a report covers: options.site alone, or every site of \a survey.
std::vector<survey::SiteView> reportedSites(const xml::Document& survey, const ReportOptions& options);

/// Writes a report of \a survey (a document survey::checkOpenedSurvey
/// accepted) to \a sink. Throws std::runtime_error with a text for the user
/// when it cannot be made.
using ReportWriter = void (*)(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                              const ReportOptions& options, xml::ByteSink& sink);

/// One report format: a row of the registry.
struct ReportFormat {
    /// The word quorvel-tool's --format takes; also the format's id.
    QStringView word;
    /// The Export dialog's file filter, "Name (*.suffix)".
    Str filter;
    /// The file name suffix the dialog adds to a name typed without one.
    QStringView suffix;
    /// True for a format that describes one site: it needs options.site.
    bool describesOneSite;
    ReportWriter write;
};

/// Every format, in the order the Export dialog offers them; the first is the default.
std::span<const ReportFormat> reportFormats();

/// The format whose word is \a word; nullptr when there is none.
const ReportFormat* reportFormatNamed(QStringView word);

/// Where a report goes and in which format.
struct ReportFile {
    QString path;
    const ReportFormat* format = nullptr;
};

/// The file and format of a report named \a path with \a chosen chosen: a
/// suffix that names a format (letter case ignored) chooses that format, so
/// that "report.csv" is a CSV whatever was chosen; a name without such a
/// suffix gets \a chosen's.
ReportFile reportFileFor(const QString& path, const ReportFormat& chosen);

/// Writes the report in \a format (see ReportWriter). A format that describes
/// one site refuses options without one.
void writeReport(const ReportFormat& format, const xml::Document& survey,
                 const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                 xml::ByteSink& sink);

/// The size of the report in bytes, counted by writing it into a sink that
/// keeps none of them. Cheap for a report that repeats long texts: the
/// counting takes time for the report's pieces, not for their length.
qint64 reportSize(const ReportFormat& format, const xml::Document& survey,
                  const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options);

/// Throws xml::XmlError, giving both sizes, when a report of \a size bytes
/// would not fit the free space of the file system it is to be written to at
/// \a path. A system that cannot tell its free space is trusted.
void refuseReportLargerThanRoom(qint64 size, const QString& path);

/// Writes an output into the sink it is given.
using OutputWriter = std::function<void(xml::ByteSink& sink)>;

/// refuseReportLargerThanRoom for the output \a write makes, counted by
/// writing it into a sink that keeps none of its bytes.
void refuseOutputLargerThanRoom(const OutputWriter& write, const QString& path);

/// writeReport into the file at \a path as the report is made: the file is
/// replaced only once the report is complete (xml::writeFileReplacing), and
/// the report is never held whole in memory. Its size is counted first and a
/// report larger than the room for it is refused before anything is written
/// (refuseReportLargerThanRoom); options.progress goes from 0 to twice the
/// pages, through the counting and then the writing. Throws what writeReport
/// or the file throws; the old file is then left as it was.
void writeReportFile(const ReportFormat& format, const xml::Document& survey,
                     const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                     const QString& path);

}  // namespace quorvel::report
