#include "support/TreeDump.h"

#include "xml/Document.h"

namespace quorvel::xml::testing {

namespace {

const char* kindName(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Element:
        return "element";
    case NodeKind::Comment:
        return "comment";
    case NodeKind::CData:
        return "cdata";
    case NodeKind::ProcessingInstruction:
        return "pi";
    case NodeKind::Declaration:
        return "declaration";
    case NodeKind::Markup:
        return "markup";
    case NodeKind::Text:
        return "text";
    }
    return "?";
}

void dumpInto(const Node& node, std::string& out)
{
    if (!node.isElement()) {
        out += kindName(node.kind());
        out += ":\"" + node.text().toStdString() + "\"";
        return;
    }
    out += node.name().toStdString() + "(";
    for (const Attribute& a : node.attributes())
        out += " " + a.name.toStdString() + "=" + a.value.toStdString();
    out += ")[" + node.text().toStdString() + "]";
    if (node.childCount() == 0)
        return;
    out += "{";
    for (const auto& child : node.children()) {
        dumpInto(*child, out);
        out += " ";
    }
    out += "}";
}

}  // namespace

std::string dump(const Node& node)
{
    std::string out;
    dumpInto(node, out);
    return out;
}

std::string dumpParsed(const QByteArray& bytes)
{
    Document document;
    try {
        document.parse(bytes);
    } catch (const XmlError& error) {
        return "error: " + error.message().toStdString();
    }
    std::string out;
    for (const auto& node : document.top().children()) {
        dumpInto(*node, out);
        out += "\n";
    }
    return out;
}

}  // namespace quorvel::xml::testing
