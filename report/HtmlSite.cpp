/*
 * Turns the checks of one site's pages into its HTML section: a summary with conformance, counts
 * and a criteria table, then a part per page. The constructor prepares the criteria and level rows
 * that hold for every site; write() then calls readPages(), which fills a grid of checks and
 * verdicts, and the remaining writers read that grid. They depend on readPages() having run for
 * the same site, as the grid is replaced each time. Cells prepared in advance are stored escaped
 * and appended as bytes, while comments and other survey text are escaped on output.
 */
#include "HtmlSite.h"

#include "HtmlText.h"

#include "report/ReportWords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace quorvel::report::html {

namespace {

using survey::Verdict;

// These become column headings in table order, while writeCounts fills the cells in the order of
// survey::kAllVerdicts. The two orders have to agree, or numbers end up under the wrong heading.
constexpr survey::VerdictTable<const char*> kVerdictHeadings =
    survey::verdictTable<const char*>("Passed", "Failed", "Not applicable", "Not checked");
// Indexed by Level, so the names follow the order of that enum. The size of this array also sets
// the number of rows in writeCounts.
constexpr std::array kLevelNames{"A", "AA", "AAA", "Other"};
constexpr char kNoAddress[] = "Page without address";
constexpr char kNoScreenshot[] = "no screenshot";
constexpr char kNoComment[] = "no comment";
constexpr char kNoFailure[] = "none";

Level levelOf(QStringView priority)
{
    // The same reading as countsForTarget's, so that the rows add up to the counted checkpoints.
    const std::optional<survey::ConformanceLevel> level = survey::priorityLevel(priority);
    // The cast takes the number over unchanged, so it holds only while the first three values of
    // Level match survey::ConformanceLevel. A priority that names no level falls to Other instead
    // of being dropped.
    return level ? Level(int(*level)) : Level::Other;
}

/// The words of a verdict or conformance also name its style class, blanks
/// made hyphens: "not checked" is class "not-checked".
void appendClassOf(xml::ByteSink& sink, const QString& words)
{
    // Works on a copy because replace() changes the string in place, and the caller still shows
    // the words with their blanks.
    QString name = words;
    appendEscaped(sink, name.replace(u' ', u'-'));
}

// For "td" and "not checked" this writes a td of class "not-checked" holding "not checked". The
// style sheet selects its colours by these classes, so a change of wording in the verdict or
// conformance names needs a matching change of selectors there. The element name is not escaped.
void appendWords(xml::ByteSink& sink, const char* element, const QString& words)
{
    sink.append('<');
    sink.append(element, qsizetype(std::strlen(element)));
    sink.append(" class=\"");
    appendClassOf(sink, words);
    sink.append("\">");
    appendEscaped(sink, words);
    sink.append("</");
    sink.append(element, qsizetype(std::strlen(element)));
    sink.append('>');
}

void appendBytes(xml::ByteSink& sink, const QByteArray& bytes)
{
    sink.append(bytes.constData(), bytes.size());
}

/// The title as the catalogue gives it; without one, the name of its explanation.
QString titleOf(const guideline::GuidelineCatalogue& catalogue, int index)
{
    const QString title = checkpointTitle(catalogue.CheckpointText(index));
    return title.isEmpty() ? catalogue.CheckpointName(index) : title;
}

QByteArray linkedTitle(const guideline::GuidelineCatalogue& catalogue, int index)
{
    const QString name = catalogue.CheckpointName(index);
    const QString link = guideline::linkToOpen(catalogue.linkPrefix(), name);
    // A criterion without a name gets no link at all, and neither does one whose address webLink
    // turns down; both show the bare title. The address stays in a local variable because href is
    // only a view and may point into it.
    const std::optional<QStringView> href = name.isEmpty() ? std::nullopt : webLink(link);
    const QByteArray title = escaped(titleOf(catalogue, index));
    return href ? "<a href=\"" + escaped(*href) + "\">" + title + "</a>" : title;
}

/// The criterion's id, escaped; under EN 301 549 followed by the clause that
/// takes it up, so that a reader of either document finds it.
QByteArray criterionId(const QString& id, const survey::ConformanceTarget& target)
{
    // The parts are escaped before they are joined, so the result can be appended as bytes and
    // must not be escaped again.
    if (!target.en301549)
        return escaped(id);
    return escaped(id) + " (" + escaped(survey::en301549Clause(id)) + ')';
}

// Leaves the table body open: whoever calls this writes the rows and then closes both tbody and
// table. The headers are not escaped, so they have to be fixed text without markup characters.
void appendHeaderRow(xml::ByteSink& sink, std::span<const char* const> headers)
{
    sink.append("<thead><tr>");
    for (const char* header : headers) {
        sink.append("<th scope=\"col\">");
        sink.append(header, qsizetype(std::strlen(header)));
        sink.append("</th>");
    }
    sink.append("</tr></thead>\n<tbody>\n");
}

void appendHeaderRow(xml::ByteSink& sink, std::initializer_list<const char*> headers)
{
    // The span only borrows the braced list, which lives until the caller's statement ends, so it
    // must not be kept beyond this call.
    appendHeaderRow(sink, std::span(headers.begin(), headers.size()));
}

/// The start of a row about one criterion: its id as the row's header, \a title
/// (one of its escaped titles) and its level.
void appendCriterionCells(xml::ByteSink& sink, const Criterion& shown, const QByteArray& title)
{
    // The row stays open after the level cell. Each table adds its own further cells and the
    // closing tag, and its header row has to begin with the same three columns.
    sink.append("<tr><th scope=\"row\">");
    appendBytes(sink, shown.id);
    sink.append("</th><td>");
    appendBytes(sink, title);
    sink.append("</td><td>");
    appendBytes(sink, shown.priority);
    sink.append("</td>");
}

/// "Level", then a column per verdict.
void appendVerdictHeaderRow(xml::ByteSink& sink)
{
    // The array has one place more than there are verdicts; the copy starts at the second place so
    // that "Level" keeps the first.
    std::array<const char*, 1 + survey::kVerdictCount> headers{"Level"};
    std::copy(kVerdictHeadings.begin(), kVerdictHeadings.end(), headers.begin() + 1);
    appendHeaderRow(sink, headers);
}

void appendFacts(xml::ByteSink& sink, const QString& screenshot, const QString& comment)
{
    sink.append("<dl class=\"facts\"><dt>Screenshot</dt><dd>");
    if (screenshot.isEmpty())
        sink.append(kNoScreenshot);
    else
        appendEscaped(sink, screenshot);
    sink.append("</dd><dt>Comment</dt><dd class=\"comment\">");
    if (comment.isEmpty())
        sink.append(kNoComment);
    else
        appendEscaped(sink, comment);
    sink.append("</dd></dl>\n");
}

}  // namespace

