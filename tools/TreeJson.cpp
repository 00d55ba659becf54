#include "TreeJson.h"

#include "JsonWriter.h"

#include <vector>

namespace quorvel::tools {

namespace {

QStringView kindName(xml::NodeKind kind)
{
    switch (kind) {
    case xml::NodeKind::Element:
        return u"element";
    case xml::NodeKind::Comment:
        return u"comment";
    case xml::NodeKind::CData:
        return u"cdata";
    case xml::NodeKind::ProcessingInstruction:
        return u"pi";
    case xml::NodeKind::Declaration:
        return u"declaration";
    case xml::NodeKind::Markup:
        return u"markup";
    case xml::NodeKind::Text:
        return u"text";
    }
    return u"";
}

void writeAttributes(JsonWriter& json, const xml::Node& element)
{
    json.key(u"attributes");
    json.beginArray();
    for (const xml::Attribute& attribute : element.attributes()) {
        json.beginArray();
        json.value(attribute.name);
        json.value(attribute.value);
        json.endArray();
    }
    json.endArray();
}

/// Writes everything of \a node up to its children: an element's object is
/// left open inside its "children" array, any other node's object is closed.
void openNode(JsonWriter& json, const xml::Node& node)
{
    json.beginObject();
    json.key(u"kind");
    json.value(kindName(node.kind()));
    if (node.isElement()) {
        json.key(u"name");
        json.value(node.name());
        writeAttributes(json, node);
    }
    json.key(u"text");
    json.value(node.text());
    if (node.isElement()) {
        json.key(u"children");
        json.beginArray();
    } else {
        json.endObject();
    }
}

struct PendingElement {
    const xml::Node* node;
    std::size_t nextChild;
};

}  // namespace

QByteArray documentTreeJson(const xml::Node& top)
{
    JsonWriter json;
    json.beginObject();
    json.key(u"nodes");
    json.beginArray();

    // Each open element keeps its place among its children; when they are
    // all written, its "children" array and its object are closed. The top
    // holder is the first entry, and closing it closes "nodes".
    std::vector<PendingElement> open{{&top, 0}};
    while (!open.empty()) {
        PendingElement& current = open.back();
        if (current.nextChild < current.node->childCount()) {
            const xml::Node* child = current.node->childAt(current.nextChild++);
            openNode(json, *child);
            if (child->isElement())
                open.push_back({child, 0});
            continue;
        }
        open.pop_back();
        json.endArray();
        if (!open.empty())
            json.endObject();
    }

    json.endObject();
    return json.bytes();
}

}  // namespace quorvel::tools
