#include "TreeJson.h"

#include "report/JsonWriter.h"
#include "xml/TreeWalk.h"

namespace quorvel::tools {

using report::JsonWriter;

namespace {

void writeAttributes(JsonWriter& json, const xml::Node& element)
{
    json.key(u"attributes");
    json.beginArray();
    for (const xml::Attribute& attribute : element.attributes()) {
        json.beginArray();
        json.value(attribute.name);
        json.value(attribute.value.toString());
        json.endArray();
    }
    json.endArray();
}

/// Writes everything of \a node up to its children: an element's object is
/// left open inside its "children" array, any other node's object is closed.
void openNode(JsonWriter& json, const xml::Node& node)
{
    json.beginObject();
    json.field(u"kind", xml::nodeKindName(node.kind()));
    if (node.isElement()) {
        json.field(u"name", node.name());
        writeAttributes(json, node);
    }
    json.field(u"text", node.text());
    if (node.isElement()) {
        json.key(u"children");
        json.beginArray();
    } else {
        json.endObject();
    }
}

/// Writes each node on entering it and closes an element's "children"
/// array and object on leaving it.
struct NodeWriter {
    JsonWriter& json;

    xml::Walk enter(const xml::Node& node, int)
    {
        openNode(json, node);
        return node.isElement() ? xml::Walk::Into : xml::Walk::Over;
    }
    void leave(const xml::Node&, int)
    {
        json.endArray();
        json.endObject();
    }
};

}  // namespace

QByteArray documentTreeJson(const xml::Node& top)
{
    JsonWriter json;
    json.beginObject();
    json.key(u"nodes");
    json.beginArray();

    xml::walkBelow(top, NodeWriter{json});
    json.endArray();

    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::tools
