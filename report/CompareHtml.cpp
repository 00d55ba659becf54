/*
 * Writes a survey comparison as one HTML page with its style sheet inside: facts, summary tables,
 * then a section for each site with its changed results and its pages. The helpers append straight
 * to the sink and several leave a row or table open for the caller to close, so the order of calls
 * is the structure of the page. Text from surveys and the catalogue is escaped, while fixed markup
 * and labels go out as they stand. Changes are listed in one shared order, and site links and
 * section ids are built from the same index.
 */
#include "report/CompareWriters.h"

#include "HtmlStyle.h"
#include "HtmlText.h"

#include "report/ReportWords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace quorvel::report {

namespace {

using html::appendEscaped;
using html::appendNumber;

constexpr char kTitle[] = "Survey comparison";
constexpr char kNoName[] = "Site without name";
constexpr char kNoAddress[] = "Page without address";

/// The order changes are told in: what got worse first, what needs no action last.
constexpr std::array kShownOrder{Change::Regressed,        Change::Fixed,
                                 Change::StillFailing,     Change::NewlyAnswered,
                                 Change::NoLongerAnswered, Change::Unchanged};

// Gives the position in kShownOrder, so Regressed is 0 and Unchanged is 5. A change missing from
// that list would get 6 and sort after all the others.
std::size_t rankOf(Change change)
{
    return std::size_t(std::find(kShownOrder.begin(), kShownOrder.end(), change) - kShownOrder.begin());
}

// Writes the bytes unescaped, so the text must already be valid HTML; survey and catalogue text
// goes through appendEscaped instead.
void appendLiteral(xml::ByteSink& sink, const char* text) { sink.append(text, qsizetype(std::strlen(text))); }

/// A name or address from a survey; a blank one would leave a heading with nothing to read.
void appendShownName(xml::ByteSink& sink, const QString& name, const char* blank)
{
    // Trimming serves the test only: a name of nothing but spaces gets the placeholder, while any
    // other name is written with its outer spaces kept.
    if (name.trimmed().isEmpty())
        appendLiteral(sink, blank);
    else
        appendEscaped(sink, name);
}

/// A cell with a verdict or conformance word, styled by its word's class.
void appendWordCell(xml::ByteSink& sink, const QString& words)
{
    // A copy, because replace changes the string in place and the cell must still show the
    // original words. Spaces become hyphens since a space in a class attribute would split it into
    // two classes: "a b" is shown as "a b" but styled as "a-b".
    QString className = words;
    sink.append("<td class=\"");
    appendEscaped(sink, className.replace(u' ', u'-'));
    sink.append("\">");
    appendEscaped(sink, words);
    sink.append("</td>");
}

// No value stands for a survey that lacks the site, which is told in words rather than by an empty
// cell.
void appendConformanceCell(xml::ByteSink& sink, const std::optional<survey::Conformance>& conformance)
{
    if (conformance)
        appendWordCell(sink, conformanceName(*conformance));
    else
        sink.append("<td>no site</td>");
}

// Leaves the table body open: the caller opens the table first and must write the closing tbody
// and table tags after its rows.
void appendHeaderRow(xml::ByteSink& sink, std::initializer_list<const char*> headers)
{
    sink.append("<thead><tr>");
    for (const char* header : headers) {
        sink.append("<th scope=\"col\">");
        appendLiteral(sink, header);
        sink.append("</th>");
    }
    sink.append("</tr></thead>\n<tbody>\n");
}

// The term is written as it stands, so it must be a fixed label; the value may hold any text,
// since it is escaped.
void appendFact(xml::ByteSink& sink, const char* term, const QString& value)
{
    sink.append("<dt>");
    appendLiteral(sink, term);
    sink.append("</dt><dd>");
    appendEscaped(sink, value);
    sink.append("</dd>");
}

void appendHead(xml::ByteSink& sink)
{
    sink.append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>");
    sink.append(kTitle);
    sink.append("</title>\n<style>");
    html::appendStyleSheet(sink);
    sink.append("</style>\n</head>\n");
}

void appendFacts(xml::ByteSink& sink, const SurveyComparison& comparison)
{
    sink.append("<dl class=\"facts\">");
    appendFact(sink, "Catalogue version", comparison.catalogueVersion);
    appendFact(sink, "Conformance target", targetFact(comparison.target));
    appendFact(sink, "Earlier survey made with catalogue version", comparison.earlierVersion);
    appendFact(sink, "Later survey made with catalogue version", comparison.laterVersion);
    // An empty list is shown as "none", so that the fact never has an empty description.
    const auto ids = [](const QStringList& list) {
        return list.isEmpty() ? QStringLiteral("none") : list.join(u", ");
    };
    appendFact(sink, "Checkpoints of the earlier survey not in the catalogue, not compared",
               ids(comparison.earlierIdsNotInCatalogue));
    appendFact(sink, "Checkpoints of the later survey not in the catalogue, not compared",
               ids(comparison.laterIdsNotInCatalogue));
    sink.append("</dl>\n");
}

// Cells follow kShownOrder while counts is indexed by the change's numeric value. The columns
// therefore match only a header row that names the changes in kShownOrder.
void appendCountCells(xml::ByteSink& sink, const std::array<qsizetype, kChangeCount>& counts)
{
    for (Change change : kShownOrder) {
        sink.append("<td class=\"number\">");
        appendNumber(sink, counts[std::size_t(change)]);
        sink.append("</td>");
    }
}

/// A row of a table of sites, begun with the site's name linking to its section.
void appendSiteRowHeader(xml::ByteSink& sink, const SiteComparison& site, std::size_t index)
{
    sink.append("<tr><th scope=\"row\"><a href=\"#site-");
    // Numbers start at 1, so the site at index 0 links to "#site-1". appendSite must derive its id
    // in the same way, or the links lead nowhere. The number also keeps apart sites that share a
    // name.
    appendNumber(sink, qint64(index) + 1);
    sink.append("\">");
    appendShownName(sink, site.name, kNoName);
    sink.append("</a></th>");
}

void appendSummary(xml::ByteSink& sink, const SurveyComparison& comparison)
{
    sink.append(
        "<h2>Summary</h2>\n<table class=\"counts\"><caption>Page answers by change, all sites</caption>\n");
    appendHeaderRow(sink, {"Change", "Answers"});
    // Each change gets a row, also when its count is zero.
    for (Change change : kShownOrder) {
        sink.append("<tr><th scope=\"row\">");
        appendEscaped(sink, changeName(change));
        sink.append("</th><td class=\"number\">");
        appendNumber(sink, comparison.count(change));
        sink.append("</td></tr>\n");
    }
    sink.append("</tbody></table>\n");
    // The counts table is closed by now, so returning here leaves no element open and merely skips
    // the two tables of sites, which would have no rows.
    if (comparison.sites.empty()) {
        sink.append("<p>Neither survey has sites.</p>\n");
        return;
    }
    // Two tables rather than one of twelve columns, which would not fit a page.
    sink.append("<table><caption>Sites</caption>\n");
    appendHeaderRow(sink, {"Site", "Site is", "Conformance before", "Conformance after", "Pages added",
                           "Pages removed"});
    for (std::size_t index = 0; index < comparison.sites.size(); ++index) {
        const SiteComparison& site = comparison.sites[index];
        appendSiteRowHeader(sink, site, index);
        sink.append("<td>");
        appendEscaped(sink, presenceName(site.presence));
        sink.append("</td>");
        appendConformanceCell(sink, site.earlierConformance);
        appendConformanceCell(sink, site.laterConformance);
        sink.append("<td class=\"number\">");
        appendNumber(sink, site.pagesAdded);
        sink.append("</td><td class=\"number\">");
        appendNumber(sink, site.pagesRemoved);
        sink.append("</td></tr>\n");
    }
    sink.append("</tbody></table>\n<table><caption>Page answers by change, per site</caption>\n");
    // These labels are written out by hand and must keep the order of kShownOrder, because
    // appendCountCells fills the cells in that order.
    appendHeaderRow(sink, {"Site", "Regressed", "Fixed", "Still failing", "Newly answered", "No longer answered",
                           "Unchanged"});
    // A second pass over the same sites with the same indices, so both rows of a site link to the
    // same section.
    for (std::size_t index = 0; index < comparison.sites.size(); ++index) {
        appendSiteRowHeader(sink, comparison.sites[index], index);
        appendCountCells(sink, comparison.sites[index].counts);
        sink.append("</tr>\n");
    }
    sink.append("</tbody></table>\n");
}

/// The indices of \a items whose change is not Unchanged, in the shown order
/// of their changes and, within one change, in catalogue order.
template <typename Item>
std::vector<std::size_t> changedInShownOrder(const std::vector<Item>& items)
{
    std::vector<std::size_t> shown;
    for (std::size_t index = 0; index < items.size(); ++index)
        if (items[index].change != Change::Unchanged)
            shown.push_back(index);
    // Sorts indices rather than items, which leaves the comparison untouched; being stable, it
    // keeps equal changes in their given order. For Fixed, Unchanged, Regressed, Fixed, the
    // indices kept are 0, 2, 3 and the result is 2, 0, 3.
    std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
        return rankOf(items[a].change) < rankOf(items[b].change);
    });
    return shown;
}

