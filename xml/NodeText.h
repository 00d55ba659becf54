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
///
/// Every node holds one, so it takes 16 bytes: a string whose characters are
/// kept elsewhere (the pool's, a literal's) is held as its characters and
/// size, and only a string with memory of its own takes a string on the heap,
/// which a new such string then reuses.
class NodeText {
public:
    NodeText() = default;
    NodeText(QString text) { assign(std::move(text)); }
    /// The text that the raw run \a source stands for: its references
    /// replaced when \a hasReference, else the run decoded as UTF-8.
    static NodeText fromSource(std::string_view source, bool hasReference)
    {
        NodeText text;
        text.m_source = source.data();
        text.m_size = std::uint32_t(source.size());  // files are far below 4 GiB
        text.m_form = hasReference ? Form::RunWithReference : Form::Run;
        return text;
    }

    ~NodeText() { release(); }
    NodeText(const NodeText& other) : NodeText(other.toString()) {}
    NodeText& operator=(const NodeText& other);
    NodeText(NodeText&& other) noexcept : m_source(other.m_source), m_size(other.m_size), m_form(other.m_form)
    {
        other.forget();
    }
    NodeText& operator=(NodeText&& other) noexcept;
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
        if (m_form != Form::Run)
            return std::nullopt;
        return std::string_view(m_source, m_size);
    }
    /// The length in code units for a string, in bytes for a run: a guess at
    /// the room the text takes once written.
    qsizetype sizeHint() const { return m_form == Form::Owned ? m_owned->size() : qsizetype(m_size); }
    /// True when the text holds characters in memory of its own, which must
    /// be freed with it.
    bool holdsMemory() const { return m_form == Form::Owned; }

private:
    enum class Form : std::uint8_t {
        Kept,              // m_chars and m_size: a string without memory of its own (null when m_chars is)
        Owned,             // m_owned: a string with memory of its own
        Run,               // m_source and m_size: UTF-8 without references
        RunWithReference,  // the same, with references to replace
    };

    bool isRun() const { return m_form == Form::Run || m_form == Form::RunWithReference; }
    /// Holds \a text, reusing the string on the heap where there is one.
    void assign(QString text);
    void release() noexcept
    {
        if (m_form == Form::Owned)
            delete m_owned;
    }
    void forget() noexcept
    {
        m_chars = nullptr;
        m_size = 0;
        m_form = Form::Kept;
    }

    union {
        mutable const char16_t* m_chars = nullptr;
        mutable const char* m_source;
        QString* m_owned;
    };
    mutable std::uint32_t m_size = 0;
    mutable Form m_form = Form::Kept;
};

static_assert(sizeof(NodeText) == 16);

}  // namespace quorvel::xml
