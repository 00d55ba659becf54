/*
 * Turns text, numbers and links into forms fit for an HTML page. Escaping reserves worst-case room
 * in the sink once, writes through a bare pointer that the put helpers advance without bounds
 * checks, and then tells the sink where it stopped. Title extraction goes the other way: it walks
 * a fragment of HTML, drops tags, decodes references and passes the characters to a collapser of
 * blanks. Titles and links come out unescaped, so they still have to go through the escaping.
 */
#include "HtmlText.h"

#include "xml/Node.h"

#include <charconv>
#include <cstring>

namespace quorvel::report::html {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The longest text one UTF-16 unit can turn into: "&quot;".
constexpr qsizetype kMostBytesPerUnit = 6;

char* put(char* out, const char* literal, std::size_t size)
{
    std::memcpy(out, literal, size);
    return out + size;
}

// Writes one code point as one to four bytes; U+00E9, for example, takes the second branch and
// becomes 0xC3 0xA9. Surrogate halves are not tested for here, so callers must pair or replace
// them first, or the output would not be valid UTF-8.
char* putUtf8(char* out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

// HTML allows tab, line feed and carriage return among the control characters.
bool isForbiddenControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c < 0xA0);
}

// XML 1.0 has no place for U+FFFE and U+FFFF, unlike the other noncharacters.
bool isNonCharacter(char16_t c) { return c == 0xFFFE || c == 0xFFFF; }

char* putAscii(char* out, char16_t c)
{
    switch (c) {
    case u'&':
        return put(out, "&amp;", 5);
    case u'<':
        return put(out, "&lt;", 4);
    case u'>':
        return put(out, "&gt;", 4);
    case u'"':
        return put(out, "&quot;", 6);
    case u'\'':
        return put(out, "&#39;", 5);
    default:
        if (isForbiddenControl(c))
            return putUtf8(out, kReplacement);
        *out = char(c);
        return out + 1;
    }
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlphanumeric(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// A < counts as markup only before a letter, /, ! or ?, so "a < b" keeps its sign as text, and so
// does a < at the very end.
bool startsTag(QStringView text, qsizetype at)
{
    if (text[at] != u'<' || at + 1 >= text.size())
        return false;
    const QChar next = text[at + 1];
    return isAsciiLetter(next) || next == u'/' || next == u'!' || next == u'?';
}

/// Whether the tag between < and > (\a inside) ends a line of text.
bool breaksLine(QStringView inside)
{
    if (inside.startsWith(u'/'))
        inside = inside.mid(1);
    // The name stops at the first character that is not a letter or digit: "br/" gives "br", while
    // "pre" stays whole and matches nothing.
    qsizetype length = 0;
    while (length < inside.size() && isAsciiAlphanumeric(inside[length]))
        ++length;
    const QStringView name = inside.first(length);
    for (QStringView breaking : {u"br", u"p", u"div"})
        if (xml::equalsAsciiCaseInsensitive(name, breaking))
            return true;
    return false;
}

struct Reference {
    char32_t code;
    qsizetype length;
};

std::optional<char32_t> numericReference(QStringView digits)
{
    int base = 10;
    if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
        base = 16;
        digits = digits.mid(1);
    }
    // Stays false for an empty string, and toUInt leaves it false on overflow or stray characters.
    // Surrogate values are refused below because CollapsedText would store them as a lone unit.
    bool ok = false;
    const uint code = digits.isEmpty() ? 0 : digits.toUInt(&ok, base);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return std::nullopt;
    return char32_t(code);
}

/// The character reference \a text begins with (it begins with "&"), or nothing.
std::optional<Reference> readReference(QStringView text)
{
    // Just long enough for the highest code point in either base: "&#x10FFFF;" and "&#1114111;"
    // are both ten units. The limit also keeps each ampersand from starting a search through the
    // rest of the text.
    constexpr qsizetype kLongestReference = 10;
    const qsizetype semicolon = text.first(std::min(text.size(), kLongestReference)).indexOf(u';');
    // indexOf gives -1 without a semicolon and 1 for "&;", which has no name.
    if (semicolon < 2)
        return std::nullopt;
    const QStringView name = text.sliced(1, semicolon - 1);
    const qsizetype length = semicolon + 1;
    if (name.startsWith(u'#')) {
        const std::optional<char32_t> code = numericReference(name.mid(1));
        return code ? std::optional<Reference>(Reference{*code, length}) : std::nullopt;
    }
    static constexpr std::pair<const char16_t*, char32_t> kNamed[] = {
        {u"amp", U'&'}, {u"lt", U'<'}, {u"gt", U'>'}, {u"quot", U'"'}, {u"apos", U'\''}, {u"nbsp", 0xA0}};
    for (const auto& [entity, code] : kNamed)
        if (name == QStringView(entity))
            return Reference{code, length};
    return std::nullopt;
}

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

/// Plain text with runs of blanks collapsed to one and none at either end.
class CollapsedText {
public:
    void add(char32_t code)
    {
        if (isBlank(code)) {
            // Only remembered, not written: a blank before the first character is forgotten, and
            // one at the end stays pending and is not added. A no-break space is not a blank here
            // and is kept.
            m_blankPending = !m_text.isEmpty();
            return;
        }
        if (m_blankPending)
            m_text += u' ';
        m_blankPending = false;
        if (code > 0xFFFF) {
            const char32_t both[] = {code};
            m_text += QString::fromUcs4(both, 1);
        } else {
            m_text += QChar(char16_t(code));
        }
    }
    bool isEmpty() const { return m_text.isEmpty(); }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
    bool m_blankPending = false;
};

}  // namespace

