#pragma once

#include "xml/Node.h"

#include <QStringView>

#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::xml {

/// findFirstOf() one code unit at a time: the tail of the vector scan, and
/// the whole scan where the processor has no vector unit.
inline qsizetype findFirstOfScalar(const char16_t* data, qsizetype from, qsizetype size, char16_t a,
                                   char16_t b, char16_t c)
{
    for (qsizetype i = from; i < size; ++i)
        if (data[i] == a || data[i] == b || data[i] == c)
            return i;
    return size;
}

/// The index of the first of \a a, \a b or \a c in \a data from \a from to
/// \a size, or \a size when none is there. Eight code units at a time where
/// the processor allows: the reader looks for the end of every tag this way.
inline qsizetype findFirstOf(const char16_t* data, qsizetype from, qsizetype size, char16_t a, char16_t b,
                             char16_t c)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    const __m128i wantC = _mm_set1_epi16(short(c));
    for (; size - i >= 8; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)),
                         _mm_cmpeq_epi16(units, wantC));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    return findFirstOfScalar(data, i, size, a, b, c);
}

/// skipXmlSpace() one code unit at a time: the tail of the vector scan, and
/// the whole scan where the processor has no vector unit.
inline qsizetype skipXmlSpaceScalar(const char16_t* data, qsizetype from, qsizetype size)
{
    for (qsizetype i = from; i < size; ++i)
        if (!isXmlSpace(data[i]))
            return i;
    return size;
}

/// The index of the first character in \a data from \a from to \a size that
/// is not one of the four XML white-space characters, or \a size. Eight code
/// units at a time where the processor allows: the indentation between tags
/// is most of what a readable file holds between its tags.
inline qsizetype skipXmlSpace(const char16_t* data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(short(u' '));
    const __m128i lineFeed = _mm_set1_epi16(short(u'\n'));
    const __m128i carriageReturn = _mm_set1_epi16(short(u'\r'));
    const __m128i tab = _mm_set1_epi16(short(u'\t'));
    for (; size - i >= 8; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i blanks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, space), _mm_cmpeq_epi16(units, lineFeed)),
                         _mm_or_si128(_mm_cmpeq_epi16(units, carriageReturn), _mm_cmpeq_epi16(units, tab)));
        const int mask = _mm_movemask_epi8(blanks);
        if (mask != 0xFFFF)
            return i + __builtin_ctz(unsigned(~mask)) / 2;
    }
#endif
    return skipXmlSpaceScalar(data, i, size);
}

/// findFirstOf() over UTF-8 bytes read in place. The characters looked for
/// are ASCII, and in UTF-8 (valid or not) an ASCII byte always stands for
/// itself, so byte positions match character positions of the same text.
inline qsizetype findFirstOfScalar(const char* data, qsizetype from, qsizetype size, char a, char b, char c)
{
    for (qsizetype i = from; i < size; ++i)
        if (data[i] == a || data[i] == b || data[i] == c)
            return i;
    return size;
}

inline qsizetype findFirstOf(const char* data, qsizetype from, qsizetype size, char a, char b, char c)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi8(a);
    const __m128i wantB = _mm_set1_epi8(b);
    const __m128i wantC = _mm_set1_epi8(c);
    for (; size - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, wantA), _mm_cmpeq_epi8(bytes, wantB)),
                         _mm_cmpeq_epi8(bytes, wantC));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    return findFirstOfScalar(data, i, size, a, b, c);
}

inline qsizetype skipXmlSpaceScalar(const char* data, qsizetype from, qsizetype size)
{
    for (qsizetype i = from; i < size; ++i)
        if (!isXmlSpace(char16_t(data[i])))
            return i;
    return size;
}

/// skipXmlSpace() over UTF-8 bytes read in place.
inline qsizetype skipXmlSpace(const char* data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i tab = _mm_set1_epi8('\t');
    for (; size - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i blanks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, lineFeed)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, tab)));
        const int mask = _mm_movemask_epi8(blanks);
        if (mask != 0xFFFF)
            return i + __builtin_ctz(unsigned(~mask));
    }
#endif
    return skipXmlSpaceScalar(data, i, size);
}

/// True when \a a and \a b hold the same code units. Inline, for the short
/// names the reader compares on every tag.
inline bool sameUnits(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

}  // namespace quorvel::xml
