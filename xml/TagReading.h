#pragma once

#include "SourceText.h"
#include "xml/Node.h"
#include "xml/StringPool.h"
#include "xml/TextCodec.h"
#include "xml/TreeBudget.h"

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

/// The memory a string takes on the heap: Qt's header and the characters
/// with their terminator, as the heap rounds them, and the string itself,
/// which a node holds on the heap; none for a string that refers to
/// characters kept elsewhere.
inline std::size_t heapBytes(const QString& s)
{
    if (!ownsCharacters(s))
        return 0;
    constexpr std::size_t kHeader = 16 + 8;  // Qt's, then the heap's
    constexpr std::size_t kHolder = 32;      // the string, as the heap rounds it
    return kHolder + ((kHeader + 2 * (std::size_t(s.capacity()) + 1) + 15) & ~std::size_t(15));
}

/// What the reader keeps from tag to tag: the pool of shared texts, scratch
/// lists of attributes and the attribute names of the tag before. Every
/// string it makes for the tree, and the growth of its lists, is charged to
/// the budget of the file read.
class TextStore {
public:
    explicit TextStore(TreeBudget& budget) : m_budget(budget) {}

    /// The shared string for a name: from the pool where it takes it.
    template <typename View>
    QString sharedText(View text)
    {
        QString shared = internText(m_pool, text);
        charge(shared);
        return shared;
    }
    /// The pool's lasting string for a name, or nullptr where the pool does not take it.
    template <typename View>
    const QString* pooledText(View text)
    {
        return lastingText(m_pool, text);
    }
    /// The content of a comment, processing instruction or other markup, or
    /// a run of character data: a string of its own.
    template <typename View>
    QString ownText(View text)
    {
        QString own = toText(text);
        charge(own);
        return own;
    }
    /// Room for one more entry in one of the store's lists, charged first.
    template <typename T>
    void makeRoom(std::vector<T>& list)
    {
        m_budget.makeRoom(list);
    }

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
        QString decoded = xml::decodedText(m_pool, raw, hasReference);
        charge(decoded);
        return decoded;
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
    void charge(const QString& text)
    {
        if (ownsCharacters(text))  // most are the pool's
            m_budget.charge(heapBytes(text));
    }

    TreeBudget& m_budget;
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
    QString shared = sharedText(name);
    if (m_previousNames.size() <= index) {
        makeRoom(m_previousNames);
        m_previousNames.resize(index + 1);
    }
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

/// Reads a start tag of the common shape: a name, then at most 64
/// name="value" pairs in double or single quotes, then ">" or "/>". \a s is the text after the "<"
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
