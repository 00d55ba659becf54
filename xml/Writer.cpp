#include "Writer.h"

#include "MarkupScan.h"
#include "TextCodec.h"

#include <algorithm>
#include <vector>

namespace quorvel::xml {

namespace {

constexpr char kLineEnd[] = "\r\n";

bool isLoneSurrogate(QStringView s, qsizetype i)
{
    const QChar c = s[i];
    if (c.isHighSurrogate())
        return i + 1 >= s.size() || !s[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !s[i - 1].isHighSurrogate();
    return false;
}

/// The readable layout: one node a line, two blanks of indentation a level.
/// Text sticks to its neighbours: a line break written next to own text or
/// a text run would become part of that text when the file is read back.
class Writer {
public:
    QByteArray run(const Node& top);

private:
    struct Frame {
        const Node* element;
        std::size_t next;
        int level;
        bool afterText;
    };

    void writeEscaped(QStringView text);
    void writeIndent(int level);
    void writeAttributes(const std::vector<Attribute>& attributes, bool skipEmpty);
    bool openElement(const Node& element, bool isRoot);
    void writeLeaf(const Node& node);
    void writeElementTree(const Node& root, bool isRoot);

    QByteArray m_out;
};

void Writer::writeIndent(int level)
{
    static const QByteArray blanks(256, ' ');
    for (qsizetype left = 2 * qsizetype(level); left > 0; left -= blanks.size())
        m_out.append(blanks.constData(), std::min(left, blanks.size()));
}

QByteArray Writer::run(const Node& top)
{
    m_out.append("\xEF\xBB\xBF");
    bool rootWritten = false;
    for (const auto& node : top.children()) {
        if (node->isElement()) {
            writeElementTree(*node, !rootWritten);
            rootWritten = true;
        } else if (node->kind() != NodeKind::Text) {
            writeLeaf(*node);
        } else {
            continue;  // character data has no place at the top level
        }
        m_out.append(kLineEnd);
    }
    return m_out;
}

/// The five escapes; an unpaired surrogate, which UTF-8 cannot carry, goes
/// as a numeric reference so that it reads back as the same character.
void Writer::writeEscaped(QStringView text)
{
    qsizetype done = 0;
    auto flush = [&](qsizetype upTo) { appendUtf8(m_out, text.mid(done, upTo - done)); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i].unicode()) {
        case u'&': escape = "&amp;"; break;
        case u'<': escape = "&lt;"; break;
        case u'>': escape = "&gt;"; break;
        case u'\'': escape = "&apos;"; break;
        case u'"': escape = "&quot;"; break;
        default: break;
        }
        if (escape) {
            flush(i);
            m_out.append(escape);
            done = i + 1;
        } else if (text[i].isSurrogate() && isLoneSurrogate(text, i)) {
            flush(i);
            m_out.append("&#" + QByteArray::number(text[i].unicode()) + ';');
            done = i + 1;
        }
    }
    flush(text.size());
}

void Writer::writeAttributes(const std::vector<Attribute>& attributes, bool skipEmpty)
{
    for (const Attribute& attribute : attributes) {
        if (skipEmpty && attribute.value.isEmpty())
            continue;
        m_out.append(' ');
        appendUtf8(m_out, attribute.name);
        m_out.append("=\"");
        writeEscaped(attribute.value);
        m_out.append('"');
    }
}

/// Writes the start tag and, for an element without children, the whole
/// element. Returns true when children follow.
bool Writer::openElement(const Node& element, bool isRoot)
{
    m_out.append('<');
    appendUtf8(m_out, element.name());
    writeAttributes(element.attributes(), false);
    if (element.childCount() == 0) {
        if (element.text().isEmpty() && !isRoot) {
            m_out.append("/>");
            return false;
        }
        m_out.append('>');
        writeEscaped(element.text());
    } else {
        m_out.append('>');
        if (hasNonXmlSpace(element.text()))
            writeEscaped(element.text());
        return true;
    }
    m_out.append("</");
    appendUtf8(m_out, element.name());
    m_out.append('>');
    return false;
}

void Writer::writeLeaf(const Node& node)
{
    switch (node.kind()) {
    case NodeKind::Comment:
        m_out.append("<!--");
        appendUtf8(m_out, node.text());
        m_out.append("-->");
        break;
    case NodeKind::CData:
        m_out.append("<![CDATA[");
        appendUtf8(m_out, node.text());
        m_out.append("]]>");
        break;
    case NodeKind::ProcessingInstruction:
        m_out.append("<?");
        appendUtf8(m_out, node.text());
        m_out.append("?>");
        break;
    case NodeKind::Declaration:
        m_out.append("<?xml");
        writeAttributes(node.attributes(), true);
        m_out.append("?>");
        break;
    case NodeKind::Markup:
        m_out.append("<!");
        appendUtf8(m_out, node.text());
        // Markup cut short by the end of a file gets what closes it, so the
        // next read ends it at the same place.
        appendUtf8(m_out, scanMarkup(node.text()).closers);
        m_out.append('>');
        break;
    case NodeKind::Text:
        appendUtf8(m_out, node.text());
        break;
    case NodeKind::Element:
        break;
    }
}

void Writer::writeElementTree(const Node& root, bool isRoot)
{
    if (!openElement(root, isRoot))
        return;
    std::vector<Frame> stack{{&root, 0, 0, hasNonXmlSpace(root.text())}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.element->childCount()) {
            if (!frame.afterText) {
                m_out.append(kLineEnd);
                writeIndent(frame.level);
            }
            m_out.append("</");
            appendUtf8(m_out, frame.element->name());
            m_out.append('>');
            stack.pop_back();
            if (!stack.empty())
                stack.back().afterText = false;
            continue;
        }
        const Node& child = *frame.element->childAt(frame.next++);
        const bool isText = child.kind() == NodeKind::Text;
        if (isText && !hasNonXmlSpace(child.text()))
            continue;  // a blank run would not read back as a node
        if (!frame.afterText && !isText) {
            m_out.append(kLineEnd);
            writeIndent(frame.level + 1);
        }
        if (!child.isElement()) {
            writeLeaf(child);
            frame.afterText = isText;
            continue;
        }
        frame.afterText = false;
        const int level = frame.level + 1;
        if (openElement(child, false))
            stack.push_back({&child, 0, level, hasNonXmlSpace(child.text())});
    }
}

}  // namespace

QByteArray writeDocument(const Node& top)
{
    return Writer().run(top);
}

}  // namespace quorvel::xml
