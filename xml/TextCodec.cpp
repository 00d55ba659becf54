/*
 * Converts bytes in Windows-1252, UTF-8 or UTF-16 into QString text, writes text back as UTF-8,
 * and replaces entity references in markup. The UTF-8 readers run quickly over ASCII and hand
 * every other byte to one sequence check, so the strict test and the lenient decoder agree on what
 * is valid. Where the check fails, the lenient decoder falls back to Windows-1252 for a single
 * byte. The pointer-based functions write into room the caller has provided and return the end of
 * what they wrote; the string versions size a buffer for the worst case and cut it afterwards.
 */
#include "xml/TextCodec.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::xml {

namespace {

// Windows-1252 for bytes 0x80..0x9F; the five undefined bytes keep their number.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kWindows1252High[byte - 0x80] : char16_t(byte);
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Length and code point of a valid UTF-8 sequence at \a p, or 0 when the
/// bytes there do not form one.
int validSequence(const unsigned char* p, const unsigned char* end, char32_t& codePoint)
{
    const unsigned char lead = p[0];
    int length;
    char32_t minimum;
    // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only values past
    // 0x10FFFF, so they fail here along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before any further byte is read, so a sequence cut off by the end of the data counts
    // as invalid.
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(p[i]))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // The lead byte alone does not rule out overlong forms: E0 80 80 yields 0, below the minimum
    // of 0x800. Encoded surrogates and values above 0x10FFFF are refused here too.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

/// Widens the ASCII bytes from \a p on into \a dst and returns where the
/// first other byte stands: most of any file is ASCII, sixteen bytes at a
/// time where the processor allows.
const unsigned char* widenAscii(const unsigned char* p, const unsigned char* end, char16_t*& dst)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The mask collects the top bit of each byte, so any non-zero value means a byte outside
        // ASCII; the loop below then widens the ASCII bytes before it.
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        // Interleaving with zero bytes makes each ASCII byte the low half of a little-endian code
        // unit.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), _mm_unpackhi_epi8(bytes, zero));
        p += 16;
        dst += 16;
    }
#endif
    while (p < end && *p < 0x80)
        *dst++ = *p++;
    return p;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

QString decodeWindows1252(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < size; ++i)
        dst[i] = windows1252(static_cast<unsigned char>(data[i]));
    return out;
}

QString decodeUtf8Lenient(const char* data, qsizetype size)
{
    QString out(size, Qt::Uninitialized);  // never more code units than bytes
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    out.truncate(decodeUtf8Lenient(data, size, begin) - begin);
    return out;
}

char16_t* decodeUtf8Lenient(const char* data, qsizetype size, char16_t* dst)
{
    auto* p = reinterpret_cast<const unsigned char*>(data);
    auto* const end = p + size;
    // The condition does work as well: it copies the next ASCII run and moves both p and dst past
    // it, so the body starts at a byte outside ASCII.
    while ((p = widenAscii(p, end, dst)) < end) {
        char32_t codePoint = 0;
        const int length = validSequence(p, end, codePoint);
        // Only the one byte is consumed, so the bytes after it get their own chance to start a
        // sequence: E2 41 becomes U+00E2 and then "A".
        if (length == 0) {
            *dst++ = windows1252(*p++);
        } else if (codePoint < 0x10000) {
            *dst++ = char16_t(codePoint);
            p += length;
        } else {
            // A character above 0xFFFF becomes a surrogate pair: 0x1F600 leaves 0xF600, giving
            // 0xD83D and 0xDE00.
            codePoint -= 0x10000;
            *dst++ = char16_t(0xD800 + (codePoint >> 10));
            *dst++ = char16_t(0xDC00 + (codePoint & 0x3FF));
            p += length;
        }
    }
    return dst;
}

