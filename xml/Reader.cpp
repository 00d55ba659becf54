#include "Reader.h"

#include "Document.h"
#include "MarkupScan.h"
#include "StringPool.h"
#include "Strings.h"
#include "TextCodec.h"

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
    case Encoding::Utf8: return decodeUtf8Lenient(data, size);
    case Encoding::Utf16LE: return decodeUtf16(data, size, false);
    case Encoding::Utf16BE: return decodeUtf16(data, size, true);
    case Encoding::EightBit: break;
    }
    return decodeWindows1252(data, size);
}

/// What the reader keeps from node to node: the pool of shared texts and a
/// scratch list of attributes.
struct TextStore {
    StringPool pool;
    std::vector<Attribute> attributes;
};

/// decodeEntities, with text that holds no reference shared through \a pool.
QString decodedText(QStringView raw, StringPool& pool)
{
    return raw.contains(u'&') ? decodeEntities(raw) : pool.intern(raw);
}

/// A name as it stands in the file, compared ignoring case as the reader
/// compares end tags: equal text needs no case folding.
bool sameTagName(QStringView a, QStringView b)
{
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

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

bool isNameEnd(char16_t c)
{
    return isXmlSpace(c) || c == u'/' || c == u'=' || c == u'>' || c == u'"' || c == u'\'';
}

/// Parses the attribute list of a start tag or declaration. Names end at
/// white space, "=", "/", ">" or a quote; values stand in double or single
/// quotes, or unquoted up to white space. Stray slashes and quoted strings
/// without a name carry nothing and are passed over, so that every name the
/// writer writes back reads back the same.
void parseAttributes(QStringView s, Node& node, TextStore& store)
{
    std::vector<Attribute>& attributes = store.attributes;
    StringPool& pool = store.pool;
    attributes.clear();
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipSpace = [&] {
        while (i < n && isXmlSpace(s[i].unicode()))
            ++i;
    };
    auto readValue = [&]() -> QStringView {
        const char16_t c = s[i].unicode();
        if (c == u'"' || c == u'\'') {
            qsizetype close = s.indexOf(QChar(c), i + 1);
            if (close < 0)
                close = n;
            QStringView value = s.mid(i + 1, close - i - 1);
            i = qMin(close + 1, n);
            return value;
        }
        const qsizetype start = i;
        while (i < n && !isXmlSpace(s[i].unicode()))
            ++i;
        return s.mid(start, i - start);
    };
    for (skipSpace(); i < n; skipSpace()) {
        const char16_t c = s[i].unicode();
        if (c == u'/' || c == u'>') {
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            readValue();
            continue;
        }
        const qsizetype nameStart = i;
        while (i < n && !isNameEnd(s[i].unicode()))
            ++i;
        QString name = pool.intern(s.mid(nameStart, i - nameStart));
        skipSpace();
        QString value;
        if (i < n && s[i] == u'=') {
            ++i;
            skipSpace();
            if (i < n)
                value = decodedText(readValue(), pool);
        }
        attributes.push_back({std::move(name), std::move(value)});
    }
    // One allocation of the exact size, rather than the growth steps.
    std::vector<Attribute>& stored = node.mutableAttributes();
    stored.reserve(stored.size() + attributes.size());
    std::move(attributes.begin(), attributes.end(), std::back_inserter(stored));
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

    void switchToUtf8IfDeclared(const Node& declaration);
    std::unique_ptr<Node> parseMarkupNode(qsizetype lt);
    std::unique_ptr<Node> parseStartTag(qsizetype lt, bool& selfClosing);
    void parseElement(std::unique_ptr<Node> element, Node& parent);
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
        const qsizetype lt = m_buf.indexOf(u'<', m_pos);
        if (lt < 0)
            break;
        if (at(lt, u"</")) {  // a stray end tag holds nothing to keep
            const qsizetype gt = m_buf.indexOf(u'>', lt);
            m_pos = gt < 0 ? m_buf.size() : gt + 1;
            continue;
        }
        if (std::unique_ptr<Node> node = parseMarkupNode(lt)) {
            const bool declaration = node->kind() == NodeKind::Declaration;
            Node* added = m_top.appendChild(std::move(node));
            if (declaration)
                switchToUtf8IfDeclared(*added);
            continue;
        }
        bool selfClosing = false;
        std::unique_ptr<Node> element = parseStartTag(lt, selfClosing);
        if (selfClosing)
            m_top.appendChild(std::move(element));
        else
            parseElement(std::move(element), m_top);
    }
    for (const auto& node : m_top.children())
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
/// markup at \a lt; nullptr when a start tag stands there. A construct that
/// the file does not close takes the rest of the file.
std::unique_ptr<Node> Reader::parseMarkupNode(qsizetype lt)
{
    auto delimited = [&](NodeKind kind, qsizetype openLength, QStringView close) {
        const qsizetype start = lt + openLength;
        qsizetype end = m_buf.indexOf(close, start);
        m_pos = end < 0 ? m_buf.size() : end + close.size();
        if (end < 0)
            end = m_buf.size();
        return std::make_unique<Node>(kind, QString(), slice(start, end).toString());
    };
    if (at(lt, u"<!--"))
        return delimited(NodeKind::Comment, 4, u"-->");
    if (at(lt, u"<![CDATA["))
        return delimited(NodeKind::CData, 9, u"]]>");
    if (at(lt, u"<?")) {
        std::unique_ptr<Node> node = delimited(NodeKind::ProcessingInstruction, 2, u"?>");
        QStringView content = node->text();
        qsizetype targetEnd = 0;
        while (targetEnd < content.size() && !isXmlSpace(content[targetEnd].unicode()))
            ++targetEnd;
        if (equalsAsciiCaseInsensitive(content.left(targetEnd), u"xml")) {
            auto declaration = std::make_unique<Node>(NodeKind::Declaration, QString(), node->text());
            parseAttributes(content.mid(targetEnd), *declaration, m_store);
            return declaration;
        }
        return node;
    }
    if (at(lt, u"<!")) {
        const qsizetype start = lt + 2;
        const MarkupEnd end = scanMarkup(QStringView(m_buf).mid(start));
        const qsizetype stop = end.end < 0 ? m_buf.size() : start + end.end;
        m_pos = end.end < 0 ? m_buf.size() : stop + 1;
        return std::make_unique<Node>(NodeKind::Markup, QString(), slice(start, stop).toString());
    }
    return nullptr;
}

/// The start tag at \a lt, up to the first ">" outside quotes.
std::unique_ptr<Node> Reader::parseStartTag(qsizetype lt, bool& selfClosing)
{
    const qsizetype n = m_buf.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(m_buf.constData());
    char16_t quote = 0;
    qsizetype gt = lt + 1;
    for (; gt < n; ++gt) {
        const char16_t c = data[gt];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            break;
        }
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
    auto element = std::make_unique<Node>(NodeKind::Element, m_store.pool.intern(inner.left(nameEnd)));
    parseAttributes(inner.mid(nameEnd), *element, m_store);
    m_pos = gt + 1;
    return element;
}

/// Reads the content of \a element up to its end tag. Open elements are kept
/// on an explicit stack, so nesting depth costs no call stack.
void Reader::parseElement(std::unique_ptr<Node> element, Node& parent)
{
    std::vector<Open> open;
    open.push_back({parent.appendChild(std::move(element)), m_pos});
    while (!open.empty()) {
        Open& current = open.back();
        const qsizetype lt = m_buf.indexOf(u'<', m_pos);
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
        if (std::unique_ptr<Node> node = parseMarkupNode(lt)) {
            current.element->appendChild(std::move(node));
            continue;
        }
        bool selfClosing = false;
        Node* child = current.element->appendChild(parseStartTag(lt, selfClosing));
        if (!selfClosing)
            open.push_back({child, m_pos});
    }
}

void Reader::closeElement(std::vector<Open>& open, qsizetype lt)
{
    Open& current = open.back();
    const QString& name = current.element->name();
    const qsizetype gt = m_buf.indexOf(u'>', lt + 2);
    if (gt < 0)
        throw XmlError(text(Str::MissingGtInCloseTag).arg(name));
    if (!sameTagName(trimXmlSpace(slice(lt + 2, gt)), name))
        throw XmlError(text(Str::IncorrectCloseTag).arg(name));
    if (current.hasChild)
        addCharacterData(current, lt);
    else  // no child nodes: the own text is everything between the tags
        current.element->setText(decodedText(slice(current.contentStart, lt), m_store.pool));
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
        open.element->setText(decodedText(data, m_store.pool));
    else
        open.element->appendChild(std::make_unique<Node>(NodeKind::Text, QString(), data.toString()));
}

}  // namespace

void readDocument(const QByteArray& bytes, Node& top)
{
    Reader(bytes, top).run();
}

}  // namespace quorvel::xml
