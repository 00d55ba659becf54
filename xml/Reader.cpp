#include "xml/Reader.h"

#include "CharScan.h"
#include "TagReading.h"
#include "resources/Strings.h"
#include "xml/Document.h"
#include "xml/MarkupScan.h"
#include "xml/StringPool.h"
#include "xml/TextCodec.h"

#include <vector>

namespace quorvel::xml {

namespace {

enum class Encoding { EightBit, Utf8, Utf16LE, Utf16BE };

struct Detected {
    Encoding encoding;
    qsizetype skip;  ///< bytes of a byte-order mark
};

bool startsWithBytes(const QByteArray& bytes, std::initializer_list<unsigned char> pattern)
{
    // A file shorter than the pattern is compared over the bytes it has.
    qsizetype i = 0;
    for (unsigned char expected : pattern) {
        if (i == bytes.size())
            return true;
        if (static_cast<unsigned char>(bytes[i++]) != expected)
            return false;
    }
    return true;
}

/// The encoding table over the first four bytes, top row first.
Detected detectEncoding(const QByteArray& b)
{
    auto ucs4 = [] { return XmlError(text(Str::UnsupportedEncoding)); };
    if (startsWithBytes(b, {0x00, 0x00, 0xFE, 0xFF}) || startsWithBytes(b, {0xFF, 0xFE, 0x00, 0x00})
        || startsWithBytes(b, {0x00, 0x00, 0xFF, 0xFE}) || startsWithBytes(b, {0xFE, 0xFF, 0x00, 0x00}))
        throw ucs4();
    if (startsWithBytes(b, {0xFE, 0xFF}))
        return {Encoding::Utf16BE, 2};
    if (startsWithBytes(b, {0xFF, 0xFE}))
        return {Encoding::Utf16LE, 2};
    if (startsWithBytes(b, {0xEF, 0xBB, 0xBF}))
        return {Encoding::Utf8, 3};
    if (startsWithBytes(b, {0x00, 0x00, 0x00, 0x3C}) || startsWithBytes(b, {0x3C, 0x00, 0x00, 0x00})
        || startsWithBytes(b, {0x00, 0x00, 0x3C, 0x00}) || startsWithBytes(b, {0x00, 0x3C, 0x00, 0x00}))
        throw ucs4();
    if (startsWithBytes(b, {0x00, 0x3C, 0x00, 0x3F}))
        return {Encoding::Utf16BE, 0};
    if (startsWithBytes(b, {0x3C, 0x00, 0x3F, 0x00}))
        return {Encoding::Utf16LE, 0};
    if (startsWithBytes(b, {0x3C, 0x3F, 0x78, 0x6D}))
        return {Encoding::EightBit, 0};
    if (startsWithBytes(b, {0x4C, 0x6F, 0xA7, 0x94}))
        throw XmlError(text(Str::UnsupportedEncoding));
    return {Encoding::EightBit, 0};
}

QString decode(const QByteArray& bytes, qsizetype from, Encoding encoding)
{
    const char* data = bytes.constData() + from;
    const qsizetype size = bytes.size() - from;
    switch (encoding) {
    case Encoding::Utf8:
        return decodeUtf8Lenient(data, size);
    case Encoding::Utf16LE:
        return decodeUtf16(data, size, false);
    case Encoding::Utf16BE:
        return decodeUtf16(data, size, true);
    case Encoding::EightBit:
        break;
    }
    return decodeWindows1252(data, size);
}

/// A name as it stands in the file, compared ignoring case as the reader
/// compares end tags: equal text needs no case folding.
bool sameTagName(QStringView a, QStringView b) { return sameUnits(a, b) || sameIgnoringCase(a, b); }

/// \a s without leading and trailing XML white space. Only those four
/// characters end a name, so only they may surround one in an end tag.
QStringView trimXmlSpace(QStringView s)
{
    while (!s.isEmpty() && isXmlSpace(s.front().unicode()))
        s = s.mid(1);
    while (!s.isEmpty() && isXmlSpace(s.back().unicode()))
        s.chop(1);
    return s;
}

class Reader {
public:
    Reader(const QByteArray& bytes, Node& top) : m_bytes(bytes), m_top(top) {}

    void run();

private:
    struct Open {
        Node* element;
        qsizetype contentStart;
        bool hasChild = false;
    };

    bool at(qsizetype i, QStringView s) const { return QStringView(m_buf).mid(i).startsWith(s); }
    QStringView slice(qsizetype from, qsizetype to) const { return QStringView(m_buf).mid(from, to - from); }
    const char16_t* units() const { return reinterpret_cast<const char16_t*>(m_buf.constData()); }
    /// The index of the next \a c from \a from on, or -1.
    qsizetype find(char16_t c, qsizetype from) const
    {
        const qsizetype found = findFirstOf(units(), from, m_buf.size(), c, c, c);
        return found < m_buf.size() ? found : -1;
    }