// Writes the first three cells that site and page tables share and leaves the row open; the caller
// adds its verdict cells and the closing tag.
void appendCriterionStart(xml::ByteSink& sink, const guideline::GuidelineCatalogue& catalogue, int checkpoint,
                          Change change)
{
    sink.append("<tr><th scope=\"row\">");
    appendEscaped(sink, catalogue.CheckpointId(checkpoint));
    sink.append("</th><td>");
    appendEscaped(sink, catalogue.CheckpointPriority(checkpoint));
    sink.append("</td><td>");
    appendEscaped(sink, changeName(change));
    sink.append("</td>");
}

void appendSiteResults(xml::ByteSink& sink, const SiteComparison& site,
                       const guideline::GuidelineCatalogue& catalogue)
{
    const std::vector<std::size_t> shown = changedInShownOrder(site.results);
    // Without this, a site with no changed result would show a table with a header and no rows.
    if (shown.empty()) {
        sink.append("<p>No site result changed.</p>\n");
        return;
    }
    sink.append("<table><caption>Site results that changed</caption>\n");
    appendHeaderRow(sink, {"Criterion", "Level", "Change", "Earlier", "Later"});
    for (std::size_t index : shown) {
        const SiteResultChange& result = site.results[index];
        appendCriterionStart(sink, catalogue, result.checkpoint, result.change);
        appendWordCell(sink, verdictName(result.earlier));
        appendWordCell(sink, verdictName(result.later));
        sink.append("</tr>\n");
    }
    sink.append("</tbody></table>\n");
}

