#include "SourceText.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvel::xml {

namespace {

bool isAscii(Utf8View text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) != 0)
            return false;
#endif
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

/// The most bytes a text the pool keeps can take: it keeps texts of at most
/// 24 code units, and no code unit takes more than three bytes.
constexpr std::size_t kLongestPooledBytes = 72;

}  // namespace

QString toText(Utf8View text)
{
    if (text.empty())
        return QStringView(u"").toString();
    if (isAscii(text))
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    // The string made holds no more room than its characters take: short
    // texts are decoded on the stack first, long ones given back their spare room.
    constexpr std::size_t kStackUnits = 512;
    if (text.size() <= kStackUnits) {
        std::array<char16_t, kStackUnits> units;
        const char16_t* end = decodeUtf8Lenient(text.data(), qsizetype(text.size()), units.data());
        return QStringView(units.data(), end).toString();
    }
    QString decoded = decodeUtf8Lenient(text.data(), qsizetype(text.size()));
    decoded.squeeze();
    return decoded;
}

namespace {

/// Calls \a use with \a text decoded, which is no longer than kLongestPooledBytes.
/// Short ASCII texts, nearly every name and value, are widened in place;
/// anything else takes the decoder.
template <typename Use>
auto withShortDecoded(Utf8View text, Use use)
{
    std::array<char16_t, kLongestPooledBytes> units;
    unsigned char high = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        high |= byte;
        units[i] = byte;
    }
    if (high < 0x80)
        return use(QStringView(units.data(), qsizetype(text.size())));
    const char16_t* end = decodeUtf8Lenient(text.data(), qsizetype(text.size()), units.data());
    return use(QStringView(units.data(), end));
}

}  // namespace

QString internText(StringPool& pool, Utf8View text)
{
    if (text.size() > kLongestPooledBytes)
        return toText(text);
    return withShortDecoded(text, [&pool](QStringView units) { return pool.intern(units); });
}

const QString* lastingText(StringPool& pool, Utf8View text)
{
    if (text.size() > kLongestPooledBytes)
        return nullptr;
    return withShortDecoded(text, [&pool](QStringView units) { return pool.lasting(units); });
}

bool sameTextDecoded(const QString& string, Utf8View text)
{
    for (const char byte : text)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return string == toText(text);
    return false;  // ASCII of another length
}

}  // namespace quorvel::xml
