/*
 * Writes a survey comparison as one JSON object: the target and versions, the checkpoint ids left
 * out, the overall counts, then each site with its results and pages. One JsonWriter is handed
 * down through the helpers, each of which writes a whole value or field at the writer's current
 * place. A key that opens an object or array is therefore written by the caller just before the
 * helper or beginArray. Unlike the HTML report, it writes unchanged answers too.
 */
#include "report/CompareWriters.h"

#include "report/JsonWriter.h"
#include "report/ReportWords.h"

#include <array>

namespace quorvel::report {

namespace {

void writeCounts(JsonWriter& json, const std::array<qsizetype, kChangeCount>& counts)
{
    json.beginObject();
    // Members come in the numeric order of Change, not the order the HTML report shows, and a zero
    // count is written as well.
    for (std::size_t change = 0; change < kChangeCount; ++change) {
        json.numberField(changeName(Change(change)), counts[change]);
    }
    json.endObject();
}

// An empty list still gives an empty array, so the key before it always has a value.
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
    // The whole field is left out when there is no conformance, so a reader of the file must
    // expect the key to be absent rather than null.
    if (!conformance)
        return;
    json.field(key, conformanceName(*conformance));
}

// Both verdicts and both comments are written whichever survey has the page. The page's own
// "presence" tells whether a side is real, whereas the CSV report leaves the missing side's
// verdict empty.
void writeCriterion(JsonWriter& json, const CriterionChange& criterion,
                    const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.field(u"criterion", catalogue.CheckpointId(criterion.checkpoint));
    json.field(u"level", catalogue.CheckpointPriority(criterion.checkpoint));
    json.field(u"earlier", verdictName(criterion.earlier));
    json.field(u"later", verdictName(criterion.later));
    json.field(u"change", changeName(criterion.change));
    json.field(u"earlierComment", criterion.earlierComment());
    json.field(u"laterComment", criterion.laterComment());
    json.endObject();
}

void writePage(JsonWriter& json, const PageComparison& page, const guideline::GuidelineCatalogue& catalogue)
{
    json.beginObject();
    json.field(u"url", page.address);
    json.field(u"presence", presenceName(page.presence));
    // The key must be followed at once by its value, here the array begun on the next line.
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
    json.field(u"name", site.name);
    json.field(u"presence", presenceName(site.presence));
    writeConformance(json, u"earlierConformance", site.earlierConformance);
    writeConformance(json, u"laterConformance", site.laterConformance);
    json.key(u"counts");
    writeCounts(json, site.counts);
    json.numberField(u"pagesAdded", site.pagesAdded);
    json.numberField(u"pagesRemoved", site.pagesRemoved);
    json.key(u"results");
    json.beginArray();
    // A site result carries no level, unlike a page's criterion; a reader who needs it has to
    // match the criterion id.
    for (const SiteResultChange& result : site.results) {
        json.beginObject();
        json.field(u"criterion", catalogue.CheckpointId(result.checkpoint));
        json.field(u"earlier", verdictName(result.earlier));
        json.field(u"later", verdictName(result.later));
        json.field(u"change", changeName(result.change));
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
    // Uses the target's plain name, where the HTML report shows the wording of targetFact.
    json.field(u"target", survey::conformanceTargetName(comparison.target));
    json.field(u"catalogueVersion", comparison.catalogueVersion);
    json.field(u"earlierVersion", comparison.earlierVersion);
    json.field(u"laterVersion", comparison.laterVersion);
    // Holds two arrays, one per survey, because an id may be unknown to the catalogue on one side
    // only.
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
    // Goes straight to the sink, after the outermost object is closed, so the text ends with a
    // line break outside the JSON value.
    sink.append('\n');
}

}  // namespace quorvel::report