SiteSection::SiteSection(const guideline::GuidelineCatalogue& catalogue,
                         const survey::ConformanceTarget& target)
    : m_pageChecks(catalogue), m_target(target)
{
    bool anyOther = false;
    // The position in m_criteria, not the catalogue index, is the criterion number that cell() and
    // the writers use. The catalogue index is kept in the entry because readPages() needs it to
    // look up checks.
    for (int index : survey::countedCheckpoints(catalogue, target)) {
        const QString priority = catalogue.CheckpointPriority(index);
        const Level level = levelOf(priority);
        anyOther = anyOther || level == Level::Other;
        m_criteria.push_back(Criterion{index, level, criterionId(catalogue.CheckpointId(index), target),
                                       linkedTitle(catalogue, index), escaped(titleOf(catalogue, index)),
                                       escaped(priority)});
    }
    // Levels up to the target get a row even when no criterion falls under them: a target of AA
    // gives A and AA. The comparison relies on Level and the target's level counting alike. Other
    // is added only when a counted checkpoint needs it, which spares most readers a row of zeros.
    for (Level level : {Level::A, Level::AA, Level::AAA})
        if (int(level) <= int(target.level))
            m_levels.push_back(level);
    if (anyOther)
        m_levels.push_back(Level::Other);
}

const char* SiteSection::criterionHeader() const
{
    return m_target.en301549 ? "Criterion (EN 301 549 clause)" : "Criterion";
}

