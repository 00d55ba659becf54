#include "CatalogueJson.h"

#include "report/JsonWriter.h"

namespace quorvel::tools {

using report::JsonWriter;

namespace {

void writeCheckpoint(JsonWriter& json, const guideline::GuidelineCatalogue& catalogue, int index)
{
    json.beginObject();
    json.key(u"id");
    json.value(catalogue.CheckpointId(index));
    json.key(u"priority");
    json.value(catalogue.CheckpointPriority(index));
    json.key(u"name");
    json.value(catalogue.CheckpointName(index));
    json.key(u"text");
    json.value(catalogue.CheckpointText(index));
    json.endObject();
}

}  // namespace

QByteArray catalogueJson(const guideline::GuidelineCatalogue& catalogue)
{
    JsonWriter json;
    json.beginObject();
    json.key(u"version");
    json.value(catalogue.version());
    json.key(u"linkprefix");
    json.value(catalogue.linkPrefix());
    json.key(u"checkpoints");
    json.beginArray();
    for (int i = 0; i < catalogue.CheckpointCount(); ++i)
        writeCheckpoint(json, catalogue, i);
    json.endArray();
    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::tools