void appendEscaped(xml::ByteSink& sink, QStringView text)
{
    char* out = sink.room(text.size() * kMostBytesPerUnit);
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    while (unit < end) {
        const char16_t c = *unit++;
        if (c < 0x80) {
            out = putAscii(out, c);
        } else if (QChar::isHighSurrogate(c) && unit < end && QChar::isLowSurrogate(*unit)) {
            out = putUtf8(out, QChar::surrogateToUcs4(c, *unit++));
        } else if (QChar::isSurrogate(c) || isForbiddenControl(c) || isNonCharacter(c)) {
            out = putUtf8(out, kReplacement);
        } else {
            out = putUtf8(out, c);
        }
    }
    sink.advanceTo(out);
}

QByteArray escaped(QStringView text)
{
    xml::ByteSink sink(text.size() * kMostBytesPerUnit);
    appendEscaped(sink, text);
    return sink.finish();
}

void appendNumber(xml::ByteSink& sink, qint64 number)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not needed.
    constexpr qsizetype kDigits = 24;
    char* out = sink.room(kDigits);
    sink.advanceTo(std::to_chars(out, out + kDigits, number).ptr);
}

std::optional<QStringView> webLink(QStringView link)
{
    // Browsers drop C0 controls and blanks around an address before reading it.
    while (!link.isEmpty() && link.front().unicode() <= 0x20)
        link = link.mid(1);
    while (!link.isEmpty() && link.back().unicode() <= 0x20)
        link.chop(1);
    // The length must be greater, not equal, so a bare "http:" is no link. The result points into
    // the caller's text and must not outlive it.
    for (QStringView scheme : {u"http:", u"https:"})
        if (link.size() > scheme.size() && xml::equalsAsciiCaseInsensitive(link.first(scheme.size()), scheme))
            return link;
    return std::nullopt;
}

QString checkpointTitle(QStringView catalogueText)
{
    CollapsedText title;
    qsizetype at = 0;
    while (at < catalogueText.size()) {
        const QChar c = catalogueText[at];
        // A line feed before any text falls through and is dropped as a leading blank. One written
        // as "&#10;" is decoded below and treated as a blank, so it does not end the title.
        if (c == u'\n' && !title.isEmpty())
            break;
        if (startsTag(catalogueText, at)) {
            const qsizetype close = catalogueText.indexOf(u'>', at);
            // An unclosed tag ends the title. A breaking tag before any text is skipped, so
            // "<p>Name<br>More" gives "Name".
            if (close < 0 || (breaksLine(catalogueText.sliced(at + 1, close - at - 1)) && !title.isEmpty()))
                break;
            at = close + 1;
            continue;
        }
        if (c == u'&') {
            if (const std::optional<Reference> reference = readReference(catalogueText.mid(at))) {
                title.add(reference->code);
                at += reference->length;
                continue;
            }
        }
        // An ampersand that starts no known reference is kept as it is. Surrogate pairs pass
        // through one unit at a time and stand together again in the string.
        title.add(c.unicode());
        ++at;
    }
    return title.take();
}

}  // namespace quorvel::report::html
