#include "xml/Writer.h"

#include "xml/ByteSink.h"
#include "xml/MarkupScan.h"
#include "xml/Reader.h"
#include "xml/TextCodec.h"
#include "xml/TreeWalk.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

namespace quorvel::xml {

namespace {

constexpr char kLineEnd[] = "\r\n";

/// Indentation stops growing past the deepest level the reader accepts, so
/// every file that can be read is written in the exact readable layout while
/// a tree built deeper in memory still writes in time and space linear in its
/// size rather than quadratic.
qsizetype indentBlanks(qsizetype level) { return 2 * std::min(level, qsizetype(kMaxNestingDepth)); }

/// The bytes that \a node itself, its children aside, takes in the output at
/// \a indent blanks when every code unit becomes one byte.
qsizetype plainSize(const Node& node, qsizetype indent)
{
    qsizetype size = indent + 2 * node.name().size() + node.storedText().sizeHint() + 16;
    for (const Attribute& attribute : node.attributes())
        size += attribute.name.size() + attribute.value.sizeHint() + 4;
    return size;
}

/// A guess at the size of the output, a little above it unless the text is
/// rich in escapes or non-ASCII characters. Allocating that once beats
/// growing the output step by step, which copies it and touches fresh
/// memory each time; the extra walk over the tree costs less than that.
qsizetype expectedSize(const Node& top)
{
    qsizetype size = 0;
    walkTree(top, [&size](const Node& node, int depth) { size += plainSize(node, indentBlanks(depth)); });
    return size + size / 8;
}

/// What each of the five escaped characters becomes, by ASCII code; empty
/// for the characters written as they are.
constexpr std::array<std::string_view, 0x80> kEscapes = [] {
    std::array<std::string_view, 0x80> escapes{};
    escapes[u'&'] = "&amp;";
    escapes[u'<'] = "&lt;";
    escapes[u'>'] = "&gt;";
    escapes[u'\''] = "&apos;";
    escapes[u'"'] = "&quot;";
    return escapes;
}();

/// The most bytes one code unit can become when escaped: an unpaired
/// surrogate as "&#57343;".
constexpr qsizetype kMostEscapedBytesPerUnit = 8;

/// Long texts are escaped a piece at a time, so that the room asked for in
/// advance stays a small multiple of the piece rather than of the text.
constexpr qsizetype kEscapePieceUnits = 4096;

/// Writes "&#" \a unit ";" in decimal at \a dst and returns the end.
char* writeNumericReference(char16_t unit, char* dst)
{
    char digits[5];
    int count = 0;
    for (unsigned rest = unit; rest != 0 || count == 0; rest /= 10)
        digits[count++] = char('0' + rest % 10);
    *dst++ = '&';
    *dst++ = '#';
    while (count > 0)
        *dst++ = digits[--count];
    *dst++ = ';';
    return dst;
}

/// The end of the piece of [begin, end) to escape next: at most
/// kEscapePieceUnits units, one more where the cut would split a surrogate pair.
const char16_t* escapePieceEnd(const char16_t* begin, const char16_t* end)
{
    const char16_t* cut = begin + std::min<qsizetype>(end - begin, kEscapePieceUnits);
    if (cut < end && QChar::isHighSurrogate(cut[-1]) && QChar::isLowSurrogate(*cut))
        ++cut;
    return cut;
}

/// Writes the units [p, end) escaped and as UTF-8 at \a dst, which has room
/// for kMostEscapedBytesPerUnit bytes a unit, and returns the end. An
/// unpaired surrogate, which UTF-8 cannot carry, goes as a numeric reference
/// so that it reads back as the same unit.
char* escapePiece(const char16_t* p, const char16_t* const end, char* dst)
{
    while (p < end) {
        const char16_t unit = *p++;
        if (unit < 0x80) {
            const std::string_view escape = kEscapes[unit];
            if (escape.empty()) {
                *dst++ = char(unit);
            } else {
                std::memcpy(dst, escape.data(), escape.size());
                dst += escape.size();
            }
        } else if (!QChar::isSurrogate(unit)) {
            dst = encodeUtf8(char32_t(unit), dst);
        } else if (QChar::isHighSurrogate(unit) && p < end && QChar::isLowSurrogate(*p)) {
            dst = encodeUtf8(QChar::surrogateToUcs4(unit, *p++), dst);
        } else {
            dst = writeNumericReference(unit, dst);
        }
    }
    return dst;
}

/// The readable layout: one node a line, two blanks of indentation a level.
/// Text sticks to its neighbours: a line break written next to own text or
/// a text run would become part of that text when the file is read back.
class Writer {
public:
    Writer(const Node& top, qsizetype readSize)
        : m_top(top), m_out(readSize > 0 ? readSize + readSize / 8 : expectedSize(top))
    {
    }
    QByteArray run();

private:
    /// Walks one top-level element's tree, writing each node on the way.
    struct ElementTree {
        Writer& writer;
        bool isRoot;
        Walk enter(const Node& node, int depth) { return writer.enter(node, depth, isRoot); }
        void leave(const Node& element, int depth) { writer.leave(element, depth); }
    };