// True for empty input. When it holds, decodeUtf8Lenient() never needs its Windows-1252 fallback
// on the same bytes.
bool isWellFormedUtf8(const char* data, qsizetype size)
{
    auto* p = reinterpret_cast<const unsigned char*>(data);
    auto* const end = p + size;
    while (p < end) {
#if defined(__SSE2__)
        while (end - p >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0)
            p += 16;
#endif
        while (p < end && *p < 0x80)
            ++p;
        if (p == end)
            break;
        char32_t codePoint = 0;
        const int length = validSequence(p, end, codePoint);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

QString decodeUtf16(const char* data, qsizetype size, bool bigEndian)
{
    // An odd last byte makes no code unit and is dropped.
    const qsizetype units = size / 2;
    QString out(units, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    auto* p = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = p[2 * i], b = p[2 * i + 1];
        dst[i] = bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a);
    }
    // Runs once all units are in place, since judging a surrogate needs its neighbour. A proper
    // pair is stepped over whole; a high or low one standing alone becomes U+FFFD.
    for (qsizetype i = 0; i < units; ++i) {
        if (isHighSurrogate(dst[i]) && i + 1 < units && isLowSurrogate(dst[i + 1]))
            ++i;
        else if (isHighSurrogate(dst[i]) || isLowSurrogate(dst[i]))
            dst[i] = 0xFFFD;
    }
    return out;
}

void appendUtf8(QByteArray& out, QStringView text)
{
    // Room for the worst case first, then one pass with plain pointer writes.
    const qsizetype start = out.size();
    const qsizetype worst = start + kMostUtf8BytesPerUnit * text.size();
    // At least doubling the capacity keeps many small appends from reallocating each time.
    if (out.capacity() < worst)
        out.reserve(std::max(worst, 2 * out.capacity()));
    // The size must cover the worst case before the encoder writes through the raw pointer; the
    // last resize cuts it to the bytes written, counting what was there before.
    out.resize(worst);
    char* const end = encodeUtf8(text, out.data() + start);
    out.resize(end - out.constData());
}

// Needs room for up to four bytes and does not check for surrogates, which the overload for whole
// strings replaces before calling. The last continuation byte is shared by all the longer forms:
// 0x20AC gives E2, 82, then AC.
char* encodeUtf8(char32_t codePoint, char* dst)
{
    if (codePoint < 0x80) {
        *dst++ = char(codePoint);
        return dst;
    }
    if (codePoint < 0x800) {
        *dst++ = char(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        *dst++ = char(0xE0 | (codePoint >> 12));
        *dst++ = char(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        *dst++ = char(0xF0 | (codePoint >> 18));
        *dst++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *dst++ = char(0x80 | ((codePoint >> 6) & 0x3F));
    }
    *dst++ = char(0x80 | (codePoint & 0x3F));
    return dst;
}

char* encodeUtf8(QStringView text, char* dst)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            *dst++ = char(c);
            continue;
        }
        // The low surrogate is consumed together with the high one: 0xD83D 0xDE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. One without its partner is written as U+FFFD.
        if (isHighSurrogate(char16_t(c)) && p < end && isLowSurrogate(*p))
            c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        dst = encodeUtf8(c, dst);
    }
    return dst;
}

namespace {

// decodeEntities() stores a value as a single code unit, so a reference above this bound is not
// decoded.
constexpr int kLargestReference = 65534;

/// The value of \a c as a digit of \a base (10 or 16), or -1.
int digitValue(char16_t c, int base)
{
    const int value = hexDigitValue(c);
    return value < base ? value : -1;
}

/// The character that \a entity (without "&" and ";") stands for, or -1.
int entityValue(QStringView entity)
{
    if (entity == u"amp")
        return u'&';
    if (entity == u"lt")
        return u'<';
    if (entity == u"gt")
        return u'>';
    if (entity == u"apos")
        return u'\'';
    if (entity == u"quot")
        return u'"';
    // Requiring two characters makes the look at digits[0] below valid. Failure is -1 because 0 is
    // a value that "#0" can give.
    if (entity.size() < 2 || entity[0] != u'#')
        return -1;
    int base = 10;
    QStringView digits = entity.mid(1);
    if (digits[0] == u'x' || digits[0] == u'X') {
        base = 16;
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return -1;
    int value = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c.unicode(), base);
        if (digit < 0)
            return -1;
        value = value * base + digit;
        // Checked after every digit, so the value stays small enough that the next multiplication
        // cannot overflow, however many digits follow: "#65535" fails at its last digit.
        if (value > kLargestReference)
            return -1;
    }
    return value;
}

}  // namespace

QString decodeEntities(QStringView raw)
{
    qsizetype amp = raw.indexOf(u'&');
    if (amp < 0)
        return raw.toString();
    QString out;
    // Enough for the whole result, as a reference is always longer than the one unit replacing it.
    out.reserve(raw.size());
    qsizetype done = 0;
    while (amp >= 0) {
        const qsizetype semicolon = raw.indexOf(u';', amp + 1);
        if (semicolon < 0)
            break;
        const int value = entityValue(raw.mid(amp + 1, semicolon - amp - 1));
        // An unknown reference leaves done where it is, so its characters are copied unchanged
        // with the next run of plain text.
        if (value >= 0) {
            out.append(raw.mid(done, amp - done));
            out.append(QChar(char16_t(value)));
            done = semicolon + 1;
        }
        // The search goes on in the source, never in the output, so "&amp;lt;" gives "&lt;" and is
        // not decoded a second time.
        amp = raw.indexOf(u'&', semicolon + 1);
    }
    out.append(raw.mid(done));
    return out;
}

}  // namespace quorvel::xml