// The cell is written for an empty comment too, since leaving it out would shift the columns after
// it.
void appendCommentCell(xml::ByteSink& sink, const QString& comment)
{
    sink.append("<td class=\"comment\">");
    appendEscaped(sink, comment);
    sink.append("</td>");
}

/// " (page added)" and the like after a heading, for what only one survey has.
void appendPresence(xml::ByteSink& sink, std::string_view what, Presence presence)
{
    // What both surveys have needs no remark, so the heading then stays bare.
    if (presence == Presence::Both)
        return;
    sink.append(" (");
    sink.append(what.data(), qsizetype(what.size()));
    sink.append(' ');
    appendEscaped(sink, presenceName(presence));
    sink.append(")");
}

void appendPage(xml::ByteSink& sink, const PageComparison& page,
                const guideline::GuidelineCatalogue& catalogue)
{
    sink.append("<h3>");
    appendShownName(sink, page.address, kNoAddress);
    appendPresence(sink, "page", page.presence);
    sink.append("</h3>\n");
    const std::vector<std::size_t> shown = changedInShownOrder(page.criteria);
    // changedInShownOrder leaves out just the unchanged ones, so the difference counts them: 10
    // criteria with 3 shown give 7. They are reported as this number alone and not listed.
    const qsizetype unchanged = qsizetype(page.criteria.size() - shown.size());
    sink.append("<p>");
    appendNumber(sink, unchanged);
    // The singular is for exactly one; zero reads "0 answers unchanged."
    appendLiteral(sink, unchanged == 1 ? " answer unchanged.</p>\n" : " answers unchanged.</p>\n");
    // The heading and the count have been written in full, so a page without changes ends here
    // with no table.
    if (shown.empty())
        return;
    sink.append("<table><caption>Answers that changed</caption>\n");
    appendHeaderRow(sink,
                    {"Criterion", "Level", "Change", "Earlier", "Later", "Earlier comment", "Later comment"});
    for (std::size_t index : shown) {
        const CriterionChange& criterion = page.criteria[index];
        appendCriterionStart(sink, catalogue, criterion.checkpoint, criterion.change);
        appendWordCell(sink, verdictName(criterion.earlier));
        appendWordCell(sink, verdictName(criterion.later));
        appendCommentCell(sink, criterion.earlierComment());
        appendCommentCell(sink, criterion.laterComment());
        sink.append("</tr>\n");
    }
    sink.append("</tbody></table>\n");
}

void appendSite(xml::ByteSink& sink, const SiteComparison& site, std::size_t index,
                const guideline::GuidelineCatalogue& catalogue)
{
    sink.append("<section class=\"site\" id=\"site-");
    // The same index plus one as in appendSiteRowHeader, which makes this section the target of
    // the summary's links.
    appendNumber(sink, qint64(index) + 1);
    sink.append("\">\n<h2>");
    appendShownName(sink, site.name, kNoName);
    appendPresence(sink, "site", site.presence);
    sink.append("</h2>\n");
    appendSiteResults(sink, site, catalogue);
    for (const PageComparison& page : site.pages)
        appendPage(sink, page, catalogue);
    sink.append("</section>\n");
}

}  // namespace

void writeCompareHtml(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                      xml::ByteSink& sink)
{
    appendHead(sink);
    sink.append("<body>\n<main>\n<h1>");
    sink.append(kTitle);
    sink.append("</h1>\n");
    appendFacts(sink, comparison);
    appendSummary(sink, comparison);
    // The index runs over comparison.sites in the order the summary used, so section numbers and
    // link numbers agree.
    for (std::size_t index = 0; index < comparison.sites.size(); ++index)
        appendSite(sink, comparison.sites[index], index, catalogue);
    sink.append("</main>\n</body>\n</html>\n");
}

}  // namespace quorvel::report
