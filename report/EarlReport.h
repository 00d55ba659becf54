#pragma once

#include "report/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QByteArray>

/// One site of a survey as a WCAG-EM evaluation in JSON-LD, written so that
/// the W3C WCAG-EM Report Tool can open it again.
namespace quorvel::report {

/// Writes the evaluation of the site options.site (a site element of
/// \a survey) to \a sink, as compact UTF-8 JSON ended by a line feed.
///
/// - Scope: the site (title and description its name); the level of
///   options.target as the conformance target; the WCAG version: the
///   target's own ("2.0" or "2.1"; "2.1" for EN 301 549), or for a target of
///   the catalogue's own version "2.0", "2.1" or "2.2" when the catalogue's
///   version is one of them, possibly followed by more than digits ("2.2.1",
///   "2.2 draft"). Any other version is left out, so the tool takes its own
///   default (2.2) rather than refusing the file.
/// - Sample: the site's pages (SiteView::pages) in file order, each titled by its
///   address. The tool finds pages by their titles, so titles are made
///   non-empty ("Page 3" for the third page when its address is blank),
///   unique (a repeated one gets " (2)", " (3)"...) and different from the
///   site's name, all in page order so that the same survey gives the same file.
/// - Results: for every criterion that counts for options.target and that the
///   tool knows, one result per page (the page's verdict and the comment the
///   detail panel shows) and one over the whole sample (siteResult(), naming
///   the failing pages). Criteria the tool does not know are left out, as a
///   single unknown one makes it refuse the whole file. The tool drops a
///   lone result, so when fewer than two would be written none is; that only
///   leaves out the untested whole-sample result of a site without pages,
///   and a criterion without results reads as untested anyway.
/// - Findings: the title "Accessibility evaluation of <site>" and
///   options.date when it is valid.
///
/// options.progress, when set, is told after every page (once with 0 of 0 for
/// a site without pages). Throws std::runtime_error with a text for the user
/// when options.site is not set.
void writeEarlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     const ReportOptions& options, xml::ByteSink& sink);

/// writeEarlReport into a byte array.
QByteArray earlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                      const ReportOptions& options);

}  // namespace quorvel::report
