/*
 * Hands the survey to the writer for the chosen format; the sink is passed straight through, and
 * an exception from a writer reaches the caller.
 */
#include "editing/Report.h"

#include "editing/CsvReport.h"
#include "editing/EarlReport.h"
#include "editing/HtmlReport.h"

namespace quorvel::editing {

void writeReport(ReportFormat format, const xml::Document& survey,
                 const guideline::GuidelineCatalogue& catalogue, const ReportOptions& options,
                 xml::ByteSink& sink)
{
    switch (format) {
    case ReportFormat::Csv:
        // CSV receives just the target and progress, so options.site and options.date have no
        // effect.
        writeCsvReport(survey, catalogue, options.target, sink, options.progress);
        return;
    case ReportFormat::Html:
        writeHtmlReport(survey, catalogue, options, sink);
        return;
    case ReportFormat::Earl:
        writeEarlReport(survey, catalogue, options, sink);
        return;
    }
}

}  // namespace quorvel::editing
