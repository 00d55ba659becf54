#pragma once

#include "guideline/GuidelineCatalogue.h"
#include "report/SurveyComparison.h"
#include "resources/Strings.h"
#include "xml/ByteSink.h"

#include <QString>
#include <QStringView>

#include <span>

/// The comparison of two surveys written for people, spreadsheets and scripts.
/// Each writer takes the comparison made with \a catalogue; texts from the
/// surveys and the catalogue are only ever written as text.
namespace quorvel::report {

/// One self-contained HTML page with the report's style: the summary first
/// (changes over all sites, then a table per site with conformance before and
/// after), then per site its changed site results and per page its changed
/// answers, regressions before fixes. Every change is said in words; colour
/// only repeats them. Unchanged answers are counted, not listed.
void writeCompareHtml(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                      xml::ByteSink& sink);

/// CSV by the report's rules (byte-order mark, CR LF, formula guard, quotes
/// only where needed): the header
/// `site,page,criterion,level,earlier,later,change,earlier_comment,later_comment`,
/// then one record per page and counted checkpoint, every answer, unchanged
/// ones too. earlier and later are the verdict words; a side without the page
/// leaves its verdict and comment empty.
void writeCompareCsv(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                     xml::ByteSink& sink);

/// Compact JSON: {"target", "catalogueVersion", "earlierVersion",
/// "laterVersion", "idsNotInCatalogue": {"earlier": [ids], "later": [ids]},
/// "counts": {change: n}, "sites": [{"name", "presence", "earlierConformance",
/// "laterConformance" (each left out where the site is absent), "counts",
/// "pagesAdded", "pagesRemoved", "results": [{"criterion", "earlier",
/// "later", "change"}], "pages": [{"url", "presence", "criteria":
/// [{"criterion", "level", "earlier", "later", "change", "earlierComment",
/// "laterComment"}]}]}]}. Changes, presences, verdicts and conformance are
/// the words changeName, presenceName, verdictName and conformanceName give.
void writeCompareJson(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                      xml::ByteSink& sink);

using CompareWriter = void (*)(const SurveyComparison& comparison,
                               const guideline::GuidelineCatalogue& catalogue, xml::ByteSink& sink);

/// A format of the comparison: the word quorvel-tool's --format takes, the
/// window's file filter and the suffix a name typed without one gets.
struct CompareFormat {
    QStringView word;
    Str filter;
    QStringView suffix;
    CompareWriter write;
};

/// html, csv and json; the first is the default.
std::span<const CompareFormat> compareFormats();
/// The format named \a word; nullptr for any other word.
const CompareFormat* compareFormatNamed(QStringView word);

/// Where a comparison goes and in which format.
struct ComparisonFile {
    QString path;
    const CompareFormat* format = nullptr;
};

/// The file and format of a comparison named \a path with \a chosen chosen,
/// by the rule of report::reportFileFor.
ComparisonFile comparisonFileFor(const QString& path, const CompareFormat& chosen);

/// Writes \a comparison in \a format into the file at \a path as it is made:
/// its size is counted first and refused when the file system has no room for
/// it, and the file is replaced only once the comparison is complete. Throws
/// what the file throws; the old file is then left as it was.
void writeComparisonFile(const CompareFormat& format, const SurveyComparison& comparison,
                         const guideline::GuidelineCatalogue& catalogue, const QString& path);

}  // namespace quorvel::report
