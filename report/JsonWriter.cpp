#include "report/JsonWriter.h"

#include "xml/TextCodec.h"

namespace quorvel::report {

namespace {

void appendUnicodeEscape(QByteArray& out, char16_t unit)
{
    static const char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

void appendUtf8(QByteArray& out, char32_t codePoint)
{
    char bytes[4];
    out.append(bytes, xml::encodeUtf8(codePoint, bytes) - bytes);
}

/// The short escapes JSON allows; 0 for characters that need none of them.
char shortEscape(char16_t unit)
{
    switch (unit) {
    case u'"':
        return '"';
    case u'\\':
        return '\\';
    case u'\b':
        return 'b';
    case u'\f':
        return 'f';
    case u'\n':
        return 'n';
    case u'\r':
        return 'r';
    case u'\t':
        return 't';
    default:
        return 0;
    }
}

}  // namespace

void JsonWriter::appendString(QByteArray& out, QStringView text)
{
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool pairFollows = QChar::isHighSurrogate(unit) && i + 1 < text.size()
                                 && QChar::isLowSurrogate(text[i + 1].unicode());
        if (const char escape = shortEscape(unit)) {
            out += '\\';
            out += escape;
        } else if (pairFollows) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit < 0x20 || QChar::isSurrogate(unit)) {
            appendUnicodeEscape(out, unit);
        } else {
            appendUtf8(out, unit);
        }
    }
    out += '"';
}

void JsonWriter::beginObject()
{
    beforeItem();
    m_out += '{';
    m_containerIsEmpty.push_back(true);
}

void JsonWriter::endObject()
{
    m_out += '}';
    m_containerIsEmpty.pop_back();
}

void JsonWriter::beginArray()
{
    beforeItem();
    m_out += '[';
    m_containerIsEmpty.push_back(true);
}

void JsonWriter::endArray()
{
    m_out += ']';
    m_containerIsEmpty.pop_back();
}

void JsonWriter::key(QStringView name)
{
    beforeItem();
    appendString(m_out, name);
    m_out += ':';
    m_afterKey = true;
}

void JsonWriter::value(QStringView text)
{
    beforeItem();
    appendString(m_out, text);
}

void JsonWriter::boolean(bool truth)
{
    beforeItem();
    m_out += truth ? "true" : "false";
}

void JsonWriter::number(qint64 integer)
{
    beforeItem();
    m_out += QByteArray::number(integer);
}

void JsonWriter::beforeItem()
{
    // A value right after its key needs no separator; any other item does
    // unless it is the first in its container.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_containerIsEmpty.empty())
        return;
    if (!m_containerIsEmpty.back())
        m_out += ',';
    m_containerIsEmpty.back() = false;
}

}  // namespace quorvel::report
