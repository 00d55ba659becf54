#include "xml/Reader.h"

#include "CharScan.h"
#include "SourceText.h"
#include "TagReading.h"
#include "TextPosition.h"
#include "resources/Strings.h"
#include "xml/Document.h"
#include "xml/MarkupScan.h"
#include "xml/StringPool.h"
#include "xml/TextCodec.h"
#include "xml/TreeBudget.h"

#include <QLocale>

#include <string_view>
#include <type_traits>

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
    // The first bytes already decide: the place is the start of the file.
    auto unsupported = [] { return XmlError(text(Str::UnsupportedEncoding), 1, 1); };
    if (startsWithBytes(b, {0x00, 0x00, 0xFE, 0xFF}) || startsWithBytes(b, {0xFF, 0xFE, 0x00, 0x00})
        || startsWithBytes(b, {0x00, 0x00, 0xFF, 0xFE}) || startsWithBytes(b, {0xFE, 0xFF, 0x00, 0x00}))
        throw unsupported();
    if (startsWithBytes(b, {0xFE, 0xFF}))
        return {Encoding::Utf16BE, 2};
    if (startsWithBytes(b, {0xFF, 0xFE}))
        return {Encoding::Utf16LE, 2};
    if (startsWithBytes(b, {0xEF, 0xBB, 0xBF}))
        return {Encoding::Utf8, 3};
    if (startsWithBytes(b, {0x00, 0x00, 0x00, 0x3C}) || startsWithBytes(b, {0x3C, 0x00, 0x00, 0x00})
        || startsWithBytes(b, {0x00, 0x00, 0x3C, 0x00}) || startsWithBytes(b, {0x00, 0x3C, 0x00, 0x00}))
        throw unsupported();
    if (startsWithBytes(b, {0x00, 0x3C, 0x00, 0x3F}))
        return {Encoding::Utf16BE, 0};
    if (startsWithBytes(b, {0x3C, 0x00, 0x3F, 0x00}))
        return {Encoding::Utf16LE, 0};
    if (startsWithBytes(b, {0x3C, 0x3F, 0x78, 0x6D}))
        return {Encoding::EightBit, 0};
    if (startsWithBytes(b, {0x4C, 0x6F, 0xA7, 0x94}))
        throw unsupported();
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

/// The text of a file as the reader walks it: decoded to UTF-16 (char16_t),
/// or UTF-8 bytes read in place (char). Every delimiter the reader looks for
/// is ASCII, which has the same position in either.
template <typename Unit>
using ViewOf = std::conditional_t<std::is_same_v<Unit, char>, Utf8View, QStringView>;

/// A name as it stands in the file, compared ignoring case as the reader
/// compares end tags: equal text needs no case folding.
template <typename View>
bool sameTagName(View a, const QString& b)
{
    return sameText(b, a) || sameIgnoringCase(toText(a), b);
}

template <typename Unit>
class Reader {
public:
    using View = ViewOf<Unit>;

    Reader(const Unit* data, qsizetype size, Node& top, TreeBudget& budget)
        : m_data(data), m_size(size), m_top(top), m_budget(budget), m_store(budget)
    {
    }

    /// Reads the whole text; a tree that passes the budget ends reading with
    /// a failure at the place reached.
    void read();

protected:
    struct Open {
        Node* element;
        qsizetype contentStart;
        bool hasChild = false;
    };

