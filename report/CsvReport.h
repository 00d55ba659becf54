#pragma once

#include "report/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QByteArray>

/// The survey as a table for spreadsheets.
namespace quorvel::report {

/// Writes the CSV report of \a survey (a document that
/// survey::checkOpenedSurvey accepted) to \a sink: every site, or
/// options.site alone.
///
/// RFC 4180 in UTF-8 with a byte-order mark (so that spreadsheets take it for
/// UTF-8), every record ended by CR LF. The header is
/// `site,page,criterion,level,verdict,comment,page_comment,screenshot`; then
/// one record per site, page and checkpoint that counts for options.target:
/// - sites in file order (SurveyView::sites), named by their name;
/// - pages of each site in file order (SiteView::pages), by their address;
/// - checkpoints in catalogue order; criterion is the id, level the priority,
///   both as the catalogue spells them; under the EN 301 549 target a clause
///   column after criterion gives the clause that takes the criterion up
///   (survey::en301549Clause), and the header names it;
/// - verdict is verdictName() of the page's verdict; comment, page_comment and
///   screenshot are what the detail panel shows for that page and checkpoint
///   (CheckView::comment, so a check whose verdict is no number shows none).
/// A field beginning with `=`, `+`, `-`, `@`, a tab or CR, or with one of the
/// first four after leading blanks, gets an apostrophe before it, so that a
/// spreadsheet shows it as text instead of evaluating it. A field is quoted
/// only when it holds a comma, a double quote, CR or LF (its double quotes
/// doubled), so that plain fields stay easy to read and to compare. A survey
/// without sites gives the header alone. options.progress, when given, is
/// told the pages written after each site.
void writeCsvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                    const ReportOptions& options, xml::ByteSink& sink);

/// writeCsvReport of every site into a byte array.
QByteArray csvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target = survey::kDefaultConformanceTarget);

}  // namespace quorvel::report
