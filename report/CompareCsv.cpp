#include "report/CompareWriters.h"

#include "CsvField.h"

#include "report/ReportWords.h"

namespace quorvel::report {

namespace {

constexpr char kHeader[] = "site,page,criterion,level,earlier,later,change,earlier_comment,later_comment";

void append(xml::ByteSink& sink, const QByteArray& bytes) { sink.append(bytes.constData(), bytes.size()); }

/// The verdict word, or nothing where that side has no page.
QByteArray verdictField(bool present, survey::Verdict verdict)
{
    return present ? csv::fieldBytes(verdictName(verdict)) : QByteArray();
}

}  // namespace

void writeCompareCsv(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                     xml::ByteSink& sink)
{
    sink.append(csv::kByteOrderMark);
    sink.append(kHeader);
    sink.append(csv::kRecordEnd);
    // "criterion,level," per counted checkpoint, encoded once.
    std::vector<QByteArray> checkpointParts;
    for (int checkpoint : comparison.counted)
        checkpointParts.push_back(csv::fieldBytes(catalogue.CheckpointId(checkpoint)) + ','
                                  + csv::fieldBytes(catalogue.CheckpointPriority(checkpoint)) + ',');
    for (const SiteComparison& site : comparison.sites) {
        const QByteArray siteField = csv::fieldBytes(site.name) + ',';
        for (const PageComparison& page : site.pages) {
            const QByteArray pageField = csv::fieldBytes(page.address) + ',';
            const bool earlier = page.presence != Presence::Added;
            const bool later = page.presence != Presence::Removed;
            for (std::size_t index = 0; index < page.criteria.size(); ++index) {
                const CriterionChange& criterion = page.criteria[index];
                append(sink, siteField);
                append(sink, pageField);
                append(sink, checkpointParts[index]);
                append(sink, verdictField(earlier, criterion.earlier) + ',' + verdictField(later, criterion.later)
                                 + ',' + csv::fieldBytes(changeName(criterion.change)) + ','
                                 + csv::fieldBytes(criterion.earlierComment()) + ','
                                 + csv::fieldBytes(criterion.laterComment()));
                sink.append(csv::kRecordEnd);
            }
        }
    }
}

}  // namespace quorvel::report
