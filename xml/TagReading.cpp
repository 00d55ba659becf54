#include "TagReading.h"

#include "CharScan.h"

#include <algorithm>

namespace quorvel::xml {

QString TextStore::attributeName(QStringView name, std::size_t index)
{
    if (index < m_previousNames.size() && sameUnits(m_previousNames[index], name))
        return m_previousNames[index];
    QString shared = m_pool.intern(name);
    m_previousNames.resize(std::max(m_previousNames.size(), index + 1));
    m_previousNames[index] = shared;
    return shared;
}

QString TextStore::decodedText(QStringView raw)
{
    // Most texts are a few characters long, where a plain loop beats a call.
    const bool hasReference =
        raw.size() < 32 ? std::find(raw.begin(), raw.end(), u'&') != raw.end() : raw.contains(u'&');
    return decodedText(raw, hasReference);
}

namespace {

/// Walks the characters of one tag.
class TagScanner {
public:
    explicit TagScanner(QStringView s) : m_begin(s.utf16()), m_p(m_begin), m_end(m_p + s.size()) {}

    bool atEnd() const { return m_p == m_end; }
    char16_t peek() const { return *m_p; }
    /// True when the character after the current one is \a c.
    bool nextIs(char16_t c) const { return m_end - m_p > 1 && m_p[1] == c; }
    void skip() { ++m_p; }
    qsizetype offset() const { return m_p - m_begin; }

    void skipSpace()
    {
        while (m_p != m_end && isXmlSpace(*m_p))
            ++m_p;
    }

    QStringView name()
    {
        const char16_t* start = m_p;
        while (m_p != m_end && !isNameEnd(*m_p))
            ++m_p;
        return QStringView(start, m_p);
    }

    /// The value in the quotes that start here; \a closed tells whether its
    /// closing quote was found (else it takes the rest), \a hasReference
    /// whether it holds an "&" to decode.
    QStringView quoted(bool& closed, bool& hasReference)
    {
        const char16_t quote = *m_p;
        const char16_t* start = ++m_p;
        const qsizetype size = m_end - start;
        qsizetype stop = findFirstOf(start, 0, size, quote, u'&', quote);
        hasReference = stop < size && start[stop] == u'&';
        if (hasReference)
            stop = findFirstOf(start, stop, size, quote, quote, quote);
        m_p = start + stop;
        closed = m_p != m_end;
        const QStringView value(start, m_p);
        if (closed)
            ++m_p;
        return value;
    }

    /// An unquoted value, up to white space.
    QStringView unquoted(bool& hasReference)
    {
        hasReference = false;
        const char16_t* start = m_p;
        while (m_p != m_end && !isXmlSpace(*m_p))
            hasReference |= *m_p++ == u'&';
        return QStringView(start, m_p);
    }

    QStringView value(bool& hasReference)
    {
        bool closed = false;
        return (*m_p == u'"' || *m_p == u'\'') ? quoted(closed, hasReference) : unquoted(hasReference);
    }

private:
    const char16_t* const m_begin;
    const char16_t* m_p;
    const char16_t* const m_end;
};

}  // namespace

void parseAttributes(QStringView s, Node& node, TextStore& store)
{
    std::vector<Attribute>& attributes = store.attributes();
    attributes.clear();
    TagScanner scan(s);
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
        QString value;
        if (!scan.atEnd() && scan.peek() == u'=') {
            scan.skip();
            scan.skipSpace();
            if (!scan.atEnd()) {
                const QStringView raw = scan.value(hasReference);
                value = store.decodedText(raw, hasReference);
            }
        }
        attributes.push_back({std::move(name), std::move(value)});
    }
    // One allocation of the exact size, rather than the growth steps.
    Node::Attributes& stored = node.mutableAttributes();
    stored.reserve(stored.size() + attributes.size());
    std::move(attributes.begin(), attributes.end(), std::back_inserter(stored));
}

bool scanSimpleTag(QStringView s, TextStore& store, SimpleTag& tag)
{
    TagScanner scan(s);
    if (scan.name().isEmpty())
        return false;
    tag.nameEnd = scan.offset();
    std::vector<RawAttribute>& raw = store.rawAttributes();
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
        const QStringView name = scan.name();
        scan.skipSpace();
        if (scan.atEnd() || scan.peek() != u'=')
            return false;
        scan.skip();
        scan.skipSpace();
        if (scan.atEnd() || (scan.peek() != u'"' && scan.peek() != u'\''))
            return false;
        bool closed = false;
        bool hasReference = false;
        const QStringView value = scan.quoted(closed, hasReference);
        if (!closed)
            return false;
        raw.push_back({name, value, hasReference});
    }
}

void addRawAttributes(Node& node, TextStore& store)
{
    const std::vector<RawAttribute>& raw = store.rawAttributes();
    Node::Attributes& stored = node.mutableAttributes();
    stored.reserve(stored.size() + raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const RawAttribute& attribute = raw[i];
        stored.push_back({store.attributeName(attribute.name, i),
                          store.decodedText(attribute.value, attribute.hasReference)});
    }
}

}  // namespace quorvel::xml
