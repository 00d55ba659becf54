#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quorvel::xml {

/// Windows-1252 bytes to text; the five bytes that code page leaves
/// undefined map to the control characters of the same number.
QString decodeWindows1252(const char* data, qsizetype size);

/// UTF-8 bytes to text. Every byte that does not start a valid sequence
/// (stray continuation bytes, overlong forms, surrogates, values past
/// U+10FFFF, sequences cut short) is decoded as Windows-1252 on its own, so
/// that code-page text stored in a UTF-8 file survives.
QString decodeUtf8Lenient(const char* data, qsizetype size);

/// The same, written to \a dst, which must have room for \a size code units;
/// returns the end of what it wrote.
char16_t* decodeUtf8Lenient(const char* data, qsizetype size, char16_t* dst);

/// True when every byte belongs to a valid UTF-8 sequence: then decoding
/// leniently and encoding again gives the same bytes.
bool isWellFormedUtf8(const char* data, qsizetype size);

/// UTF-16 bytes (little- or big-endian) to text; an odd trailing byte is
/// dropped and unpaired surrogates become U+FFFD.
QString decodeUtf16(const char* data, qsizetype size, bool bigEndian);

/// Appends \a text to \a out as UTF-8; an unpaired surrogate becomes U+FFFD.
void appendUtf8(QByteArray& out, QStringView text);

/// The most bytes encodeUtf8() writes for one UTF-16 code unit.
constexpr qsizetype kMostUtf8BytesPerUnit = 3;

/// Writes \a codePoint (not a surrogate, at most U+10FFFF) as one to four
/// UTF-8 bytes at \a dst and returns the end of what it wrote.
char* encodeUtf8(char32_t codePoint, char* dst);

/// Writes \a text as UTF-8 at \a dst, which must have room for
/// kMostUtf8BytesPerUnit bytes a code unit, and returns the end of what it
/// wrote; an unpaired surrogate becomes U+FFFD.
char* encodeUtf8(QStringView text, char* dst);

/// The value of \a c as a hexadecimal digit (0-9, a-f, A-F), or -1. A
/// decimal digit has the same value, so one function reads both bases.
constexpr int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

/// Decodes the five predefined entities and numeric references from 0 to
/// 65534 in one pass from left to right. Anything else from "&" to the next
/// ";" stays as written, and so does an "&" that no ";" follows.
QString decodeEntities(QStringView raw);

}  // namespace quorvel::xml
