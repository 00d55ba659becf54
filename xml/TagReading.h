#pragma once

#include "SourceText.h"
#include "xml/Node.h"
#include "xml/StringPool.h"
#include "xml/TextCodec.h"

#include <QStringView>

#include <type_traits>
#include <vector>

namespace quorvel::xml {

/// An attribute as it stands in a tag, not yet decoded: in decoded text
/// (QStringView) or in UTF-8 read in place (Utf8View).
template <typename View>
struct RawAttribute {
    View name;
    View value;
    bool hasReference;  // the value holds an "&" to decode
};

/// What the reader keeps from tag to tag: the pool of shared texts, scratch
/// lists of attributes and the attribute names of the tag before.
class TextStore {
public:
    StringPool& pool() { return m_pool; }

    /// The shared string for the name of the attribute at \a index: a tag
    /// mostly names its attributes as the tag before did, which spares the
    /// pool's lookup.
    template <typename View>
    QString attributeName(View name, std::size_t index);

    /// decodeEntities, with text that holds no reference shared through the pool.
    template <typename View>
    QString decodedText(View raw)
    {
        return decodedText(raw, hasAmpersand(raw));
    }
    /// The same, where the caller already knows whether \a raw holds an "&".
    template <typename View>
    QString decodedText(View raw, bool hasReference)
    {
        return xml::decodedText(m_pool, raw, hasReference);
    }

    /// The text of an element or an attribute value read from \a raw: a run of
    /// the file where it is UTF-8 read in place, which the document keeps,
    /// else the decoded string.
    NodeText valueText(Utf8View raw, bool hasReference) { return NodeText::fromSource(raw, hasReference); }
    NodeText valueText(QStringView raw, bool hasReference) { return decodedText(raw, hasReference); }
    template <typename View>
    NodeText valueText(View raw)
    {
        return valueText(raw, hasAmpersand(raw));
    }

    std::vector<Attribute>& attributes() { return m_attributes; }
    template <typename View>
    std::vector<RawAttribute<View>>& rawAttributes()
    {
        if constexpr (std::is_same_v<View, Utf8View>)
            return m_rawUtf8Attributes;
        else
            return m_rawAttributes;
    }

private:
    StringPool& m_pool = StringPool::local();
    std::vector<Attribute> m_attributes;
    std::vector<RawAttribute<QStringView>> m_rawAttributes;
    std::vector<RawAttribute<Utf8View>> m_rawUtf8Attributes;
    std::vector<QString> m_previousNames;
};

template <typename View>
QString TextStore::attributeName(View name, std::size_t index)
{
    if (index < m_previousNames.size() && sameText(m_previousNames[index], name))
        return m_previousNames[index];
    QString shared = internText(m_pool, name);
    if (m_previousNames.size() <= index)
        m_previousNames.resize(index + 1);
    m_previousNames[index] = shared;
    return shared;
}

/// White space, "/", "=", ">" and the quotes end a name; all lie below 64.
constexpr bool isNameEnd(char16_t c)
{
    constexpr quint64 ends = (1ull << u'\t') | (1ull << u'\n') | (1ull << u'\r') | (1ull << u' ')
                             | (1ull << u'/') | (1ull << u'=') | (1ull << u'>') | (1ull << u'"')
                             | (1ull << u'\'');
    return c < 64 && ((ends >> c) & 1);
}

/// Parses the attribute list \a s of a start tag or declaration into \a node.
/// Names end at white space, "=", "/", ">" or a quote; values stand in double
/// or single quotes, or unquoted up to white space. Stray slashes and quoted
/// strings without a name carry nothing and are passed over, so that every
/// name the writer writes back reads back the same.
void parseAttributes(QStringView s, Node& node, TextStore& store);
void parseAttributes(Utf8View s, Node& node, TextStore& store);

/// Where the parts of a start tag of the common shape end.
struct SimpleTag {
    qsizetype nameEnd;  // from the start of the scanned text
    qsizetype gt;       // the ">" that closes the tag
    bool selfClosing;
};

/// Reads a start tag of the common shape: a name, then name="value" pairs in
/// double or single quotes, then ">" or "/>". \a s is the text after the "<"
/// up to the end of the file. On success the attributes are left in the
/// store's raw list; a tag of any other shape gives false, for the general
/// reading to take, which reads a tag of the common shape the same way.
bool scanSimpleTag(QStringView s, TextStore& store, SimpleTag& tag);
bool scanSimpleTag(Utf8View s, TextStore& store, SimpleTag& tag);

/// Appends the store's raw attributes that scanSimpleTag() left from a \a View
/// to \a node, decoded.
template <typename View>
void addRawAttributes(Node& node, TextStore& store);

}  // namespace quorvel::xml