    char16_t unit(qsizetype i) const { return unitAt(m_data, i); }
    /// True when the text holds the ASCII \a s from \a i on.
    bool at(qsizetype i, std::string_view s) const
    {
        if (m_size - i < qsizetype(s.size()))
            return false;
        for (std::size_t k = 0; k < s.size(); ++k)
            if (unit(i + qsizetype(k)) != char16_t(s[k]))
                return false;
        return true;
    }
    View slice(qsizetype from, qsizetype to) const { return View(m_data + from, to - from); }
    /// The index of the next \a c from \a from on, or -1.
    qsizetype find(char c, qsizetype from) const
    {
        const qsizetype found = findFirstOf(m_data, from, m_size, Unit(c), Unit(c), Unit(c));
        return found < m_size ? found : -1;
    }
    /// The index of the next ASCII \a s from \a from on, or -1.
    qsizetype find(std::string_view s, qsizetype from) const
    {
        for (qsizetype i = find(s[0], from); i >= 0; i = find(s[0], i + 1))
            if (at(i, s))
                return i;
        return -1;
    }
    /// [from, to) without leading and trailing XML white space. Only those
    /// four characters end a name, so only they may surround one in an end tag.
    View trimmedSlice(qsizetype from, qsizetype to) const
    {
        while (from < to && isXmlSpace(unit(from)))
            ++from;
        while (to > from && isXmlSpace(unit(to - 1)))
            --to;
        return slice(from, to);
    }

    /// Throws \a message with the place of the code unit at \a at.
    [[noreturn]] Q_DECL_COLD_FUNCTION void fail(qsizetype at, const QString& message) const
    {
        const TextPosition position = positionIn(View(m_data, m_size), at);
        throw XmlError(message, position.line, position.column);
    }

    void run();
    virtual void afterDeclaration(const Node&) {}
    Node* parseMarkupNode(qsizetype lt, Node& parent);
    Node* parseStartTag(qsizetype lt, Node& parent, bool& selfClosing);
    Node* appendElement(Node& parent, View name);
    void parseElement(Node* element);
    void closeElement(std::vector<Open>& open, qsizetype lt);
    void addCharacterData(Open& open, qsizetype end);

    const Unit* m_data;
    qsizetype m_size;
    Node& m_top;
    qsizetype m_pos = 0;
    TreeBudget& m_budget;
    TextStore m_store;
};

/// \a bytes as the user's language writes a size, such as "12.5 MiB".
QString dataSize(std::size_t bytes) { return QLocale().formattedDataSize(qint64(bytes), 1); }

/// Every node, string and list is made once the position has passed the text
/// it comes from, so that the budget allows for that text.
template <typename Unit>
void Reader<Unit>::read()
{
    m_budget.follow(&m_pos, m_size);
    try {
        run();
    } catch (const TreeBudget::Exceeded&) {
        fail(m_pos, text(Str::TreeOverBudget)
                        .arg(dataSize(std::size_t(m_budget.bytesRead())), dataSize(m_budget.allowance()),
                             dataSize(m_budget.limit()), dataSize(std::size_t(m_budget.fileSize()))));
    }
}

