#pragma once

#include "CharScan.h"
#include "xml/StringPool.h"
#include "xml/TextCodec.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <string_view>

namespace quorvel::xml {

/// A run of a UTF-8 file's bytes, read in place.
///
/// The reader reads a UTF-8 file without decoding it first: every character
/// it looks for is ASCII, and an ASCII byte stands for itself in UTF-8, valid
/// or not, while every other byte decodes to a character outside ASCII. A
/// run cut at ASCII bytes therefore decodes to exactly the characters that
/// decoding the whole file gives for it.
using Utf8View = std::string_view;

/// The code unit at \a i as a character: a byte outside ASCII gives a value
/// from 0x80 on, which no delimiter of the reader has.
inline char16_t unitAt(const char16_t* data, qsizetype i) { return data[i]; }
inline char16_t unitAt(const char* data, qsizetype i) { return static_cast<unsigned char>(data[i]); }

inline qsizetype viewSize(QStringView view) { return view.size(); }
inline qsizetype viewSize(Utf8View view) { return qsizetype(view.size()); }
inline const char16_t* viewData(QStringView view) { return view.utf16(); }
inline const char* viewData(Utf8View view) { return view.data(); }

/// \a text as a string, decoded where it is UTF-8. An empty run gives an
/// empty string that is not null, as QStringView::toString gives it.
inline QString toText(QStringView text) { return text.toString(); }
QString toText(Utf8View text);

/// \a text through the pool of shared short texts.
inline QString internText(StringPool& pool, QStringView text) { return pool.intern(text); }
QString internText(StringPool& pool, Utf8View text);
/// The pool's lasting string for \a text, or nullptr where the pool does not take it.
inline const QString* lastingText(StringPool& pool, QStringView text) { return pool.lasting(text); }
const QString* lastingText(StringPool& pool, Utf8View text);

/// True when \a text holds the code units of \a string.
inline bool sameText(const QString& string, QStringView text) { return sameUnits(string, text); }
/// The same for a UTF-8 run whose length or bytes do not pair up with the
/// string's code units: decides by the decoded text.
bool sameTextDecoded(const QString& string, Utf8View text);
/// Over ASCII, each byte is one code unit of the same value, so a first
/// differing ASCII byte decides; once a byte outside ASCII comes, bytes and
/// code units no longer pair up and the decoded text decides.
inline bool sameText(const QString& string, Utf8View text)
{
    if (qsizetype(text.size()) != string.size())
        return sameTextDecoded(string, text);
    const char16_t* units = reinterpret_cast<const char16_t*>(string.constData());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
            return sameTextDecoded(string, text);
        if (units[i] != byte)
            return false;
    }
    return true;
}

/// True when \a text holds an "&".
inline bool hasAmpersand(QStringView text)
{
    return text.size() < 32 ? std::find(text.begin(), text.end(), u'&') != text.end() : text.contains(u'&');
}
inline bool hasAmpersand(Utf8View text) { return text.find('&') != Utf8View::npos; }

/// The decoded value of \a raw: entities replaced, and otherwise shared
/// through the pool.
template <typename View>
QString decodedText(StringPool& pool, View raw, bool hasReference)
{
    return hasReference ? decodeEntities(toText(raw)) : internText(pool, raw);
}

}  // namespace quorvel::xml
