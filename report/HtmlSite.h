#pragma once

#include "survey/Conformance.h"
#include "survey/PageChecks.h"
#include "survey/SurveyModel.h"
#include "guideline/GuidelineCatalogue.h"
#include "xml/ByteSink.h"
#include "xml/Node.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace quorvel::report::html {

/// The rows of a site's results per level: a checkpoint whose priority is
/// none of A, AA and AAA counts under Other.
/// The first three stand in the order of survey::ConformanceLevel.
enum class Level { A, AA, AAA, Other };

/// A counted checkpoint with its cells, escaped once for every site.
struct Criterion {
    int index = 0;  ///< in the catalogue
    Level level = Level::Other;
    QByteArray id;           ///< with its clause beside it under EN 301 549
    QByteArray linkedTitle;  ///< the title, linked to the explanation when that is a web address
    QByteArray title;        ///< the title alone, for the many rows of the pages' failures
    QByteArray priority;
};

/// Writes the section of one site after another, reading each page once.
class SiteSection {
public:
    SiteSection(const guideline::GuidelineCatalogue& catalogue, const survey::ConformanceTarget& target);

    /// Writes the section of \a site, named \a name (already escaped and never
    /// empty), whose pages are \a pages; \a number is the site's place in the
    /// report, from 1, for the section's anchor. \a pageWritten is told after
    /// each page's part.
    void write(xml::ByteSink& sink, const QByteArray& name, std::span<const survey::PageView> pages, int number,
               const std::function<void()>& pageWritten);

private:
    void readPages(std::span<const survey::PageView> pages);
    const char* criterionHeader() const;
    void writeSummary(xml::ByteSink& sink, const QByteArray& name) const;
    void writeCounts(xml::ByteSink& sink, const QByteArray& name) const;
    void writeCriteria(xml::ByteSink& sink, const QByteArray& name) const;
    void writeFailedPages(xml::ByteSink& sink, std::size_t criterion) const;
    void writePage(xml::ByteSink& sink, const survey::PageView& page, std::size_t pageIndex, int siteNumber) const;
    void writePageFailures(xml::ByteSink& sink, std::size_t pageIndex) const;
    void writeOtherComments(xml::ByteSink& sink, std::size_t pageIndex) const;
    std::size_t cell(std::size_t criterion, std::size_t page) const { return criterion * m_pageCount + page; }

    survey::PageChecks m_pageChecks;
    survey::ConformanceTarget m_target;
    std::vector<Criterion> m_criteria;
    std::vector<Level> m_levels;  ///< the rows of the results per level

    // Of the site being written: per criterion and page, criterion-major.
    std::size_t m_pageCount = 0;
    std::vector<survey::CheckView> m_checks;
    std::vector<survey::Verdict> m_verdicts;
    std::vector<survey::Verdict> m_results;  ///< per criterion
    std::vector<QByteArray> m_addresses;  ///< per page, escaped
};

}  // namespace quorvel::report::html
