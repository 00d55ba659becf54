/*
 * Writes a survey comparison as CSV, one record per page and criterion, under a single header
 * record. Fields that recur are encoded beforehand with their trailing commas, then each record is
 * put together by appending those pieces in column order. Site and page fields are encoded once
 * per site and per page, and the comments are encoded as each record is written.
 */
#include "report/CompareWriters.h"

#include "CsvField.h"

#include "report/ReportWords.h"

#include <array>
#include <vector>

namespace quorvel::report {

namespace {

// The nine columns must stay in the order in which appendPageRecords appends its pieces.
constexpr char kHeader[] = "site,page,criterion,level,earlier,later,change,earlier_comment,later_comment";

void append(xml::ByteSink& sink, const QByteArray& bytes) { sink.append(bytes.constData(), bytes.size()); }

/// The fields that repeat on many records, encoded once per comparison:
/// encoding each field of millions of records anew would cost most of the time.
struct RecordParts {
    RecordParts(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue)
    {
        // Slots follow the position in comparison.counted, not the checkpoint number: if counted
        // holds 4 and 9, checkpoint 9 is in slot 1.
        for (int checkpoint : comparison.counted)
            checkpointPart.push_back(csv::fieldBytes(catalogue.CheckpointId(checkpoint)) + ','
                                     + csv::fieldBytes(catalogue.CheckpointPriority(checkpoint)) + ',');
        // Indexed by the verdict's numeric value, unlike the checkpoint parts.
        for (survey::Verdict verdict : survey::kAllVerdicts)
            verdictPart[std::size_t(verdict)] = csv::fieldBytes(verdictName(verdict)) + ',';
        for (std::size_t change = 0; change < kChangeCount; ++change)
            changePart[change] = csv::fieldBytes(changeName(Change(change))) + ',';
    }

    std::vector<QByteArray> checkpointPart;           // per counted checkpoint: "criterion,level,"
    survey::VerdictTable<QByteArray> verdictPart;     // "verdict,"
    std::array<QByteArray, kChangeCount> changePart;  // "change,"
};

/// A comment field; most are empty and cost nothing.
void appendComment(xml::ByteSink& sink, const QString& comment)
{
    if (!comment.isEmpty())
        append(sink, csv::fieldBytes(comment));
}

// Relies on page.criteria having the order of comparison.counted and being no longer, since one
// index serves both the criteria and checkpointPart.
void appendPageRecords(xml::ByteSink& sink, const QByteArray& siteField, const PageComparison& page,
                       const RecordParts& parts)
{
    const QByteArray pageField = csv::fieldBytes(page.address) + ',';
    const bool earlier = page.presence != Presence::Added;
    const bool later = page.presence != Presence::Removed;
    for (std::size_t index = 0; index < page.criteria.size(); ++index) {
        const CriterionChange& criterion = page.criteria[index];
        append(sink, siteField);
        append(sink, pageField);
        append(sink, parts.checkpointPart[index]);
        // A side without the page leaves its verdict empty.
        if (earlier)
            append(sink, survey::entryFor(parts.verdictPart, criterion.earlier));
        else
            sink.append(',');
        if (later)
            append(sink, survey::entryFor(parts.verdictPart, criterion.later));
        else
            sink.append(',');
        // This piece brings its own comma, so the earlier comment follows directly; only the comma
        // between the two comments is written by hand, and the last field has none.
        append(sink, parts.changePart[std::size_t(criterion.change)]);
        appendComment(sink, criterion.earlierComment());
        sink.append(',');
        appendComment(sink, criterion.laterComment());
        sink.append(csv::kRecordEnd);
    }
}

}  // namespace

void writeCompareCsv(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                     xml::ByteSink& sink)
{
    // The byte order mark has to be the very first output, ahead of the header.
    sink.append(csv::kByteOrderMark);
    sink.append(kHeader);
    sink.append(csv::kRecordEnd);
    const RecordParts parts(comparison, catalogue);
    for (const SiteComparison& site : comparison.sites) {
        const QByteArray siteField = csv::fieldBytes(site.name) + ',';
        // A site without pages adds no record, so it does not appear in the file.
        for (const PageComparison& page : site.pages)
            appendPageRecords(sink, siteField, page, parts);
    }
}

}  // namespace quorvel::report
