#include "xml/NodeText.h"

#include "SourceText.h"
#include "xml/Node.h"

#include <algorithm>

namespace quorvel::xml {

NodeText& NodeText::operator=(const NodeText& other)
{
    if (this != &other)
        *this = other.toString();
    return *this;
}

NodeText& NodeText::operator=(QString text)
{
    m_string = std::move(text);
    m_source = nullptr;
    return *this;
}

QString NodeText::toString() const
{
    if (!m_source)
        return m_string;
    QString text = decodedText(StringPool::local(), Utf8View(m_source, m_size), m_hasReference);
    if (!ownsCharacters(text)) {
        m_string = text;
        m_source = nullptr;
    }
    return text;
}

QStringView NodeText::view(QString& scratch) const
{
    if (!m_source)
        return m_string;
    if (m_hasReference) {
        scratch = toString();
        return scratch;
    }
    // UTF-8 never takes more code units than bytes.
    if (scratch.size() < qsizetype(m_size))
        scratch.resize(qsizetype(m_size));
    char16_t* units = reinterpret_cast<char16_t*>(scratch.data());
    return QStringView(units, decodeUtf8Lenient(m_source, qsizetype(m_size), units));
}

bool NodeText::isEmpty() const
{
    if (!m_source)
        return m_string.isEmpty();
    return m_size == 0 || (m_hasReference && toString().isEmpty());
}

bool NodeText::hasNonXmlSpace() const
{
    if (!m_source || m_hasReference)
        return xml::hasNonXmlSpace(toString());
    // White space is ASCII, and every other byte stands for another character.
    const char* const end = m_source + m_size;
    return std::find_if(m_source, end,
                        [](char c) { return !isXmlSpace(char16_t(static_cast<unsigned char>(c))); })
           != end;
}

}  // namespace quorvel::xml
