/*
 * Writes one site of the survey as an HTML section: its conformance, the results per level, a
 * table of criteria, then a section for each page with its failures. The constructor prepares what
 * does not depend on the site, namely the counted criteria with their escaped texts and the level
 * rows. write calls readPages first, which fills the tables of checks, verdicts, addresses and
 * results that the other writers read. Those tables hold one site at a time, so one object can
 * serve several sites in turn but not two at once.
 */
#include "HtmlSite.h"

#include "HtmlText.h"

#include "editing/CheckpointDetail.h"
#include "survey/TreeOperations.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace quorvel::editing::html {

namespace {

// Sets the column order of the counts table, so the headings in writeCounts must follow it. Its
// size is also the width of the count array, which is indexed by the verdict's value.
constexpr std::array kVerdicts{Verdict::Passed, Verdict::Failed, Verdict::NotApplicable, Verdict::NotChecked};
// Indexed by the value of a Level, so names and enumeration must keep the same order.
constexpr std::array kLevelNames{"A", "AA", "AAA", "Other"};
constexpr char kNoAddress[] = "Page without address";
constexpr char kNoScreenshot[] = "no screenshot";
constexpr char kNoComment[] = "no comment";
constexpr char kNoFailure[] = "none";

Level levelOf(QStringView priority)
{
    // The same reading as countsForTarget's, so that the rows add up to the counted checkpoints.
    const std::optional<ConformanceTarget> level = priorityLevel(priority);
    // The number of a ConformanceTarget is taken over as that of the Level, so both enumerations
    // must number A, AA and AAA alike. A priority that names none of them goes to the Other row.
    return level ? Level(int(*level)) : Level::Other;
}

/// The words of a verdict or conformance also name its style class, blanks
/// made hyphens: "not checked" is class "not-checked".
void appendClassOf(xml::ByteSink& sink, const QString& words)
{
    // A copy, because replace changes the string in place. A blank left in the attribute would
    // split it into two classes.
    QString name = words;
    appendEscaped(sink, name.replace(u' ', u'-'));
}

// The element name goes into both tags unescaped, so it must be a plain tag name; the words are
// escaped in the class and in the text.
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
    const QString link = linkToOpen(catalogue.linkPrefix(), name);
    // A checkpoint without a name gets no link, as the address would not point to its explanation.
    // Where webLink gives nothing, the title stands alone. href is a view, not a string, so link
    // is kept in a variable that lives as long as it does.
    const std::optional<QStringView> href = name.isEmpty() ? std::nullopt : webLink(link);
    const QByteArray title = escaped(titleOf(catalogue, index));
    return href ? "<a href=\"" + escaped(*href) + "\">" + title + "</a>" : title;
}

// Opens the table body too, so the caller writes the rows and then closes both body and table. The
// headings are written unescaped and must be valid HTML text as they stand.
void appendHeaderRow(xml::ByteSink& sink, std::initializer_list<const char*> headers)
{
    sink.append("<thead><tr>");
    for (const char* header : headers) {
        sink.append("<th scope=\"col\">");
        sink.append(header, qsizetype(std::strlen(header)));
        sink.append("</th>");
    }
    sink.append("</tr></thead>\n<tbody>\n");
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

SiteSection::SiteSection(const guideline::GuidelineCatalogue& catalogue, ConformanceTarget target)
    : m_pageChecks(catalogue), m_target(target)
{
    bool anyOther = false;
    for (int index : countedCheckpoints(catalogue, target)) {
        const QString priority = catalogue.CheckpointPriority(index);
        const Level level = levelOf(priority);
        anyOther = anyOther || level == Level::Other;
        // Escaped once here, since the tables repeat these texts for site after site and page
        // after page.
        m_criteria.push_back(Criterion{index, level, escaped(catalogue.CheckpointId(index)),
                                       linkedTitle(catalogue, index), escaped(titleOf(catalogue, index)),
                                       escaped(priority)});
    }
    // Lists the levels up to the target, even those without a criterion: for AA these are the rows
    // A and AA. Other is added at the end only when a counted criterion falls under it.
    for (Level level : {Level::A, Level::AA, Level::AAA})
        if (int(level) <= int(target))
            m_levels.push_back(level);
    if (anyOther)
        m_levels.push_back(Level::Other);
}

void SiteSection::readPages(std::span<const xml::Node* const> pages)
{
    m_pageCount = pages.size();
    // One entry per criterion and page, the pages of a criterion side by side: 3 criteria on 4
    // pages take 12 entries, and the last criterion has entries 8 to 11. m_pageCount must be set
    // before.
    m_checks.assign(m_criteria.size() * m_pageCount, nullptr);
    m_verdicts.assign(m_checks.size(), Verdict::NotChecked);
    m_addresses.clear();
    for (std::size_t page = 0; page < m_pageCount; ++page) {
        // Must come before the check calls below, which answer for the page read last. The nodes
        // stay in m_checks until the writers take comments from them, so the survey must not
        // change during write.
        m_pageChecks.read(*pages[page]);
        for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
            const xml::Node* check = m_pageChecks.check(m_criteria[criterion].index);
            m_checks[cell(criterion, page)] = check;
            m_verdicts[cell(criterion, page)] = verdictOfCheck(check);
        }
        const QString address = survey::readAttribute(*pages[page], u"url");
        // A page without an address still gets an entry, which keeps m_addresses in step with the
        // page index.
        m_addresses.push_back(address.isEmpty() ? QByteArray(kNoAddress) : escaped(address));
    }
    m_results.clear();
    // Hands siteResult the verdicts of one criterion on all pages as a single run; for a site
    // without pages the run is empty.
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion)
        m_results.push_back(siteResult(std::span(m_verdicts).subspan(cell(criterion, 0), m_pageCount)));
}

