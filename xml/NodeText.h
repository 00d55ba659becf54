#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel::xml {

/// True when \a s holds characters in memory of its own, rather than none
/// or characters kept elsewhere (the pool's, a literal's).
inline bool ownsCharacters(const QString& s)
{
    // data_ptr() hands out the string's own pointer; nothing is detached.
    return const_cast<QString&>(s).data_ptr().d_ptr() != nullptr;
}

/// The text of an element or the value of an attribute: a string, or a run of
/// the UTF-8 file a document was read from, made into a string only when it
/// is asked for. Most of what a file holds is never looked at between opening
/// and closing it, and a run costs neither a decoding nor an allocation.
///
/// A run refers to its document's copy of the file, which lives as long as
/// the document. A copy of a NodeText is always a string, so that a text
/// copied into another tree or kept elsewhere never refers to a file that
/// may have gone; moving keeps the run and is meant for moves within a tree.
class NodeText {
public:
    NodeText() = default;
    NodeText(QString text) : m_string(std::move(text)) {}
    /// The text that the raw run \a source stands for: its references
    /// replaced when \a hasReference, else the run decoded as UTF-8.
    static NodeText fromSource(std::string_view source, bool hasReference)
    {
        NodeText text;
        text.m_source = source.data();
        text.m_size = std::uint32_t(source.size());  // files are far below 4 GiB
        text.m_hasReference = hasReference;
        return text;
    }

    NodeText(const NodeText& other) : m_string(other.toString()) {}
    NodeText& operator=(const NodeText& other);
    NodeText(NodeText&& other) noexcept = default;
    NodeText& operator=(NodeText&& other) noexcept = default;
    NodeText& operator=(QString text);

    /// The text as a string. A run that becomes a string without memory of
    /// its own (a shared short text) is replaced by it, so that asking again
    /// costs nothing; a longer one is decoded on each request.
    QString toString() const;
    operator QString() const { return toString(); }  // reads as the string it stands for
    bool isEmpty() const;
    /// The text as a view without making a string where it can: a run is
    /// decoded into \a scratch. The view lasts until the text or \a scratch changes.
    QStringView view(QString& scratch) const;
    /// True when the text holds a character other than XML white space.
    bool hasNonXmlSpace() const;
    /// The run of the file, when the text is one that holds no reference:
    /// its characters are then the run's bytes decoded as UTF-8.
    std::optional<std::string_view> plainRun() const
    {
        if (!m_source || m_hasReference)
            return std::nullopt;
        return std::string_view(m_source, m_size);
    }
    /// The length in code units for a string, in bytes for a run: a guess at
    /// the room the text takes once written.
    qsizetype sizeHint() const { return m_source ? qsizetype(m_size) : m_string.size(); }
    /// True when the text holds characters in memory of its own, which must
    /// be freed with it.
    bool holdsMemory() const { return ownsCharacters(m_string); }

private:
    mutable QString m_string;
    mutable const char* m_source = nullptr;  // the run, while it is not a string yet
    std::uint32_t m_size = 0;
    bool m_hasReference = false;
};

}  // namespace quorvel::xml
