#pragma once

#include "editing/Conformance.h"
#include "editing/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QByteArray>

/// The survey as a table for spreadsheets.
namespace quorvel::editing {

/// Writes the CSV report of the whole \a survey (a document that
/// survey::checkOpenedSurvey accepted) to \a sink.
///
/// RFC 4180 in UTF-8 with a byte-order mark (so that spreadsheets take it for
/// UTF-8), every record ended by CR LF. The header is
/// `site,page,criterion,level,verdict,comment,page_comment,screenshot`; then
/// one record per site, page and checkpoint that counts for \a target:
/// - sites are the element children of the survey's `sites` element in file
///   order, as opening the survey lists them; a site is named by its `name`;
/// - pages are sitePages() of the site, in file order; a page by its `url`;
/// - checkpoints in catalogue order; criterion is the id, level the priority,
///   both as the catalogue spells them;
/// - verdict is verdictName(pageVerdict()); comment, page_comment and
///   screenshot are what the detail panel shows for that page and checkpoint
///   (so a check whose verdict is no integer shows no comment there either).
/// A field beginning with `=`, `+`, `-`, `@`, a tab or CR gets an apostrophe
/// before it, so that a spreadsheet shows it as text instead of evaluating it.
/// A field is quoted only when it holds a comma, a double quote, CR or LF
/// (its double quotes doubled), so that plain fields stay easy to read and
/// to compare. A survey without a `sites` element gives the header alone.
/// \a progress, when given, is told the pages written after each site.
void writeCsvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                    ConformanceTarget target, xml::ByteSink& sink, const ReportProgress& progress = {});

/// writeCsvReport into a byte array.
QByteArray csvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     ConformanceTarget target = kDefaultConformanceTarget);

}  // namespace quorvel::editing
