#include "report/JsonWriter.h"

#include "xml/TextCodec.h"

namespace quorvel::report {

namespace {

constexpr qsizetype kOwnSinkSize = 64 * 1024;

void appendUnicodeEscape(xml::ByteSink& out, char16_t unit)
{
    static const char kHex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out.append(kHex[(unit >> shift) & 0xF]);
}

void appendUtf8(xml::ByteSink& out, char32_t codePoint)
{
    char* at = out.room(4);
    out.advanceTo(xml::encodeUtf8(codePoint, at));
}

/// The length of the run at the start of \a text that JSON writes as it
/// stands: printable ASCII other than the quote and the backslash.
qsizetype plainAsciiRun(QStringView text)
{
    qsizetype length = 0;
    while (length < text.size()) {
        const char16_t unit = text[length].unicode();
        if (unit < 0x20 || unit >= 0x80 || unit == u'"' || unit == u'\\')
            break;
        ++length;
    }
    return length;
}

void appendAscii(xml::ByteSink& out, QStringView run)
{
    char* at = out.room(run.size());
    for (QChar c : run)
        *at++ = char(c.unicode());
    out.advanceTo(at);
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

JsonWriter::JsonWriter() : m_ownSink(std::in_place, kOwnSinkSize), m_out(*m_ownSink) {}

JsonWriter::JsonWriter(xml::ByteSink& sink) : m_out(sink) {}

QByteArray JsonWriter::bytes() { return m_out.finish(); }

/// Most text is plain ASCII, copied in runs; the rest a unit at a time.
void JsonWriter::appendString(QStringView text)
{
    xml::ByteSink& out = m_out;
    out.append('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype run = plainAsciiRun(text.mid(i));
        if (run != 0) {
            appendAscii(out, text.mid(i, run));
            i += run - 1;
            continue;
        }
        const char16_t unit = text[i].unicode();
        const bool pairFollows = QChar::isHighSurrogate(unit) && i + 1 < text.size()
                                 && QChar::isLowSurrogate(text[i + 1].unicode());
        if (const char escape = shortEscape(unit)) {
            out.append('\\');
            out.append(escape);
        } else if (pairFollows) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit < 0x20 || QChar::isSurrogate(unit)) {
            appendUnicodeEscape(out, unit);
        } else {
            appendUtf8(out, unit);
        }
    }
    out.append('"');
}

void JsonWriter::beginObject()
{
    beforeItem();
    m_out.append('{');
    m_containerIsEmpty.push_back(true);
}

void JsonWriter::endObject()
{
    m_out.append('}');
    m_containerIsEmpty.pop_back();
}

void JsonWriter::beginArray()
{
    beforeItem();
    m_out.append('[');
    m_containerIsEmpty.push_back(true);
}

void JsonWriter::endArray()
{
    m_out.append(']');
    m_containerIsEmpty.pop_back();
}

void JsonWriter::key(QStringView name)
{
    beforeItem();
    appendString(name);
    m_out.append(':');
    m_afterKey = true;
}

void JsonWriter::value(QStringView text)
{
    beforeItem();
    appendString(text);
}

void JsonWriter::boolean(bool truth)
{
    beforeItem();
    if (truth)
        m_out.append("true");
    else
        m_out.append("false");
}

void JsonWriter::number(qint64 integer)
{
    beforeItem();
    const QByteArray digits = QByteArray::number(integer);
    m_out.append(digits.constData(), digits.size());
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
        m_out.append(',');
    m_containerIsEmpty.back() = false;
}

}  // namespace quorvel::report
