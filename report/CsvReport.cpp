#include "report/CsvReport.h"

#include "CsvField.h"

#include "report/ReportWords.h"
#include "survey/PageChecks.h"

#include <algorithm>

namespace quorvel::report {

using csv::fieldBytes;

namespace {

constexpr char kHeader[] = "site,page,criterion,level,verdict,comment,page_comment,screenshot";
constexpr char kEn301549Header[] = "site,page,criterion,clause,level,verdict,comment,page_comment,screenshot";
constexpr qsizetype kExpectedSize = 64 * 1024;

void append(xml::ByteSink& sink, const QByteArray& bytes) { sink.append(bytes.constData(), bytes.size()); }

/// The parts of a record that do not depend on the page, encoded once per
/// report: a huge survey has millions of records, and encoding each field of
/// each one anew cost most of the report's time.
struct RecordParts {
    RecordParts(const guideline::GuidelineCatalogue& catalogue, const std::vector<int>& counted,
                const survey::ConformanceTarget& target)
    {
        for (int checkpoint : counted) {
            const QString id = catalogue.CheckpointId(checkpoint);
            QByteArray part = fieldBytes(id) + ',';
            if (target.en301549)
                part += fieldBytes(survey::en301549Clause(id)) + ',';
            checkpointPart.push_back(part + fieldBytes(catalogue.CheckpointPriority(checkpoint)) + ',');
        }
        for (survey::Verdict verdict : survey::kAllVerdicts)
            verdictPart[std::size_t(verdict)] = fieldBytes(verdictName(verdict)) + ',';
    }

    std::vector<QByteArray> checkpointPart;  // per counted checkpoint: "criterion,level," or with the clause
    survey::VerdictTable<QByteArray> verdictPart;  // "verdict,"
};

/// The page's own fields are read once, its checks in one PageChecks read:
/// the same texts the detail panel shows for every checkpoint. The site's
/// field goes into each record as a piece of its own, never copied per page:
/// a long name repeated on every record would cost its length for each.
void appendPageRecords(xml::ByteSink& sink, const QByteArray& siteField, const survey::PageView& page,
                       const std::vector<int>& counted, const RecordParts& parts, survey::PageChecks& checks)
{
    const QByteArray pageField = ',' + fieldBytes(page.address()) + ',';
    const QByteArray pageSuffix =
        ',' + fieldBytes(page.comment()) + ',' + fieldBytes(page.screenshot()) + "\r\n";
    checks.read(page.element());
    for (std::size_t index = 0; index < counted.size(); ++index) {
        const survey::CheckView check(checks.check(counted[index]));
        append(sink, siteField);
        append(sink, pageField);
        append(sink, parts.checkpointPart[index]);
        append(sink, survey::entryFor(parts.verdictPart, check.verdict()));
        const QString comment = check.comment();
        if (!comment.isEmpty())
            append(sink, fieldBytes(comment));
        append(sink, pageSuffix);
    }
}

}  // namespace

void writeCsvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                    const ReportOptions& options, xml::ByteSink& sink)
{
    sink.append(csv::kByteOrderMark);
    if (options.target.en301549)
        sink.append(kEn301549Header);
    else
        sink.append(kHeader);
    sink.append("\r\n");
    struct SitePages {
        QByteArray nameField;
        std::vector<survey::PageView> pages;
    };
    std::vector<SitePages> siteList;
    qsizetype total = 0;
    for (const survey::SiteView& site : reportedSites(survey, options)) {
        siteList.push_back({fieldBytes(site.name()), site.pages()});
        total += qsizetype(siteList.back().pages.size());
    }
    const std::vector<int> counted = survey::countedCheckpoints(catalogue, options.target);
    const RecordParts parts(catalogue, counted, options.target);
    survey::PageChecks checks(catalogue);
    qsizetype done = 0;
    if (options.progress)
        options.progress(0, total);
    for (const SitePages& site : siteList) {
        for (const survey::PageView& page : site.pages) {
            appendPageRecords(sink, site.nameField, page, counted, parts, checks);
            if (options.progress)
                options.progress(++done, total);
        }
    }
}

QByteArray csvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     survey::ConformanceTarget target)
{
    xml::ByteSink sink(kExpectedSize);
    ReportOptions options;
    options.target = target;
    writeCsvReport(survey, catalogue, options, sink);
    return sink.finish();
}

}  // namespace quorvel::report
