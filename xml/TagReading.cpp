#include "TagReading.h"

#include "CharScan.h"

#include <algorithm>

namespace quorvel::xml {

namespace {

/// Walks the characters of one tag, in decoded text (char16_t) or in UTF-8
/// read in place (char).
template <typename Unit>
class TagScanner {
public:
    using View = std::conditional_t<std::is_same_v<Unit, char>, Utf8View, QStringView>;

    explicit TagScanner(View s) : m_begin(viewData(s)), m_p(m_begin), m_end(m_p + viewSize(s)) {}

    bool atEnd() const { return m_p == m_end; }
    char16_t peek() const { return unitAt(m_p, 0); }
    /// True when the character after the current one is \a c.
    bool nextIs(char16_t c) const { return m_end - m_p > 1 && unitAt(m_p, 1) == c; }
    void skip() { ++m_p; }
    qsizetype offset() const { return m_p - m_begin; }

    void skipSpace()
    {
        while (m_p != m_end && isXmlSpace(unitAt(m_p, 0)))
            ++m_p;
    }

    View name()
    {
        const Unit* start = m_p;
        while (m_p != m_end && !isNameEnd(unitAt(m_p, 0)))
            ++m_p;
        return view(start, m_p);
    }

    /// The value in the quotes that start here; \a closed tells whether its
    /// closing quote was found (else it takes the rest), \a hasReference
    /// whether it holds an "&" to decode.
    View quoted(bool& closed, bool& hasReference)
    {
        const Unit quote = *m_p;
        const Unit* start = ++m_p;
        const qsizetype size = m_end - start;
        qsizetype stop = findFirstOf(start, 0, size, quote, Unit('&'), quote);
        hasReference = stop < size && start[stop] == Unit('&');
        if (hasReference)
            stop = findFirstOf(start, stop, size, quote, quote, quote);
        m_p = start + stop;
        closed = m_p != m_end;
        const View value = view(start, m_p);
        if (closed)
            ++m_p;
        return value;
    }

    /// An unquoted value, up to white space.
    View unquoted(bool& hasReference)
    {
        hasReference = false;
        const Unit* start = m_p;
        while (m_p != m_end && !isXmlSpace(unitAt(m_p, 0)))
            hasReference |= *m_p++ == Unit('&');
        return view(start, m_p);
    }

    View value(bool& hasReference)
    {
        bool closed = false;
        return (peek() == u'"' || peek() == u'\'') ? quoted(closed, hasReference) : unquoted(hasReference);
    }

private:
    static View view(const Unit* from, const Unit* to) { return View(from, to - from); }

    const Unit* const m_begin;
    const Unit* m_p;
    const Unit* const m_end;
};

template <typename Unit>
void parseAttributesIn(typename TagScanner<Unit>::View s, Node& node, TextStore& store)
{
    std::vector<Attribute>& attributes = store.attributes();
    attributes.clear();
    TagScanner<Unit> scan(s);
    bool hasReference = false;
    for (scan.skipSpace(); !scan.atEnd(); scan.skipSpace()) {
        const char16_t c = scan.peek();
        if (c == u'/' || c == u'>') {
            scan.skip();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            scan.value(hasReference);
            continue;
        }
        QString name = store.attributeName(scan.name(), attributes.size());
        scan.skipSpace();
        NodeText value;
        if (!scan.atEnd() && scan.peek() == u'=') {
            scan.skip();
            scan.skipSpace();
            if (!scan.atEnd()) {
                const auto raw = scan.value(hasReference);
                value = store.valueText(raw, hasReference);
            }
        }
        store.makeRoom(attributes);
        attributes.push_back({std::move(name), std::move(value)});
    }
    node.adoptAttributes(attributes);
}

/// The most attributes a tag of the common shape has here. A tag with more
/// takes the general reading, which knows where the tag ends before it lists
/// them: the lists grow only once the reader has passed the tag, so that
/// the budget allows for its text.
constexpr std::size_t kMostScannedAttributes = 64;

template <typename Unit>
bool scanSimpleTagIn(typename TagScanner<Unit>::View s, TextStore& store, SimpleTag& tag)
{
    using View = typename TagScanner<Unit>::View;
    TagScanner<Unit> scan(s);
    if (viewSize(scan.name()) == 0)
        return false;
    tag.nameEnd = scan.offset();
    std::vector<RawAttribute<View>>& raw = store.rawAttributes<View>();
    raw.clear();
    while (true) {
        scan.skipSpace();
        if (scan.atEnd())
            return false;
        const char16_t c = scan.peek();
        if (c == u'>' || (c == u'/' && scan.nextIs(u'>'))) {
            tag.selfClosing = c == u'/';
            tag.gt = scan.offset() + (tag.selfClosing ? 1 : 0);
            return true;
        }
        if (isNameEnd(c))
            return false;  // a stray "/", "=" or quote
        const View name = scan.name();
        scan.skipSpace();
        if (scan.atEnd() || scan.peek() != u'=')
            return false;
        scan.skip();
        scan.skipSpace();
        if (scan.atEnd() || (scan.peek() != u'"' && scan.peek() != u'\''))
            return false;
        bool closed = false;
        bool hasReference = false;
        const View value = scan.quoted(closed, hasReference);
        if (!closed)
            return false;
        if (raw.size() == raw.capacity() && raw.size() >= kMostScannedAttributes)
            return false;  // looked at only where the list would grow, as push_back looks anyway
        raw.push_back({name, value, hasReference});
    }
}

}  // namespace

void parseAttributes(QStringView s, Node& node, TextStore& store)
{
    parseAttributesIn<char16_t>(s, node, store);
}
void parseAttributes(Utf8View s, Node& node, TextStore& store) { parseAttributesIn<char>(s, node, store); }

bool scanSimpleTag(QStringView s, TextStore& store, SimpleTag& tag)
{
    return scanSimpleTagIn<char16_t>(s, store, tag);
}
bool scanSimpleTag(Utf8View s, TextStore& store, SimpleTag& tag)
{
    return scanSimpleTagIn<char>(s, store, tag);
}

template <typename View>
void addRawAttributes(Node& node, TextStore& store)
{
    const std::vector<RawAttribute<View>>& raw = store.rawAttributes<View>();
    if (raw.empty())
        return;
    std::vector<Attribute>& attributes = store.attributes();
    attributes.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const RawAttribute<View>& attribute = raw[i];
        store.makeRoom(attributes);
        attributes.push_back(Attribute{store.attributeName(attribute.name, i),
                                       store.valueText(attribute.value, attribute.hasReference)});
    }
    node.adoptAttributes(attributes);
}

template void addRawAttributes<QStringView>(Node&, TextStore&);
template void addRawAttributes<Utf8View>(Node&, TextStore&);

}  // namespace quorvel::xml