    void writeUtf8(QStringView text);
    void writeEscaped(QStringView text);
    void writeEscaped(const NodeText& text);
    void writeEscapedUtf8(std::string_view text);
    void writeIndent(int level);
    void writeAttributes(std::span<const Attribute> attributes, bool skipEmpty);
    void writeEndTag(const Node& element);
    bool openElement(const Node& element, bool isRoot);
    void writeLeaf(const Node& node);
    Walk enter(const Node& node, int depth, bool isRoot);
    void leave(const Node& element, int depth);

    const Node& m_top;
    ByteSink m_out;
    WalkStack<const Node> m_open;
    /// Whether the last thing written inside the innermost open element is
    /// text, which a line break must not follow.
    bool m_afterText = false;
    /// Where texts still in their file's bytes are decoded to be written.
    QString m_scratch;
};

void Writer::writeUtf8(QStringView text)
{
    m_out.advanceTo(encodeUtf8(text, m_out.room(kMostUtf8BytesPerUnit * text.size())));
}

void Writer::writeEscaped(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t* const pieceEnd = escapePieceEnd(p, end);
        char* const dst = m_out.room(kMostEscapedBytesPerUnit * (pieceEnd - p));
        m_out.advanceTo(escapePiece(p, pieceEnd, dst));
        p = pieceEnd;
    }
}

/// A run of the file that is well-formed UTF-8 is written as its bytes with
/// the escapes applied, which is what decoding and encoding it would give.
void Writer::writeEscaped(const NodeText& text)
{
    const std::optional<std::string_view> run = text.plainRun();
    if (run && isWellFormedUtf8(run->data(), qsizetype(run->size())))
        writeEscapedUtf8(*run);
    else
        writeEscaped(text.view(m_scratch));
}

void Writer::writeEscapedUtf8(std::string_view text)
{
    constexpr qsizetype kMostEscapedBytesPerByte = 6;  // '"' as "&quot;"
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, std::size_t(kEscapePieceUnits));
        text.remove_prefix(piece.size());
        char* dst = m_out.room(kMostEscapedBytesPerByte * qsizetype(piece.size()));
        for (const char c : piece) {
            const auto byte = static_cast<unsigned char>(c);
            const std::string_view escape = byte < 0x80 ? kEscapes[byte] : std::string_view();
            if (escape.empty()) {
                *dst++ = c;
            } else {
                std::memcpy(dst, escape.data(), escape.size());
                dst += escape.size();
            }
        }
        m_out.advanceTo(dst);
    }
}

void Writer::writeIndent(int level)
{
    const qsizetype blanks = indentBlanks(level);
    char* const dst = m_out.room(blanks);
    std::memset(dst, ' ', std::size_t(blanks));
    m_out.advanceTo(dst + blanks);
}

