#pragma once

#include "editing/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QDate>
#include <QString>

#include <functional>

/// The outputs made from a survey, and what every one of them is given.
namespace quorvel::editing {

enum class ReportFormat { Html, Csv, Earl };

/// Told how far a report has come: \a done of \a total pages written. Called
/// from the thread writing the report, at least once per site.
using ReportProgress = std::function<void(qsizetype done, qsizetype total)>;

struct ReportOptions {
    ConformanceTarget target = kDefaultConformanceTarget;
    /// The site a WCAG-EM evaluation describes, by its name; the other formats take every site.
    QString site;
    /// The date the report carries, so that a report can be made again as it was.
    QDate date;
    /// May be empty.
    ReportProgress progress;
};

/// Writes the report of \a survey (a document survey::checkOpenedSurvey
/// accepted) in \a format to \a sink. Throws std::runtime_error with a text for
/// the user when it cannot be made (a WCAG-EM file for a site the survey does not have).
void writeReport(ReportFormat format, const xml::Document& survey,
                 const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                 xml::ByteSink& sink);

}  // namespace quorvel::editing
