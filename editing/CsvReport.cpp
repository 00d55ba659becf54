#include "editing/CsvReport.h"

#include "editing/CheckpointDetail.h"
#include "editing/PageChecks.h"
#include "survey/OpenChecks.h"
#include "survey/TreeOperations.h"

#include <algorithm>
#include <initializer_list>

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

void appendField(xml::ByteSink& sink, const QString& field)
{
    const QByteArray utf8 = field.toUtf8();
    if (!needsQuotes(field)) {
        sink.append(utf8.constData(), utf8.size());
        return;
    }
    sink.append('"');
    for (char c : utf8) {
        if (c == '"')
            sink.append('"');
        sink.append(c);
    }
    sink.append('"');
}

void appendRecord(xml::ByteSink& sink, std::initializer_list<QString> fields)
{
    bool first = true;
    for (const QString& field : fields) {
        if (!first)
            sink.append(',');
        first = false;
        appendField(sink, field);
    }
    sink.append("\r\n");
}

/// The page's own fields are read once, its checks in one PageChecks read:
/// the same texts showCheckpoint gives for every checkpoint.
void appendPageRecords(xml::ByteSink& sink, const QString& siteName, const xml::Node& page,
                       const guideline::GuidelineCatalogue& catalogue, const std::vector<int>& counted,
                       PageChecks& checks)
{
    const QString pageUrl = survey::readAttribute(page, u"url");
    const QString screenshot = survey::readChildText(page, u"screenshot");
    const QString pageComment = survey::readChildText(page, u"comment");
    checks.read(page);
    for (int checkpoint : counted) {
        const xml::Node* check = checks.check(checkpoint);
        appendRecord(sink, {siteName, pageUrl, catalogue.CheckpointId(checkpoint),
                            catalogue.CheckpointPriority(checkpoint), verdictName(verdictOfCheck(check)),
                            shownCheckpointComment(check), pageComment, screenshot});
    }
}

}  // namespace

void writeCsvReport(const xml::Document& survey, const guideline::GuidelineCatalogue& catalogue,
                    ConformanceTarget target, xml::ByteSink& sink)
{
    sink.append(kByteOrderMark);
    sink.append(kHeader);
    sink.append("\r\n");
    const xml::Node* sites = survey::surveySites(survey);
    if (!sites)
        return;
    const std::vector<int> counted = countedCheckpoints(catalogue, target);
    PageChecks checks(catalogue);
    for (const xml::Node* site : sites->children()) {
        if (!site->isElement())
            continue;
        const QString siteName = survey::readAttribute(*site, u"name");
        for (const xml::Node* page : sitePages(*site))
            appendPageRecords(sink, siteName, *page, catalogue, counted, checks);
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
