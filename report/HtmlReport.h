#pragma once

#include "report/Contrast.h"
#include "report/Report.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Document.h"

#include <QByteArray>

#include <span>

/// The survey as a report for people: one self-contained HTML page.
namespace quorvel::report {

/// Writes the HTML report of the whole \a survey (a document that
/// survey::checkOpenedSurvey accepted) to \a sink, for options.target and
/// dated options.date.
///
/// One UTF-8 HTML file that needs nothing else: inline style only, no script,
/// no image, no font; the only links leaving the file are those to each
/// criterion's explanation (link prefix and name), and only when they are
/// http or https addresses. The markup is also well-formed XML, so that it
/// can be checked by any XML reader.
///
/// Contents: the survey (catalogue version, target, date, number of sites and
/// pages); per site (an h2, element children of `sites` in file order) its
/// conformance to the target, the results per level, and a table of every
/// checkpoint that counts for the target with the site's result and the pages
/// that failed it; per page (an h3, sitePages() order) its screenshot, its
/// comment and a table of its failures. Every text taken from the survey or
/// the catalogue is escaped: none of it can become markup.
///
/// options.progress, when set, hears (pages done, all pages) once before the
/// first site and after every site.
void writeHtmlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     const ReportOptions& options, xml::ByteSink& sink);

/// writeHtmlReport into a byte array.
QByteArray htmlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                      const ReportOptions& options);

/// When the report's style sheet applies a colour pair.
enum class HtmlColourScheme { Light, Dark, Print };

/// A text colour the report's style sheet puts on a background, named by
/// the selector it is written for.
struct HtmlColourPair {
    HtmlColourScheme scheme;
    const char* selector;
    Rgb text;
    Rgb background;
    /// False when the rule sets the text colour only (links): the text then
    /// stands on the page's background, which is \a background.
    bool setsBackground;
};

/// Every colour pair of the report's style sheet; the style sheet is written
/// from this table, so that its contrast can be checked.
std::span<const HtmlColourPair> htmlReportColours();

}  // namespace quorvel::report