/// Reads top-level nodes from the current position to the end.
template <typename Unit>
void Reader<Unit>::run()
{
    // Top level: nodes one after the other; character data between them is skipped.
    while (true) {
        const qsizetype lt = find('<', m_pos);
        if (lt < 0)
            break;
        if (at(lt, "</")) {  // a stray end tag holds nothing to keep
            const qsizetype gt = find('>', lt);
            m_pos = gt < 0 ? m_size : gt + 1;
            continue;
        }
        if (const Node* node = parseMarkupNode(lt, m_top)) {
            if (node->kind() == NodeKind::Declaration)
                afterDeclaration(*node);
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
    fail(m_size, text(Str::NoRootElementFoundInXml));
}

/// Comments, CDATA sections, processing instructions, declarations and "<!"
/// markup at \a lt, appended to \a parent; nullptr when a start tag stands
/// there. A construct that the file does not close takes the rest of the file.
template <typename Unit>
Node* Reader<Unit>::parseMarkupNode(qsizetype lt, Node& parent)
{
    if (lt + 1 < m_size && unit(lt + 1) != u'!' && unit(lt + 1) != u'?')
        return nullptr;  // a start tag, by far the most common case
    // The content up to \a close, which the position then passes.
    auto delimited = [&](qsizetype openLength, std::string_view close) {
        const qsizetype start = lt + openLength;
        qsizetype end = find(close, start);
        m_pos = end < 0 ? m_size : end + qsizetype(close.size());
        if (end < 0)
            end = m_size;
        return slice(start, end);
    };
    if (at(lt, "<!--"))
        return parent.appendNew(NodeKind::Comment, QString(), m_store.ownText(delimited(4, "-->")));
    if (at(lt, "<![CDATA["))
        return parent.appendNew(NodeKind::CData, QString(), m_store.ownText(delimited(9, "]]>")));
    if (at(lt, "<?")) {
        const View content = delimited(2, "?>");
        const qsizetype start = lt + 2;
        const qsizetype end = start + viewSize(content);
        qsizetype targetEnd = start;
        while (targetEnd < end && !isXmlSpace(unit(targetEnd)))
            ++targetEnd;
        if (!equalsAsciiCaseInsensitive(toText(slice(start, targetEnd)), u"xml"))
            return parent.appendNew(NodeKind::ProcessingInstruction, QString(), m_store.ownText(content));
        Node* declaration = parent.appendNew(NodeKind::Declaration, QString(), m_store.ownText(content));
        parseAttributes(slice(targetEnd, end), *declaration, m_store);
        return declaration;
    }
    if (at(lt, "<!")) {
        const qsizetype start = lt + 2;
        const MarkupEnd end = scanMarkup(slice(start, m_size));
        const qsizetype stop = end.end < 0 ? m_size : start + end.end;
        m_pos = end.end < 0 ? m_size : stop + 1;
        return parent.appendNew(NodeKind::Markup, QString(), m_store.ownText(slice(start, stop)));
    }
    return nullptr;
}

/// Appends a new element named \a name to \a parent: siblings mostly share
/// their name, which spares the pool's lookup.
template <typename Unit>
Node* Reader<Unit>::appendElement(Node& parent, View name)
{
    if (parent.childCount() > 0) {
        const Node* previous = parent.children().back();
        if (previous->isElement() && sameText(previous->name(), name))
            return parent.appendElementNamedAs(*previous);
    }
    if (const QString* pooled = m_store.pooledText(name))
        return parent.appendPooledElement(*pooled);
    return parent.appendNew(NodeKind::Element, m_store.ownText(name));
}

/// The start tag at \a lt, up to the first ">" outside quotes, appended to
/// \a parent as a new element.
template <typename Unit>
Node* Reader<Unit>::parseStartTag(qsizetype lt, Node& parent, bool& selfClosing)
{
    SimpleTag tag;
    if (scanSimpleTag(slice(lt + 1, m_size), m_store, tag)) {
        m_pos = lt + 1 + tag.gt + 1;
        Node* element = appendElement(parent, slice(lt + 1, lt + 1 + tag.nameEnd));
        addRawAttributes<View>(*element, m_store);
        selfClosing = tag.selfClosing;
        return element;
    }
    const qsizetype n = m_size;
    const Unit* data = m_data;
    qsizetype gt = findFirstOf(data, lt + 1, n, Unit('>'), Unit('"'), Unit('\''));
    while (gt < n && data[gt] != Unit('>')) {  // a quoted string: its closing quote, then on
        const qsizetype close = findFirstOf(data, gt + 1, n, data[gt], data[gt], data[gt]);
        gt = close < n ? findFirstOf(data, close + 1, n, Unit('>'), Unit('"'), Unit('\'')) : n;
    }
    if (gt >= n)
        fail(lt, text(Str::MissingElementName));
    qsizetype innerEnd = gt;
    selfClosing = innerEnd > lt + 1 && unit(innerEnd - 1) == u'/';
    if (selfClosing)
        --innerEnd;
    qsizetype nameEnd = lt + 1;
    while (nameEnd < innerEnd && !isNameEnd(unit(nameEnd)))
        ++nameEnd;
    if (nameEnd == lt + 1)
        fail(lt, text(Str::MissingElementName));
    m_pos = gt + 1;
    Node* element = appendElement(parent, slice(lt + 1, nameEnd));
    parseAttributes(slice(nameEnd, innerEnd), *element, m_store);
    return element;
}

/// Reads the content of \a element up to its end tag. Open elements are kept
/// on an explicit stack, so nesting depth costs no call stack.
template <typename Unit>
void Reader<Unit>::parseElement(Node* element)
{
    std::vector<Open> open;
    open.push_back({element, m_pos});
    while (!open.empty()) {
        Open& current = open.back();
        const qsizetype lt = find('<', m_pos);
        if (lt < 0)
            fail(m_size, text(Str::MissingCloseTag).arg(current.element->name()));
        if (lt + 1 >= m_size)
            fail(lt, text(Str::MissingDataAfterLt).arg(current.element->name()));
        if (unit(lt + 1) == u'/') {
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
            fail(lt, text(Str::NestingTooDeep).arg(child->name()).arg(kMaxNestingDepth));
        if (!selfClosing)
            open.push_back({child, m_pos});
    }
}

template <typename Unit>
void Reader<Unit>::closeElement(std::vector<Open>& open, qsizetype lt)
{
    Open& current = open.back();
    const QString& name = current.element->name();
    const qsizetype gt = find('>', lt + 2);
    if (gt < 0)
        fail(lt, text(Str::MissingGtInCloseTag).arg(name));
    if (!sameTagName(trimmedSlice(lt + 2, gt), name))
        fail(lt, text(Str::IncorrectCloseTag).arg(name));
    if (current.hasChild)
        addCharacterData(current, lt);
    m_pos = gt + 1;
    if (!current.hasChild)  // no child nodes: the own text is everything between the tags
        current.element->setText(m_store.valueText(slice(current.contentStart, lt)));
    open.pop_back();
}

/// Character data from the current position to \a end, which stands before a
/// child node or the end tag: before the first child node it is the own
/// text when it holds more than white space; after it, a text run; blank
/// data is dropped.
template <typename Unit>
void Reader<Unit>::addCharacterData(Open& open, qsizetype end)
{
    if (skipXmlSpace(m_data, m_pos, end) == end)
        return;
    const View data = slice(m_pos, end);
    m_pos = end;
    if (!open.hasChild)
        open.element->setText(m_store.valueText(data));
    else
        open.element->appendNew(NodeKind::Text, QString(), m_store.ownText(data));
}

/// A file in UTF-16 or a single-byte code page, decoded whole before it is
/// read. A declaration of UTF-8 in a single-byte file switches the rest of
/// the file to UTF-8.
class DecodingReader : public Reader<char16_t> {
public:
    DecodingReader(const QByteArray& bytes, Detected detected, Node& top, TreeBudget& budget)
        : Reader(nullptr, 0, top, budget),
          m_bytes(bytes),
          m_encoding(detected.encoding),
          m_byteStart(detected.skip),
          m_buf(decode(bytes, detected.skip, detected.encoding))
    {
        useBuffer();
    }

private:
    void useBuffer()
    {
        m_data = reinterpret_cast<const char16_t*>(m_buf.constData());
        m_size = m_buf.size();
    }
    void afterDeclaration(const Node& declaration) override;

    const QByteArray& m_bytes;
    Encoding m_encoding;
    qsizetype m_byteStart;
    QString m_buf;
};

void DecodingReader::afterDeclaration(const Node& declaration)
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
    useBuffer();
    m_budget.follow(&m_pos, m_size);
}

}  // namespace

void readDocument(const QByteArray& bytes, Node& top, TreeBudget& budget)
{
    const Detected detected = detectEncoding(bytes);
    if (detected.encoding == Encoding::Utf8) {
        const char* data = bytes.constData() + detected.skip;
        Reader<char>(data, bytes.size() - detected.skip, top, budget).read();
    } else {
        DecodingReader(bytes, detected, top, budget).read();
    }
}

}  // namespace quorvel::xml
