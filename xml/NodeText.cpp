/*
 * Switches a text between its four forms, which share one pointer, one size and a form tag.
 * Incoming strings pass through assign(), which picks Kept or Owned; runs are decoded on demand by
 * toString(), which may turn them into Kept. The readers branch on the form first, because it
 * alone tells which union member is valid.
 */
#include "xml/NodeText.h"

#include "SourceText.h"
#include "xml/Node.h"

#include <algorithm>

namespace quorvel::xml {

NodeText& NodeText::operator=(const NodeText& other)
{
    if (this != &other)
        assign(other.toString());
    return *this;
}

NodeText& NodeText::operator=(NodeText&& other) noexcept
{
    // On a self-move of an Owned text, release() would delete the very holder about to be taken
    // over.
    if (this != &other) {
        release();
        m_source = other.m_source;
        m_size = other.m_size;
        m_form = other.m_form;
        // For an Owned text both objects now point to one holder; forgetting it leaves a single
        // one to delete it.
        other.forget();
    }
    return *this;
}

NodeText& NodeText::operator=(QString text)
{
    assign(std::move(text));
    return *this;
}

void NodeText::assign(QString text)
{
    if (ownsCharacters(text)) {
        if (m_form == Form::Owned) {
            *m_owned = std::move(text);  // an edit replaces the text without a new holder
            return;
        }
        m_owned = new QString(std::move(text));
        m_form = Form::Owned;
        return;
    }
    release();
    // data_ptr() keeps a null string's null pointer, which constData() would hide.
    m_chars = text.data_ptr().data();
    m_size = std::uint32_t(text.size());
    m_form = Form::Kept;
}

QString NodeText::toString() const
{
    switch (m_form) {
    case Form::Kept:
        return m_chars ? QString::fromRawData(reinterpret_cast<const QChar*>(m_chars), qsizetype(m_size))
                       : QString();
    case Form::Owned:
        return *m_owned;
    case Form::Run:
    case Form::RunWithReference:
        break;
    }
    QString text =
        decodedText(StringPool::local(), Utf8View(m_source, m_size), m_form == Form::RunWithReference);
    // Caching changes the form inside a const call: afterwards plainRun() returns nothing and
    // sizeHint() counts code units instead of bytes.
    if (!ownsCharacters(text)) {
        m_chars = text.data_ptr().data();
        m_size = std::uint32_t(text.size());
        m_form = Form::Kept;
    }
    return text;
}

QStringView NodeText::view(QString& scratch) const
{
    if (m_form == Form::Kept)
        return QStringView(m_chars, qsizetype(m_size));
    if (m_form == Form::Owned)
        return *m_owned;
    if (m_form == Form::RunWithReference) {
        scratch = toString();
        return scratch;
    }
    // UTF-8 never takes more code units than bytes.
    if (scratch.size() < qsizetype(m_size))
        scratch.resize(qsizetype(m_size));
    char16_t* units = reinterpret_cast<char16_t*>(scratch.data());
    // The end the decoder returns bounds the view, since scratch may be longer: the bytes C3 A9
    // give one unit.
    return QStringView(units, decodeUtf8Lenient(m_source, qsizetype(m_size), units));
}

bool NodeText::isEmpty() const
{
    switch (m_form) {
    case Form::Kept:
    case Form::Run:
        return m_size == 0;
    case Form::Owned:
        return m_owned->isEmpty();
    case Form::RunWithReference:
        break;
    }
    return m_size == 0 || toString().isEmpty();
}

bool NodeText::hasNonXmlSpace() const
{
    // References must be replaced first: the run "&#32;" stands for a blank, yet its "&" would
    // count as text.
    if (m_form != Form::Run)
        return xml::hasNonXmlSpace(toString());
    // White space is ASCII, and every other byte stands for another character.
    const char* const end = m_source + m_size;
    return std::find_if(m_source, end,
                        [](char c) { return !isXmlSpace(char16_t(static_cast<unsigned char>(c))); })
           != end;
}

}  // namespace quorvel::xml
