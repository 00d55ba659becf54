#include "report/CompareWriters.h"

#include "report/JsonWriter.h"
#include "report/ReportWords.h"

#include <array>

namespace quorvel::report {

namespace {

void writeCounts(JsonWriter& json, const std::array<qsizetype, kChangeCount>& counts)
{
    json.beginObject();
    for (std::size_t change = 0; change < kChangeCount; ++change) {
        json.key(changeName(Change(change)));
        json.number(counts[change]);
    }
    json.endObject();
}

void writeIds(JsonWriter& json, const QStringList& ids)
{
    json.beginArray();
    for (const QString& id : ids)
        json.value(id);
    json.endArray();
}

void writeConformance(JsonWriter& json, QStringView key,
                      const std::optional<survey::Conformance>& conformance)
{
    if (!conformance)
        return;
    json.key(key);
    json.value(conformanceName(*conformance));
}

void writeCriterion(JsonWriter& json, const CriterionChange& criterion,
                    const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.key(u"criterion");
    json.value(catalogue.CheckpointId(criterion.checkpoint));
    json.key(u"level");
    json.value(catalogue.CheckpointPriority(criterion.checkpoint));
    json.key(u"earlier");
    json.value(verdictName(criterion.earlier));
    json.key(u"later");
    json.value(verdictName(criterion.later));
    json.key(u"change");
    json.value(changeName(criterion.change));
    json.key(u"earlierComment");
    json.value(criterion.earlierComment());
    json.key(u"laterComment");
    json.value(criterion.laterComment());
    json.endObject();
}

void writePage(JsonWriter& json, const PageComparison& page, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.key(u"url");
    json.value(page.address);
    json.key(u"presence");
    json.value(presenceName(page.presence));
    json.key(u"criteria");
    json.beginArray();
    for (const CriterionChange& criterion : page.criteria)
        writeCriterion(json, criterion, catalogue);
    json.endArray();
    json.endObject();
}

void writeSite(JsonWriter& json, const SiteComparison& site, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.key(u"name");
    json.value(site.name);
    json.key(u"presence");
    json.value(presenceName(site.presence));
    writeConformance(json, u"earlierConformance", site.earlierConformance);
    writeConformance(json, u"laterConformance", site.laterConformance);
    json.key(u"counts");
    writeCounts(json, site.counts);
    json.key(u"pagesAdded");
    json.number(site.pagesAdded);
    json.key(u"pagesRemoved");
    json.number(site.pagesRemoved);
    json.key(u"results");
    json.beginArray();
    for (const SiteResultChange& result : site.results) {
        json.beginObject();
        json.key(u"criterion");
        json.value(catalogue.CheckpointId(result.checkpoint));
        json.key(u"earlier");
        json.value(verdictName(result.earlier));
        json.key(u"later");
        json.value(verdictName(result.later));
        json.key(u"change");
        json.value(changeName(result.change));
        json.endObject();
    }
    json.endArray();
    json.key(u"pages");
    json.beginArray();
    for (const PageComparison& page : site.pages)
        writePage(json, page, catalogue);
    json.endArray();
    json.endObject();
}

}  // namespace

void writeCompareJson(const SurveyComparison& comparison, const guideline::GuidelineCatalogue& catalogue,
                      xml::ByteSink& sink)
{
    JsonWriter json(sink);
    json.beginObject();
    json.key(u"target");
    json.value(survey::conformanceTargetName(comparison.target));
    json.key(u"catalogueVersion");
    json.value(comparison.catalogueVersion);
    json.key(u"earlierVersion");
    json.value(comparison.earlierVersion);
    json.key(u"laterVersion");
    json.value(comparison.laterVersion);
    json.key(u"idsNotInCatalogue");
    json.beginObject();
    json.key(u"earlier");
    writeIds(json, comparison.earlierIdsNotInCatalogue);
    json.key(u"later");
    writeIds(json, comparison.laterIdsNotInCatalogue);
    json.endObject();
    json.key(u"counts");
    writeCounts(json, comparison.counts);
    json.key(u"sites");
    json.beginArray();
    for (const SiteComparison& site : comparison.sites)
        writeSite(json, site, catalogue);
    json.endArray();
    json.endObject();
    sink.append('\n');
}

}  // namespace quorvel::report