QByteArray Writer::run()
{
    m_out.append("\xEF\xBB\xBF");
    bool rootWritten = false;
    for (const auto& node : m_top.children()) {
        if (node->isElement()) {
            walkTree(std::as_const(*node), ElementTree{*this, !rootWritten}, m_open);
            rootWritten = true;
        } else if (node->kind() != NodeKind::Text) {
            writeLeaf(*node);
        } else {
            continue;  // character data has no place at the top level
        }
        m_out.append(kLineEnd);
    }
    return m_out.finish();
}

void Writer::writeAttributes(std::span<const Attribute> attributes, bool skipEmpty)
{
    for (const Attribute& attribute : attributes) {
        if (skipEmpty && attribute.value.isEmpty())
            continue;
        m_out.append(' ');
        writeUtf8(attribute.name);
        m_out.append("=\"");
        writeEscaped(attribute.value);
        m_out.append('"');
    }
}

void Writer::writeEndTag(const Node& element)
{
    m_out.append("</");
    writeUtf8(element.name());
    m_out.append('>');
}

/// Writes the start tag and, for an element without children, the whole
/// element. Returns true when children follow, having noted whether own text
/// came before them.
bool Writer::openElement(const Node& element, bool isRoot)
{
    m_out.append('<');
    writeUtf8(element.name());
    writeAttributes(element.attributes(), false);
    const NodeText& text = element.storedText();
    if (element.childCount() == 0) {
        if (text.isEmpty() && !isRoot) {
            m_out.append("/>");
            return false;
        }
        m_out.append('>');
        writeEscaped(text);
    } else {
        m_out.append('>');
        m_afterText = text.hasNonXmlSpace();
        if (m_afterText)
            writeEscaped(text);
        return true;
    }
    writeEndTag(element);
    return false;
}

void Writer::writeLeaf(const Node& node)
{
    switch (node.kind()) {
    case NodeKind::Comment:
        m_out.append("<!--");
        writeUtf8(node.text());
        m_out.append("-->");
        break;
    case NodeKind::CData:
        m_out.append("<![CDATA[");
        writeUtf8(node.text());
        m_out.append("]]>");
        break;
    case NodeKind::ProcessingInstruction:
        m_out.append("<?");
        writeUtf8(node.text());
        m_out.append("?>");
        break;
    case NodeKind::Declaration:
        m_out.append("<?xml");
        writeAttributes(node.attributes(), true);
        m_out.append("?>");
        break;
    case NodeKind::Markup:
        m_out.append("<!");
        writeUtf8(node.text());
        // Markup cut short by the end of a file gets what closes it, so the
        // next read ends it at the same place.
        writeUtf8(scanMarkup(node.text()).closers);
        m_out.append('>');
        break;
    case NodeKind::Text:
        writeUtf8(node.text());
        break;
    case NodeKind::Element:
        break;
    }
}

Walk Writer::enter(const Node& node, int depth, bool isRoot)
{
    if (depth > 0) {
        const bool isText = node.kind() == NodeKind::Text;
        if (isText && !hasNonXmlSpace(node.text()))
            return Walk::Over;  // a blank run would not read back as a node
        if (!m_afterText && !isText) {
            m_out.append(kLineEnd);
            writeIndent(depth);
        }
        if (!node.isElement()) {
            writeLeaf(node);
            m_afterText = isText;
            return Walk::Over;
        }
    }
    m_afterText = false;
    return openElement(node, isRoot && depth == 0) ? Walk::Into : Walk::Over;
}

void Writer::leave(const Node& element, int depth)
{
    if (!m_afterText) {
        m_out.append(kLineEnd);
        writeIndent(depth);
    }
    writeEndTag(element);
    m_afterText = false;
}

}  // namespace

QByteArray writeDocument(const Node& top, qsizetype readSize) { return Writer(top, readSize).run(); }

}  // namespace quorvel::xml