// The name is written as it stands, so the caller passes it already escaped. The number becomes
// part of the ids of the site and its pages and must therefore differ between the sites of a
// document.
void SiteSection::write(xml::ByteSink& sink, const QByteArray& name, std::span<const xml::Node* const> pages,
                        int number)
{
    readPages(pages);
    sink.append("<section class=\"site\" id=\"site-");
    appendNumber(sink, number);
    sink.append("\">\n<h2>");
    appendBytes(sink, name);
    sink.append("</h2>\n");
    writeSummary(sink, name);
    for (std::size_t page = 0; page < pages.size(); ++page)
        writePage(sink, *pages[page], page, number);
    sink.append("</section>\n");
}

void SiteSection::writeSummary(xml::ByteSink& sink, const QByteArray& name) const
{
    sink.append("<dl class=\"facts\"><dt>Conformance to level ");
    appendEscaped(sink, conformanceTargetName(m_target));
    sink.append("</dt><dd>");
    appendWords(sink, "strong", conformanceName(conformanceOf(m_results)));
    sink.append("</dd><dt>Pages</dt><dd>");
    appendNumber(sink, qint64(m_pageCount));
    sink.append("</dd></dl>\n");
    writeCounts(sink, name);
    writeCriteria(sink, name);
}

void SiteSection::writeCounts(xml::ByteSink& sink, const QByteArray& name) const
{
    // Counts criteria, not pages: an AA criterion whose site result is Failed adds one to that
    // cell, however many pages failed it. The array has a row for each level name, and m_levels
    // decides which are shown.
    std::array<std::array<int, kVerdicts.size()>, kLevelNames.size()> counts{};
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion)
        ++counts[std::size_t(m_criteria[criterion].level)][std::size_t(m_results[criterion])];
    sink.append("<table class=\"counts\"><caption>Results per level for ");
    appendBytes(sink, name);
    sink.append("</caption>\n");
    appendHeaderRow(sink, {"Level", "Passed", "Failed", "Not applicable", "Not checked"});
    for (Level level : m_levels) {
        sink.append("<tr><th scope=\"row\">");
        sink.append(kLevelNames[std::size_t(level)], qsizetype(std::strlen(kLevelNames[std::size_t(level)])));
        sink.append("</th>");
        for (Verdict verdict : kVerdicts) {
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
    appendHeaderRow(sink, {"Criterion", "Title", "Level", "Result", "Failed on pages"});
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
        const Criterion& shown = m_criteria[criterion];
        sink.append("<tr><th scope=\"row\">");
        appendBytes(sink, shown.id);
        sink.append("</th><td>");
        appendBytes(sink, shown.linkedTitle);
        sink.append("</td><td>");
        appendBytes(sink, shown.priority);
        sink.append("</td>");
        appendWords(sink, "td", verdictName(m_results[criterion]));
        sink.append("<td>");
        writeFailedPages(sink, criterion);
        sink.append("</td></tr>\n");
    }
    sink.append("</tbody></table>\n");
}

void SiteSection::writeFailedPages(xml::ByteSink& sink, std::size_t criterion) const
{
    // Goes by the result for the whole site, so the page verdicts are searched only where that
    // result is Failed.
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
        // The check is used without a null test, which relies on verdictOfCheck not giving Failed
        // for a missing check. The same holds in writePageFailures.
        const QString comment = survey::readAttribute(*m_checks[cell(criterion, page)], u"comment");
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

void SiteSection::writePage(xml::ByteSink& sink, const xml::Node& page, std::size_t pageIndex,
                            int siteNumber) const
{
    sink.append("<section class=\"page\" id=\"site-");
    appendNumber(sink, siteNumber);
    sink.append("-page-");
    // Ids count pages from 1 while the index starts at 0: the first page of site 2 becomes
    // site-2-page-1.
    appendNumber(sink, qint64(pageIndex) + 1);
    sink.append("\">\n<h3>");
    appendBytes(sink, m_addresses[pageIndex]);
    sink.append("</h3>\n");
    appendFacts(sink, survey::readChildText(page, u"screenshot"), survey::readChildText(page, u"comment"));
    writePageFailures(sink, pageIndex);
    sink.append("</section>\n");
}

void SiteSection::writePageFailures(xml::ByteSink& sink, std::size_t pageIndex) const
{
    bool any = false;
    for (std::size_t criterion = 0; criterion < m_criteria.size(); ++criterion) {
        if (m_verdicts[cell(criterion, pageIndex)] != Verdict::Failed)
            continue;
        // The table is opened at the first failure found, so a page without one gets a sentence
        // instead of an empty table. The flag also tells the end of the method whether there is a
        // table to close.
        if (!any) {
            sink.append("<table class=\"failures\"><caption>Failures on ");
            appendBytes(sink, m_addresses[pageIndex]);
            sink.append("</caption>\n");
            appendHeaderRow(sink, {"Criterion", "Title", "Level", "Comment"});
            any = true;
        }
        const Criterion& shown = m_criteria[criterion];
        sink.append("<tr><th scope=\"row\">");
        appendBytes(sink, shown.id);
        sink.append("</th><td>");
        // The title without its link, which stands once per site in the criteria table.
        appendBytes(sink, shown.title);
        sink.append("</td><td>");
        appendBytes(sink, shown.priority);
        sink.append("</td><td class=\"comment\">");
        appendEscaped(sink, survey::readAttribute(*m_checks[cell(criterion, pageIndex)], u"comment"));
        sink.append("</td></tr>\n");
    }
    if (any)
        sink.append("</tbody></table>\n");
    else
        sink.append("<p>No failures on this page.</p>\n");
}

}  // namespace quorvel::editing::html
