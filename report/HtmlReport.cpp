/*
 * Builds the report in one forward pass over a byte sink: the head with its inline style, the
 * facts about the survey, the contents list, then a section for every site. Sites and pages are
 * gathered first, because the totals appear in the facts and in the first progress call, before
 * any section exists. Site names are escaped at that point and later appended as raw bytes. The
 * contents links reach their sections because both number the same vector from 1.
 */
#include "report/HtmlReport.h"

#include "HtmlSite.h"
#include "HtmlStyle.h"
#include "HtmlText.h"

#include "report/ReportWords.h"

#include <cstring>
#include <vector>

namespace quorvel::report {

namespace {

constexpr char kTitle[] = "Accessibility evaluation report";
constexpr char kNoName[] = "Site without name";
constexpr char kNoDate[] = "not given";
constexpr char kNoSites[] = "<p>The survey has no sites.</p>\n";
constexpr qsizetype kLeastSize = 64 * 1024;

struct Site {
    QByteArray name;  ///< escaped, never blank
    std::vector<survey::PageView> pages;
};

/// The sites in file order, as the CSV report takes them. A blank name would
/// leave a link and headings with nothing to read.
std::vector<Site> sitesOf(const xml::Document& survey, const ReportOptions& options)
{
    std::vector<Site> sites;
    for (const survey::SiteView& site : reportedSites(survey, options)) {
        // Trimming serves the blank test alone: a name with outer blanks keeps them, while a name
        // of blanks only becomes kNoName. That constant skips the escaping, so it has to stay free
        // of markup characters.
        const QString name = site.name();
        sites.push_back(
            Site{name.trimmed().isEmpty() ? QByteArray(kNoName) : html::escaped(name), site.pages()});
    }
    return sites;
}

qsizetype pageCount(const std::vector<Site>& sites)
{
    qsizetype count = 0;
    for (const Site& site : sites)
        count += qsizetype(site.pages.size());
    return count;
}

// An empty date leaves the title without its comma. The body is opened by the caller, after the
// closing head tag written here.
void appendHead(xml::ByteSink& sink, const QString& date)
{
    sink.append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>");
    sink.append(kTitle);
    if (!date.isEmpty()) {
        sink.append(", ");
        html::appendEscaped(sink, date);
    }
    sink.append("</title>\n<style>");
    html::appendStyleSheet(sink);
    sink.append("</style>\n</head>\n");
}

// The term goes out unescaped and so must be plain literal text, whereas the value may hold any
// characters.
void appendFact(xml::ByteSink& sink, const char* term, QStringView value)
{
    sink.append("<dt>");
    sink.append(term, qsizetype(std::strlen(term)));
    sink.append("</dt><dd>");
    html::appendEscaped(sink, value);
    sink.append("</dd>");
}

void appendSurveyFacts(xml::ByteSink& sink, const guideline::GuidelineCatalogue& catalogue,
                       const ReportOptions& options, const QString& date, const std::vector<Site>& sites)
{
    sink.append("<dl class=\"facts\">");
    appendFact(sink, "Catalogue version", catalogue.version());
    appendFact(sink, "Conformance target", targetFact(options.target));
    // The date is written by hand because appendFact would escape the time element. The same text
    // serves as attribute and content, which works as the caller passes it in ISO form.
    sink.append("<dt>Date</dt><dd>");
    if (date.isEmpty()) {
        sink.append(kNoDate);
    } else {
        sink.append("<time datetime=\"");
        html::appendEscaped(sink, date);
        sink.append("\">");
        html::appendEscaped(sink, date);
        sink.append("</time>");
    }
    sink.append("</dd>");
    appendFact(sink, "Sites", QString::number(sites.size()));
    appendFact(sink, "Pages", QString::number(pageCount(sites)));
    sink.append("</dl>\n");
}

/// Links to the sections of the sites, so that a long report can be skimmed.
void appendContents(xml::ByteSink& sink, const std::vector<Site>& sites)
{
    // Without sites a paragraph replaces the navigation, as a list without items would give the
    // reader nothing to follow.
    if (sites.empty()) {
        sink.append(kNoSites);
        return;
    }
    sink.append("<nav aria-label=\"Sites\"><ul>\n");
    for (std::size_t index = 0; index < sites.size(); ++index) {
        sink.append("<li><a href=\"#site-");
        // Index 0 links to "#site-1". The number has to match the one writeHtmlReport gives to
        // SiteSection::write, or the link leads nowhere.
        html::appendNumber(sink, qint64(index) + 1);
        sink.append("\">");
        sink.append(sites[index].name.constData(), sites[index].name.size());
        sink.append("</a></li>\n");
    }
    sink.append("</ul></nav>\n");
}

}  // namespace

void writeHtmlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     const ReportOptions& options, xml::ByteSink& sink)
{
    const std::vector<Site> sites = sitesOf(survey, options);
    const qsizetype total = pageCount(sites);
    // An invalid date becomes an empty string here, which both the head and the facts take to mean
    // that no date was given.
    const QString date = options.date.isValid() ? options.date.toString(Qt::ISODate) : QString();
    appendHead(sink, date);
    sink.append("<body>\n<main>\n<h1>");
    sink.append(kTitle);
    sink.append("</h1>\n");
    appendSurveyFacts(sink, catalogue, options, date, sites);
    appendContents(sink, sites);
    if (options.progress)
        options.progress(0, total);
    // Made once, outside the loop, since its constructor works out and escapes the criteria, which
    // depend on the catalogue and the target but not on the site.
    html::SiteSection section(catalogue, options.target);
    qsizetype done = 0;
    // The count runs on across sites: with sites of two and three pages the listener hears 0 of 5
    // from the call above, then 1 of 5 up to 5 of 5. A survey without pages gives the 0 of 0 call
    // alone.
    const auto pageWritten = [&] {
        if (options.progress)
            options.progress(++done, total);
    };
    for (std::size_t index = 0; index < sites.size(); ++index)
        section.write(sink, sites[index].name, sites[index].pages, int(index) + 1, pageWritten);
    sink.append("</main>\n</body>\n</html>\n");
}

QByteArray htmlReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                      const ReportOptions& options)
{
    xml::ByteSink sink(kLeastSize);
    writeHtmlReport(survey, catalogue, options, sink);
    return sink.finish();
}

}  // namespace quorvel::report