void SiteSection::readPages(std::span<const survey::PageView> pages)
{
    // Has to be set before anything calls cell(), which multiplies by it. With 3 pages, criterion
    // 2 on page 1 sits at 2 * 3 + 1 = 7, both counted from 0.
    m_pageCount = pages.size();
    m_checks.assign(m_criteria.size() * m_pageCount, survey::CheckView());
    m_verdicts.assign(m_checks.size(), Verdict::NotChecked);
    m_addresses.clear();
    for (std::size_t page = 0; page < m_pageCount; ++page) {
        // The reader is moved to one page at a time, so the checks of all criteria are taken from
        // it before the next page is read.
        m_pageChecks.read(pages[page].element());
        for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
            const survey::CheckView check(m_pageChecks.check(m_criteria[criterion].index));
            m_checks[cell(criterion, page)] = check;
            // The verdicts are kept in an array of their own, beside the checks, because
            // survey::siteResult takes a contiguous run of them.
            m_verdicts[cell(criterion, page)] = check.verdict();
        }
        // A blank address would leave a heading with nothing to read.
        const QString address = pages[page].address();
        m_addresses.push_back(address.trimmed().isEmpty() ? QByteArray(kNoAddress) : escaped(address));
    }
    // The grid holds the pages of a criterion side by side, so one subspan is that criterion's
    // whole row. For a site without pages the row is empty, and siteResult decides what that
    // means.
    m_results.clear();
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion)
        m_results.push_back(
            survey::siteResult(std::span(m_verdicts).subspan(cell(criterion, 0), m_pageCount)));
}

void SiteSection::write(xml::ByteSink& sink, const QByteArray& name, std::span<const survey::PageView> pages,
                        int number, const std::function<void()>& pageWritten)
{
    // Must come first: the summary already needs the results over all pages, although the pages
    // themselves are written after it.
    readPages(pages);
    sink.append("<section class=\"site\" id=\"site-");
    appendNumber(sink, number);
    sink.append("\">\n<h2>");
    appendBytes(sink, name);
    sink.append("</h2>\n");
    writeSummary(sink, name);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        writePage(sink, pages[page], page, number);
        // Called without a test for an empty function, so the caller has to pass a callable one
        // even when nobody listens for progress.
        pageWritten();
    }
    sink.append("</section>\n");
}

void SiteSection::writeSummary(xml::ByteSink& sink, const QByteArray& name) const
{
    sink.append("<dl class=\"facts\"><dt>Conformance to ");
    appendEscaped(sink, targetTitle(m_target));
    sink.append("</dt><dd>");
    // The conformance comes from the results per criterion over the whole site, the same ones the
    // counts and the criteria table show, so the three cannot disagree.
    appendWords(sink, "strong", conformanceName(survey::conformanceOf(m_results)));
    sink.append("</dd><dt>Pages</dt><dd>");
    appendNumber(sink, qint64(m_pageCount));
    sink.append("</dd></dl>\n");
    writeCounts(sink, name);
    writeCriteria(sink, name);
}

void SiteSection::writeCounts(xml::ByteSink& sink, const QByteArray& name) const
{
    // Rows are levels and columns are verdicts, all starting at zero. A failed AA criterion adds
    // one to row 1 in the column of Verdict::Failed, so every criterion is counted exactly once.
    std::array<survey::VerdictTable<int>, kLevelNames.size()> counts{};
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion)
        ++counts[std::size_t(m_criteria[criterion].level)][std::size_t(m_results[criterion])];
    sink.append("<table class=\"counts\"><caption>Results per level for ");
    appendBytes(sink, name);
    sink.append("</caption>\n");
    appendVerdictHeaderRow(sink);
    for (Level level : m_levels) {
        sink.append("<tr><th scope=\"row\">");
        sink.append(kLevelNames[std::size_t(level)], qsizetype(std::strlen(kLevelNames[std::size_t(level)])));
        sink.append("</th>");
        for (Verdict verdict : survey::kAllVerdicts) {
            sink.append("<td class=\"number\">");
            appendNumber(sink, counts[std::size_t(level)][std::size_t(verdict)]);
            sink.append("</td>");
        }
        sink.append("</tr>\n");
    }
    sink.append("</tbody></table>\n");
}

void SiteSection::writeCriteria(xml::ByteSink& sink, const QByteArray& name) const
{
    sink.append("<table class=\"criteria\"><caption>Criteria for ");
    appendBytes(sink, name);
    sink.append("</caption>\n");
    appendHeaderRow(sink, {criterionHeader(), "Title", "Level", "Result", "Failed on pages"});
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
        const Criterion& shown = m_criteria[criterion];
        // The title is linked in this table alone; the tables of the pages use the plain one,
        // which keeps the many repeated rows short.
        appendCriterionCells(sink, shown, shown.linkedTitle);
        appendWords(sink, "td", verdictName(m_results[criterion]));
        sink.append("<td>");
        writeFailedPages(sink, criterion);
        sink.append("</td></tr>\n");
    }
    sink.append("</tbody></table>\n");
}

