#include "xml/FileName.h"

#include "xml/TextCodec.h"

namespace quorvel::xml {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

struct Sequence {
    char32_t code = 0;
    qsizetype length = 0;  // 0: no valid sequence starts here
};

/// What the first byte of a multi-byte sequence says: its length, its own
/// bits of the code point and the least code point that length may encode.
struct Lead {
    qsizetype length = 0;  // 0: no sequence starts with this byte
    char32_t bits = 0;
    char32_t least = 0;
};

Lead leadOf(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, char32_t(byte & 0x1F), 0x80};
    if (byte >= 0xE0 && byte <= 0xEF)
        return {3, char32_t(byte & 0x0F), 0x800};
    if (byte >= 0xF0 && byte <= 0xF4)
        return {4, char32_t(byte & 0x07), 0x10000};
    return {};
}

/// The shortest-form UTF-8 sequence at the start of \a bytes, which is not
/// empty; surrogates and values past U+10FFFF are not valid.
Sequence sequenceAt(QByteArrayView bytes)
{
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80)
        return {first, 1};
    const Lead lead = leadOf(first);
    if (lead.length == 0 || bytes.size() < lead.length)
        return {};
    char32_t code = lead.bits;
    for (qsizetype i = 1; i < lead.length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < lead.least || code > 0x10FFFF || surrogate)
        return {};
    return {code, lead.length};
}

}  // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const Sequence sequence = sequenceAt(bytes);
        if (sequence.length == 0) {
            name += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[0])));
            bytes = bytes.sliced(1);
            continue;
        }
        const char32_t code[] = {sequence.code};
        name += sequence.code > 0xFFFF ? QString::fromUcs4(code, 1) : QString(QChar(char16_t(sequence.code)));
        bytes = bytes.sliced(sequence.length);
    }
    return name;
}

QByteArray fileNameBytes(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size() * kMostUtf8BytesPerUnit);
    qsizetype runStart = 0;
    // Runs between escapes are plain text; each escape is its byte.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool followsHigh = i > 0 && QChar::isHighSurrogate(name[i - 1].unicode());
        const int byte = escapedByte(name[i].unicode());
        if (byte < 0 || followsHigh)
            continue;
        appendUtf8(bytes, name.sliced(runStart, i - runStart));
        bytes += char(byte);
        runStart = i + 1;
    }
    appendUtf8(bytes, name.sliced(runStart));
    return bytes;
}

}  // namespace quorvel::xml