    void switchToUtf8IfDeclared(const Node& declaration);
    Node* parseMarkupNode(qsizetype lt, Node& parent);
    Node* parseStartTag(qsizetype lt, Node& parent, bool& selfClosing);
    QString elementName(const Node& parent, QStringView name);
    void parseElement(Node* element);
    void closeElement(std::vector<Open>& open, qsizetype lt);
    void addCharacterData(Open& open, qsizetype end);

    const QByteArray& m_bytes;
    Node& m_top;
    QString m_buf;
    qsizetype m_pos = 0;
    Encoding m_encoding = Encoding::EightBit;
    qsizetype m_byteStart = 0;
    TextStore m_store;
};

void Reader::run()
{
    const Detected detected = detectEncoding(m_bytes);
    m_encoding = detected.encoding;
    m_byteStart = detected.skip;
    m_buf = decode(m_bytes, m_byteStart, m_encoding);

    // Top level: nodes one after the other; character data between them is skipped.
    while (true) {
        const qsizetype lt = find(u'<', m_pos);
        if (lt < 0)
            break;
        if (at(lt, u"</")) {  // a stray end tag holds nothing to keep
            const qsizetype gt = find(u'>', lt);
            m_pos = gt < 0 ? m_buf.size() : gt + 1;
            continue;
        }
        if (const Node* node = parseMarkupNode(lt, m_top)) {
            if (node->kind() == NodeKind::Declaration)
                switchToUtf8IfDeclared(*node);
            continue;
        }
        bool selfClosing = false;
        Node* element = parseStartTag(lt, m_top, selfClosing);
        if (!selfClosing)
            parseElement(element);
    }
    for (const Node* node : m_top.children())
        if (node->isElement())
            return;
    throw XmlError(text(Str::NoRootElementFoundInXml));
}

void Reader::switchToUtf8IfDeclared(const Node& declaration)
{
    if (m_encoding == Encoding::Utf8
        || declaration.attribute(u"encoding").compare(u"UTF-8", Qt::CaseInsensitive) != 0)
        return;
    // The rest of the file, from the end of the declaration on, is UTF-8.
    // Every code unit read so far came from one byte (8-bit) or two (UTF-16).
    const qsizetype unitBytes = m_encoding == Encoding::EightBit ? 1 : 2;
    const qsizetype byteOffset = qMin(m_byteStart + m_pos * unitBytes, m_bytes.size());
    m_buf.truncate(m_pos);
    m_buf += decode(m_bytes, byteOffset, Encoding::Utf8);
    m_encoding = Encoding::Utf8;
}

/// Comments, CDATA sections, processing instructions, declarations and "<!"
/// markup at \a lt, appended to \a parent; nullptr when a start tag stands
/// there. A construct that the file does not close takes the rest of the file.
Node* Reader::parseMarkupNode(qsizetype lt, Node& parent)
{
    if (lt + 1 < m_buf.size() && m_buf[lt + 1] != u'!' && m_buf[lt + 1] != u'?')
        return nullptr;  // a start tag, by far the most common case
    // The content up to \a close, which the position then passes.
    auto delimited = [&](qsizetype openLength, QStringView close) {
        const qsizetype start = lt + openLength;
        qsizetype end = m_buf.indexOf(close, start);
        m_pos = end < 0 ? m_buf.size() : end + close.size();
        if (end < 0)
            end = m_buf.size();
        return slice(start, end);
    };
    if (at(lt, u"<!--"))
        return parent.appendNew(NodeKind::Comment, QString(), delimited(4, u"-->").toString());
    if (at(lt, u"<![CDATA["))
        return parent.appendNew(NodeKind::CData, QString(), delimited(9, u"]]>").toString());
    if (at(lt, u"<?")) {
        const QStringView content = delimited(2, u"?>");
        qsizetype targetEnd = 0;
        while (targetEnd < content.size() && !isXmlSpace(content[targetEnd].unicode()))
            ++targetEnd;
        if (!equalsAsciiCaseInsensitive(content.left(targetEnd), u"xml"))
            return parent.appendNew(NodeKind::ProcessingInstruction, QString(), content.toString());
        Node* declaration = parent.appendNew(NodeKind::Declaration, QString(), content.toString());
        parseAttributes(content.mid(targetEnd), *declaration, m_store);
        return declaration;
    }
    if (at(lt, u"<!")) {
        const qsizetype start = lt + 2;
        const MarkupEnd end = scanMarkup(QStringView(m_buf).mid(start));
        const qsizetype stop = end.end < 0 ? m_buf.size() : start + end.end;
        m_pos = end.end < 0 ? m_buf.size() : stop + 1;
        return parent.appendNew(NodeKind::Markup, QString(), slice(start, stop).toString());
    }
    return nullptr;
}

/// The shared string for a new child's name: siblings mostly share their
/// name, which spares the pool's lookup.
QString Reader::elementName(const Node& parent, QStringView name)
{
    if (parent.childCount() > 0) {
        const Node* previous = parent.children().back();
        if (previous->isElement() && sameUnits(previous->name(), name))
            return previous->name();
    }
    return m_store.pool().intern(name);
}

/// The start tag at \a lt, up to the first ">" outside quotes, appended to
/// \a parent as a new element.
Node* Reader::parseStartTag(qsizetype lt, Node& parent, bool& selfClosing)
{
    SimpleTag tag;
    if (scanSimpleTag(QStringView(m_buf).mid(lt + 1), m_store, tag)) {
        Node* element =
            parent.appendNew(NodeKind::Element, elementName(parent, slice(lt + 1, lt + 1 + tag.nameEnd)));
        addRawAttributes(*element, m_store);
        selfClosing = tag.selfClosing;
        m_pos = lt + 1 + tag.gt + 1;
        return element;
    }
    const qsizetype n = m_buf.size();
    const char16_t* data = units();
    qsizetype gt = findFirstOf(data, lt + 1, n, u'>', u'"', u'\'');
    while (gt < n && data[gt] != u'>') {  // a quoted string: its closing quote, then on
        const qsizetype close = findFirstOf(data, gt + 1, n, data[gt], data[gt], data[gt]);
        gt = close < n ? findFirstOf(data, close + 1, n, u'>', u'"', u'\'') : n;
    }
    if (gt >= n)
        throw XmlError(text(Str::MissingElementName));
    QStringView inner = slice(lt + 1, gt);
    selfClosing = inner.endsWith(u'/');
    if (selfClosing)
        inner.chop(1);
    qsizetype nameEnd = 0;
    while (nameEnd < inner.size() && !isNameEnd(inner[nameEnd].unicode()))
        ++nameEnd;
    if (nameEnd == 0)
        throw XmlError(text(Str::MissingElementName));
    Node* element = parent.appendNew(NodeKind::Element, elementName(parent, inner.left(nameEnd)));
    parseAttributes(inner.mid(nameEnd), *element, m_store);
    m_pos = gt + 1;
    return element;
}

/// Reads the content of \a element up to its end tag. Open elements are kept
/// on an explicit stack, so nesting depth costs no call stack.
void Reader::parseElement(Node* element)
{
    std::vector<Open> open;
    open.push_back({element, m_pos});
    while (!open.empty()) {
        Open& current = open.back();
        const qsizetype lt = find(u'<', m_pos);
        if (lt < 0)
            throw XmlError(text(Str::MissingCloseTag).arg(current.element->name()));
        if (lt + 1 >= m_buf.size())
            throw XmlError(text(Str::MissingDataAfterLt).arg(current.element->name()));
        if (m_buf[lt + 1] == u'/') {
            closeElement(open, lt);
            continue;
        }
        addCharacterData(current, lt);
        current.hasChild = true;
        if (parseMarkupNode(lt, *current.element))
            continue;
        bool selfClosing = false;
        Node* child = parseStartTag(lt, *current.element, selfClosing);
        if (open.size() >= kMaxNestingDepth)
            throw XmlError(text(Str::NestingTooDeep).arg(child->name()).arg(kMaxNestingDepth));
        if (!selfClosing)
            open.push_back({child, m_pos});
    }
}

void Reader::closeElement(std::vector<Open>& open, qsizetype lt)
{
    Open& current = open.back();
    const QString& name = current.element->name();
    const qsizetype gt = find(u'>', lt + 2);
    if (gt < 0)
        throw XmlError(text(Str::MissingGtInCloseTag).arg(name));
    if (!sameTagName(trimXmlSpace(slice(lt + 2, gt)), name))
        throw XmlError(text(Str::IncorrectCloseTag).arg(name));
    if (current.hasChild)
        addCharacterData(current, lt);
    else  // no child nodes: the own text is everything between the tags
        current.element->setText(m_store.decodedText(slice(current.contentStart, lt)));
    m_pos = gt + 1;
    open.pop_back();
}

/// Character data from the current position to \a end, which stands before a
/// child node or the end tag: before the first child node it is the own
/// text when it holds more than white space; after it, a text run; blank
/// data is dropped.
void Reader::addCharacterData(Open& open, qsizetype end)
{
    const QStringView data = slice(m_pos, end);
    if (!hasNonXmlSpace(data))
        return;
    if (!open.hasChild)
        open.element->setText(m_store.decodedText(data));
    else
        open.element->appendNew(NodeKind::Text, QString(), data.toString());
}

}  // namespace

void readDocument(const QByteArray& bytes, Node& top) { Reader(bytes, top).run(); }

}  // namespace quorvel::xml
