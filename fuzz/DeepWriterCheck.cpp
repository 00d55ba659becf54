#include "DeepWriterCheck.h"

#include "ByteScript.h"
#include "FuzzChecks.h"
#include "xml/Document.h"

#include <cstdint>

namespace quorvel::fuzz {

using xml::Node;
using xml::NodeKind;

namespace {

/// How much deeper than the serialised nesting of the other checks a tree gets.
constexpr int kMostExtraLevels = 8192;

/// Bytes a node may take in the output beside its content: its markup and
/// line end, and indentation for up to kDeepestSerializedNesting levels, which
/// a layout that stops indenting deeper needs at most.
constexpr qsizetype kMostBytesPerNode = 64 + 2 * kDeepestSerializedNesting;
/// Bytes one code unit of content may become (an escaped surrogate: "&#55296;").
constexpr qsizetype kMostBytesPerUnit = 8;

struct TreeSize {
    qsizetype nodes = 0;
    qsizetype units = 0;

    Node* add(Node& parent, NodeKind kind, const QString& name, const QString& text)
    {
        ++nodes;
        units += name.size() + text.size();
        return parent.appendNew(kind, name, text);
    }
    void addAttribute(Node& element, const QString& name, const QString& value)
    {
        units += name.size() + value.size();
        element.appendAttribute(name, value);
    }
};

/// Decorates one level's element as \a shape says.
void shapeLevel(Node& element, std::uint8_t shape, ByteScript& script, TreeSize& size)
{
    if (shape & 1)
        size.addAttribute(element, QStringLiteral("name"), script.text());
    if (shape & 2) {
        const QString own = script.text();
        size.units += own.size();
        element.setText(own);
    }
    if (shape & 4)
        size.add(element, NodeKind::Comment, {}, QStringLiteral(" level "));
    if (shape & 8)
        size.add(element, NodeKind::Text, {}, script.text());
    if (shape & 16)
        size.add(element, NodeKind::CData, {}, QStringLiteral("<b>"));
    if (shape & 32)
        size.add(element, NodeKind::Element, QStringLiteral("leaf"), {});
}

}  // namespace

QString deepWriterFailure(const QByteArray& bytes)
{
    ByteScript script(bytes);
    const int low = script.byte();
    const int levels = kDeepestSerializedNesting + 1 + (low | script.byte() << 8) % kMostExtraLevels;
    const QByteArray shapes = script.rest();

    xml::Document document;
    TreeSize size;
    Node* element = &document.top();
    size.add(*element, NodeKind::Declaration, {}, QStringLiteral("xml version=\"1.0\""));
    for (int level = 0; level < levels; ++level) {
        element = size.add(*element, NodeKind::Element, QStringLiteral("page"), {});
        const std::uint8_t shape = shapes.isEmpty() ? 0 : std::uint8_t(shapes[level % shapes.size()]);
        ByteScript texts(QByteArray(1, char(shape))
                         + shapes.mid(level % std::max<qsizetype>(shapes.size(), 1), 2));
        shapeLevel(*element, shape, texts, size);
    }
    const QByteArray written = document.serialize();
    const qsizetype bound = size.nodes * kMostBytesPerNode + size.units * kMostBytesPerUnit;
    if (written.size() > bound)
        return QStringLiteral("%1 levels, %2 nodes written in %3 bytes, more than %4")
            .arg(levels)
            .arg(size.nodes)
            .arg(written.size())
            .arg(bound);
    return {};
}

}  // namespace quorvel::fuzz