void SiteSection::writeFailedPages(xml::ByteSink& sink, std::size_t criterion) const
{
    // The site's result decides whether a list is opened, not the verdicts of the pages. The list
    // therefore has items as long as siteResult gives Failed only when some page failed.
    if (m_results[criterion] != Verdict::Failed) {
        sink.append(kNoFailure);
        return;
    }
    sink.append("<ul class=\"failures\">");
    for (std::size_t page = 0; page < m_pageCount; ++page) {
        if (m_verdicts[cell(criterion, page)] != Verdict::Failed)
            continue;
        sink.append("<li>");
        appendBytes(sink, m_addresses[page]);
        // A failure without a comment is listed by its address alone, with no dash left hanging
        // after it.
        const QString comment = m_checks[cell(criterion, page)].comment();
        if (!comment.isEmpty()) {
            // Not a colon: addresses have those.
            sink.append(" \xE2\x80\x94 <span class=\"comment\">");
            appendEscaped(sink, comment);
            sink.append("</span>");
        }
        sink.append("</li>");
    }
    sink.append("</ul>");
}

void SiteSection::writePage(xml::ByteSink& sink, const survey::PageView& page, std::size_t pageIndex,
                            int siteNumber) const
{
    // The anchor joins two numbers counted from 1: the third page of the second site is
    // "site-2-page-3". The site's number keeps it unique across the report, as page numbers start
    // again with every site.
    sink.append("<section class=\"page\" id=\"site-");
    appendNumber(sink, siteNumber);
    sink.append("-page-");
    appendNumber(sink, qint64(pageIndex) + 1);
    sink.append("\">\n<h3>");
    appendBytes(sink, m_addresses[pageIndex]);
    sink.append("</h3>\n");
    appendFacts(sink, page.screenshot(), page.comment());
    writePageFailures(sink, pageIndex);
    writeOtherComments(sink, pageIndex);
    sink.append("</section>\n");
}

void SiteSection::writePageFailures(xml::ByteSink& sink, std::size_t pageIndex) const
{
    // The table is opened at the first failure found, so a page without any gets a sentence
    // instead of an empty table. The same flag decides at the end whether there is a table to
    // close.
    bool any = false;
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
        if (m_verdicts[cell(criterion, pageIndex)] != Verdict::Failed)
            continue;
        if (!any) {
            sink.append("<table class=\"failures\"><caption>Failures on ");
            appendBytes(sink, m_addresses[pageIndex]);
            sink.append("</caption>\n");
            appendHeaderRow(sink, {criterionHeader(), "Title", "Level", "Comment"});
            any = true;
        }
        appendCriterionCells(sink, m_criteria[criterion], m_criteria[criterion].title);
        // Written even when the comment is empty, since the row needs a cell under each of its
        // four headers.
        sink.append("<td class=\"comment\">");
        appendEscaped(sink, m_checks[cell(criterion, pageIndex)].comment());
        sink.append("</td></tr>\n");
    }
    if (any)
        sink.append("</tbody></table>\n");
    else
        sink.append("<p>No failures on this page.</p>\n");
}

/// The comments on checkpoints that did not fail (why a criterion does not
/// apply, a note on a pass, a question left open), after the failures, so
/// that the site owner reads every remark the evaluator made.
void SiteSection::writeOtherComments(xml::ByteSink& sink, std::size_t pageIndex) const
{
    bool any = false;
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
        const Verdict verdict = m_verdicts[cell(criterion, pageIndex)];
        const QString comment = m_checks[cell(criterion, pageIndex)].comment();
        // Failures are left out because writePageFailures has already shown them with their
        // comments. A check without a comment has nothing to add here, whatever its verdict.
        if (verdict == Verdict::Failed || comment.isEmpty())
            continue;
        if (!any) {
            sink.append("<table class=\"remarks\"><caption>Other comments on ");
            appendBytes(sink, m_addresses[pageIndex]);
            sink.append("</caption>\n");
            appendHeaderRow(sink, {criterionHeader(), "Title", "Level", "Result", "Comment"});
            any = true;
        }
        appendCriterionCells(sink, m_criteria[criterion], m_criteria[criterion].title);
        // The rows can have different verdicts, so this table has a result column that the table
        // of failures does without.
        appendWords(sink, "td", verdictName(verdict));
        sink.append("<td class=\"comment\">");
        appendEscaped(sink, comment);
        sink.append("</td></tr>\n");
    }
    // Unlike the failures, missing remarks are passed over in silence: the page then ends without
    // a table or a sentence.
    if (any)
        sink.append("</tbody></table>\n");
}

}  // namespace quorvel::report::html
