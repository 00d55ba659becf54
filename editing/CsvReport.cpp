#include "editing/CsvReport.h"

#include "editing/CheckpointDetail.h"
#include "editing/PageChecks.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"

#include <algorithm>

namespace quorvel::editing {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kHeader[] = "site,page,criterion,level,verdict,comment,page_comment,screenshot";
constexpr qsizetype kExpectedSize = 64 * 1024;

bool needsQuotes(QStringView field)
{
    return std::any_of(field.begin(), field.end(),
                       [](QChar c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; });
}

/// Spreadsheets take a cell beginning with one of these for a formula, and a
/// formula from someone else's survey may fetch or run what it names.
bool startsLikeAFormula(QStringView field)
{
    return !field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front());
}

/// \a field as it stands in a record: UTF-8, an apostrophe before a text a
/// spreadsheet would evaluate (so it shows as the text it is), quoted when it
/// needs quotes.
QByteArray fieldBytes(const QString& field)
{
    const QByteArray utf8 = startsLikeAFormula(field) ? '\'' + field.toUtf8() : field.toUtf8();
    if (!needsQuotes(field))
        return utf8;
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.append('"');
    for (char c : utf8) {
        if (c == '"')
            quoted.append('"');
        quoted.append(c);
    }
    quoted.append('"');
    return quoted;
}

void append(xml::ByteSink& sink, const QByteArray& bytes) { sink.append(bytes.constData(), bytes.size()); }

/// The parts of a record that do not depend on the page, encoded once per
/// report: a huge survey has millions of records, and encoding each field of
/// each one anew cost most of the report's time.
struct RecordParts {
    RecordParts(const guideline::GuidelineCatalogue& catalogue, const std::vector<int>& counted)
    {
        for (int checkpoint : counted) {
            checkpointPart.push_back(fieldBytes(catalogue.CheckpointId(checkpoint)) + ','
                                     + fieldBytes(catalogue.CheckpointPriority(checkpoint)) + ',');
        }
        for (Verdict verdict :
             {Verdict::Passed, Verdict::Failed, Verdict::NotApplicable, Verdict::NotChecked})
            verdictPart.push_back(fieldBytes(verdictName(verdict)) + ',');
    }

    std::vector<QByteArray> checkpointPart;  // per counted checkpoint: "criterion,level,"
    std::vector<QByteArray> verdictPart;     // per Verdict: "verdict,"
};

/// The page's own fields are read once, its checks in one PageChecks read:
/// the same texts showCheckpoint gives for every checkpoint.
void appendPageRecords(xml::ByteSink& sink, const QByteArray& siteField, const xml::Node& page,
                       const std::vector<int>& counted, const RecordParts& parts, PageChecks& checks)
{
    const QByteArray pagePrefix = siteField + ',' + fieldBytes(survey::readAttribute(page, u"url")) + ',';
    const QByteArray pageSuffix = ',' + fieldBytes(survey::readChildText(page, u"comment")) + ','
                                  + fieldBytes(survey::readChildText(page, u"screenshot")) + "\r\n";
    checks.read(page);
    for (std::size_t index = 0; index < counted.size(); ++index) {
        const xml::Node* check = checks.check(counted[index]);
        append(sink, pagePrefix);
        append(sink, parts.checkpointPart[index]);
        append(sink, parts.verdictPart[std::size_t(verdictOfCheck(check))]);
        const QString comment = shownCheckpointComment(check);
        if (!comment.isEmpty())
            append(sink, fieldBytes(comment));
        append(sink, pageSuffix);
    }
}

}  // namespace

void writeCsvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                    ConformanceTarget target, xml::ByteSink& sink, const ReportProgress& progress)
{
    sink.append(kByteOrderMark);
    sink.append(kHeader);
    sink.append("\r\n");
    const xml::Node* sites = survey::surveySites(survey);
    if (!sites)
        return;
    struct SitePages {
        QByteArray nameField;
        std::vector<const xml::Node*> pages;
    };
    std::vector<SitePages> siteList;
    qsizetype total = 0;
    for (const xml::Node* site : sites->children()) {
        if (!site->isElement())
            continue;
        siteList.push_back({fieldBytes(survey::readAttribute(*site, u"name")), sitePages(*site)});
        total += qsizetype(siteList.back().pages.size());
    }
    const std::vector<int> counted = countedCheckpoints(catalogue, target);
    const RecordParts parts(catalogue, counted);
    PageChecks checks(catalogue);
    qsizetype done = 0;
    if (progress)
        progress(0, total);
    for (const SitePages& site : siteList) {
        for (const xml::Node* page : site.pages)
            appendPageRecords(sink, site.nameField, *page, counted, parts, checks);
        done += qsizetype(site.pages.size());
        if (progress)
            progress(done, total);
    }
}

QByteArray csvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                     ConformanceTarget target)
{
    xml::ByteSink sink(kExpectedSize);
    writeCsvReport(survey, catalogue, target, sink);
    return sink.finish();
}

}  // namespace quorvel::editing
