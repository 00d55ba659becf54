/*
 * Turns a guideline catalogue into JSON bytes, the version and link prefix first and then one
 * object per checkpoint in index order.
 */
#include "CatalogueJson.h"

#include "report/JsonWriter.h"

namespace quorvel::tools {

using report::JsonWriter;

namespace {

// Must be called inside an open array, with an index from 0 to CheckpointCount() - 1.
void writeCheckpoint(JsonWriter& json, const guideline::GuidelineCatalogue& catalogue, int index)
{
    json.beginObject();
    json.field(u"id", catalogue.CheckpointId(index));
    json.field(u"priority", catalogue.CheckpointPriority(index));
    json.field(u"name", catalogue.CheckpointName(index));
    json.field(u"text", catalogue.CheckpointText(index));
    json.endObject();
}

}  // namespace

QByteArray catalogueJson(const guideline::GuidelineCatalogue& catalogue)
{
    JsonWriter json;
    json.beginObject();
    json.field(u"version", catalogue.version());
    json.field(u"linkprefix", catalogue.linkPrefix());
    // A catalogue without checkpoints still gets this key, with an empty array.
    json.key(u"checkpoints");
    json.beginArray();
    for (int i = 0; i < catalogue.CheckpointCount(); ++i)
        writeCheckpoint(json, catalogue, i);
    json.endArray();
    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::tools
