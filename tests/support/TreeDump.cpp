/*
 * Renders XML trees as text so that tests can compare them as plain strings. One walker appends to
 * a shared string as it enters and leaves nodes, and a parse error is returned as text too, so
 * expected failures compare the same way.
 */
#include "support/TreeDump.h"

#include "xml/Document.h"
#include "xml/TreeWalk.h"

namespace quorvel::xml::testing {

namespace {

/// Writes element(name attr=value ...)[text]{children} and kind:"content"
/// leaves; every node below the first is followed by a blank.
struct Dumper {
    std::string& out;

    Walk enter(const Node& node, int depth)
    {
        if (!node.isElement()) {
            out += nodeKindName(node.kind()).toString().toStdString();
            out += ":\"" + node.text().toStdString() + "\"";
            separate(depth);
            return Walk::Over;
        }
        out += node.name().toStdString() + "(";
        for (const Attribute& a : node.attributes())
            out += " " + a.name.toStdString() + "=" + a.value.toString().toStdString();
        out += ")[" + node.text().toStdString() + "]";
        // An element without children gets no braces. Its blank is written here because leave,
        // which writes the closing brace and blank, is meant for elements that were entered.
        if (node.childCount() == 0) {
            separate(depth);
            return Walk::Over;
        }
        out += "{";
        return Walk::Into;
    }
    void leave(const Node&, int depth)
    {
        out += "}";
        separate(depth);
    }
    void separate(int depth)
    {
        // The blank also follows a last child: <a><b/><c/></a> gives a()[]{b()[] c()[] }.
        if (depth > 0)
            out += " ";
    }
};

void dumpInto(const Node& node, std::string& out) { walkTree(node, Dumper{out}); }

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
