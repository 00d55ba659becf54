/*
 * Judges the bytes of a finished report and describes the first thing wrong with it; a null string
 * means nothing was found. reportFailure picks the checker by the format's word, and each checker
 * tests the encoding before it looks at the structure. HTML goes through HtmlScan, whose collected
 * markup is then held against the survey's own texts to find any written without escaping. CSV is
 * split by parseCsv and its records are checked for field count and formulas, while JSON is left
 * to Qt's parser. Comparison reports get a lighter check: apart from JSON, only their beginning is
 * tested.
 */
#include "ReportChecks.h"

#include "report/Report.h"
#include "xml/Document.h"
#include "xml/TreeWalk.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace quorvel::fuzz {

namespace {

/// A few bytes of \a bytes from \a at, to show where a check failed.
QString excerpt(const QByteArray& bytes, qsizetype at)
{
    // The window is 48 bytes long and starts 16 before the failure, or at byte 0 when the failure
    // lies nearer to the start. Percent-encoding keeps control bytes and broken UTF-8 readable in
    // the message.
    return QString::fromUtf8(
        bytes.mid(std::max<qsizetype>(at - 16, 0), 48).toPercentEncoding(" <>/=\"'&;:.,-_"));
}

/// \a text with its control characters written as \xNN.
QString visible(const QString& text)
{
    QString shown;
    // A line feed becomes \x0a and a delete character \x7f, so that the message stays on one line.
    for (QChar c : text)
        shown += c < u' ' || c == u'\x7f' ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'))
                                          : QString(c);
    return shown;
}

QString failureAt(const QByteArray& bytes, qsizetype at, const QString& what)
{
    return QStringLiteral("%1 at byte %2: \"%3\"").arg(what).arg(at).arg(excerpt(bytes, at));
}

// --- UTF-8 and the characters HTML allows ---

struct Decoded {
    char32_t code;
    qsizetype length;
};

/// The character \a bytes hold at \a at in strict UTF-8 (no overlong form, no
/// surrogate, nothing past U+10FFFF), or nothing.
std::optional<Decoded> decodeAt(const QByteArray& bytes, qsizetype at)
{
    // The caller must pass a position inside the bytes; only the continuation bytes are checked
    // against the end.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return Decoded{lead, 1};
    qsizetype length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // The lead byte gives the length, the first bits of the code and the least code that needs
    // this length. E2 82 AC has length 3 and starts with 2; the next bytes make it 0x82 and then
    // 0x20AC, which is above 0x800 and accepted.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte in the lead position (0x80 to 0xBF) ends up here, as do 0xF8 and
        // above.
        return std::nullopt;
    }
    if (at + length > bytes.size())
        return std::nullopt;
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    // The first test refuses overlong forms: C0 AF decodes to 0x2F, which is below the 0x80 that
    // two bytes must reach.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
        return std::nullopt;
    return Decoded{code, length};
}

bool isHtmlForbidden(char32_t code)
{
    // Tab, line feed and carriage return are the control characters let through. The second range
    // covers delete and the C1 controls.
    const bool control =
        (code < 0x20 && code != U'\t' && code != U'\n' && code != U'\r') || (code >= 0x7F && code < 0xA0);
    return control || code == 0xFFFE || code == 0xFFFF;
}

/// Whether \a bytes are UTF-8 throughout and, for \a html, hold only the
/// characters a page may hold raw.
QString characterFailure(const QByteArray& bytes, bool html)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const std::optional<Decoded> decoded = decodeAt(bytes, at);
        if (!decoded)
            return failureAt(bytes, at, QStringLiteral("invalid UTF-8"));
        if (html && isHtmlForbidden(decoded->code))
            return failureAt(bytes, at,
                             QStringLiteral("U+%1 in the page").arg(uint(decoded->code), 4, 16, QChar(u'0')));
        // The decoded length is at least 1, so the loop moves on with every character.
        at += decoded->length;
    }
    return {};
}

// --- HTML markup ---

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// Setting bit 0x20 turns "A" to "F" into "a" to "f", so one range covers both cases.
bool isAsciiHex(char c) { return isAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Expects the name in lower case, as HtmlScan::name returns it.
bool isVoidElement(const QByteArray& name)
{
    static const std::array<QByteArray, 13> names{"area",  "base", "br",   "col",    "embed", "hr", "img",
                                                  "input", "link", "meta", "source", "track", "wbr"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Reads a page as its tags and text: every "<" must open a tag, a closing
/// tag or a comment, the tags must nest, and every "&" must open a character
/// reference. What is left of the page with its text taken out is kept, to
/// tell the report's own markup from a survey's text written as it is.
class HtmlScan {
public:
    // Keeps a reference to the page, which must outlive the scan.
    explicit HtmlScan(const QByteArray& page) : m_page(page) {}

    QString run();
    const QByteArray& markup() const { return m_markup; }

private:
    // Past the end it gives a null character, which matches none of the characters looked for, so
    // looking ahead needs no bounds check of its own. A negative position is not allowed.
    char at(qsizetype pos) const { return pos < m_page.size() ? m_page[pos] : '\0'; }
    QString fail(const QString& what) const { return failureAt(m_page, m_pos, what); }
    QString text();
    QString reference();
    QString tag();
    QString openingTag();
    QString closingTag();
    QString attributeValue();
    QString rawText(const QByteArray& element);
    QByteArray name();
    bool attributeName();

    const QByteArray& m_page;
    qsizetype m_pos = 0;
    // The elements still open, innermost last. Void elements are not put here.
    std::vector<QByteArray> m_open;
    // The tags, comments and raw text met so far, with a \x01 wherever text was left out.
    QByteArray m_markup;
};

QString HtmlScan::run()
{
    // Both branches consume at least one character or fail, so the loop ends.
    while (m_pos < m_page.size()) {
        const QString failure = at(m_pos) == '<' ? tag() : text();
        if (!failure.isNull())
            return failure;
    }
    if (!m_open.empty())
        return fail(QStringLiteral("<%1> is never closed").arg(QString::fromUtf8(m_open.back())));
    return {};
}

QString HtmlScan::text()
{
    // The mark keeps the tags on both sides of a text apart: "<b>hi</b>" leaves "<b>", \x01 and
    // "</b>". A survey text "<b>hi</b>" written raw is thus found in the page but not in the
    // markup.
    m_markup.append('\x01');
    while (m_pos < m_page.size() && at(m_pos) != '<') {
        if (at(m_pos) == '&') {
            if (QString failure = reference(); !failure.isNull())
                return failure;
        } else {
            ++m_pos;
        }
    }
    return {};
}

/// A named, decimal or hexadecimal reference ending in ";".
QString HtmlScan::reference()
{
    // An end of -1 marks a malformed reference. In "&#x27;" the digits start after the "x" and the
    // end stops at ";"; "&#x;" has no digits and fails. Only the form is checked, so neither the
    // name nor the number is looked up.
    qsizetype end = m_pos + 1;
    if (at(end) == '#') {
        ++end;
        const bool hex = at(end) == 'x' || at(end) == 'X';
        end += hex ? 1 : 0;
        const qsizetype digits = end;
        while (hex ? isAsciiHex(at(end)) : isAsciiDigit(at(end)))
            ++end;
        if (end == digits)
            end = -1;
    } else {
        const qsizetype letters = end;
        while (isAsciiLetter(at(end)) || isAsciiDigit(at(end)))
            ++end;
        // A name may hold digits but must start with a letter.
        if (end == letters || !isAsciiLetter(at(letters)))
            end = -1;
    }
    // The sign is tested first because at() must not be given -1.
    if (end < 0 || at(end) != ';')
        return fail(QStringLiteral("an \"&\" that opens no character reference"));
    m_pos = end + 1;
    return {};
}

QByteArray HtmlScan::name()
{
    const qsizetype start = m_pos;
    while (isAsciiLetter(at(m_pos)) || isAsciiDigit(at(m_pos)))
        ++m_pos;
    // Lower case makes the comparisons with open, void and raw text elements independent of how
    // the tag was written.
    return m_page.mid(start, m_pos - start).toLower();
}

/// Anything up to a blank, a quote, "=", "/" or ">"; false when empty.
bool HtmlScan::attributeName()
{
    const qsizetype start = m_pos;
    while (m_pos < m_page.size() && !isHtmlSpace(at(m_pos)) && !QByteArrayView("\"'=/>").contains(at(m_pos)))
        ++m_pos;
    return m_pos > start;
}

QString HtmlScan::tag()
{
    // The start is kept so that the whole tag can be copied to the markup once one of the branches
    // has moved m_pos past it.
    const qsizetype start = m_pos;
    QString failure;
    if (m_page.mid(m_pos, 4) == "<!--") {
        // The search starts after the "<!--", so its own dashes cannot serve as the end of the
        // comment.
        const qsizetype end = m_page.indexOf("-->", m_pos + 4);
        if (end < 0)
            return fail(QStringLiteral("a comment never closed"));
        m_pos = end + 3;
    } else if (m_page.mid(m_pos, 9).toLower() == "<!doctype") {
        const qsizetype end = m_page.indexOf('>', m_pos);
        if (end < 0)
            return fail(QStringLiteral("a doctype never closed"));
        m_pos = end + 1;
    } else if (at(m_pos + 1) == '/') {
        failure = closingTag();
    } else if (isAsciiLetter(at(m_pos + 1))) {
        failure = openingTag();
    } else {
        return fail(QStringLiteral("a \"<\" in text"));
    }
    m_markup.append(m_page.mid(start, m_pos - start));
    return failure;
}

QString HtmlScan::closingTag()
{
    m_pos += 2;
    const QByteArray element = name();
    while (isHtmlSpace(at(m_pos)))
        ++m_pos;
    if (element.isEmpty() || at(m_pos) != '>')
        return fail(QStringLiteral("a malformed closing tag"));
    ++m_pos;
    // Only the innermost open element may be closed, so "<b><i></b>" fails at "</b>". A closing
    // tag for a void element fails as well, since none is ever put on the list.
    if (m_open.empty() || m_open.back() != element)
        return fail(QStringLiteral("</%1> closes %2")
                        .arg(QString::fromUtf8(element),
                             m_open.empty() ? QStringLiteral("nothing") : QString::fromUtf8(m_open.back())));
    m_open.pop_back();
    return {};
}

QString HtmlScan::openingTag()
{
    ++m_pos;
    const QByteArray element = name();
    for (;;) {
        // Remembers where the blanks began: an attribute must be set off by at least one, so
        // a="1"b="2" is refused. A tag cut off by the end of the page also fails in this loop,
        // because no name can be read there.
        const qsizetype before = m_pos;
        while (isHtmlSpace(at(m_pos)))
            ++m_pos;
        if (at(m_pos) == '>' || (at(m_pos) == '/' && at(m_pos + 1) == '>'))
            break;
        if (m_pos == before || !attributeName())
            return fail(QStringLiteral("a malformed attribute in <%1>").arg(QString::fromUtf8(element)));
        // An attribute without "=" is accepted as it is, with no value to read.
        if (at(m_pos) == '=') {
            ++m_pos;
            if (QString failure = attributeValue(); !failure.isNull())
                return failure;
        }
    }
    const bool selfClosing = at(m_pos) == '/';
    m_pos += selfClosing ? 2 : 1;
    // Void elements are done here, with or without the slash, and never wait for a closing tag.
    if (isVoidElement(element))
        return {};
    if (selfClosing)
        return fail(QStringLiteral("<%1/> is no void element").arg(QString::fromUtf8(element)));
    // Style and script content is not HTML text, so a "<" or "&" in it must not reach tag() or
    // reference().
    if (element == "style" || element == "script")
        return rawText(element);
    m_open.push_back(element);
    return {};
}

/// A value in double quotes, where "&" opens references and "<" has no place.
QString HtmlScan::attributeValue()
{
    // Stricter than HTML itself, which also allows single quotes and unquoted values.
    if (at(m_pos) != '"')
        return fail(QStringLiteral("an attribute value without quotes"));
    ++m_pos;
    while (m_pos < m_page.size() && at(m_pos) != '"') {
        if (at(m_pos) == '<')
            return fail(QStringLiteral("a \"<\" in an attribute value"));
        if (at(m_pos) == '&') {
            if (QString failure = reference(); !failure.isNull())
                return failure;
        } else {
            ++m_pos;
        }
    }
    // The loop also stops at the end of the page, so the closing quote has to be checked again.
    if (at(m_pos) != '"')
        return fail(QStringLiteral("an attribute value never closed"));
    ++m_pos;
    return {};
}

/// The content of a style or script element, up to its closing tag.
QString HtmlScan::rawText(const QByteArray& element)
{
    // Lowering the case changes no length, so a position found in the copy holds for the page
    // itself.
    const qsizetype end = m_page.toLower().indexOf("</" + element, m_pos);
    if (end < 0)
        return fail(QStringLiteral("<%1> is never closed").arg(QString::fromUtf8(element)));
    m_markup.append(m_page.mid(m_pos, end - m_pos));
    m_pos = end;
    // m_pos now stands at the closing tag, which the main loop reads next; the element must be on
    // the list for closingTag to match it.
    m_open.push_back(element);
    return {};
}

/// Every attribute value and text of the survey that holds a "<".
QStringList textsWithMarkup(const xml::Document& survey)
{
    QStringList texts;
    // Only texts with a "<" are useful here: escaping replaces that character, so finding such a
    // text raw in the page is a sign that it was not escaped.
    const auto note = [&texts](const QString& text) {
        if (text.contains(u'<'))
            texts.append(text);
    };
    xml::walkTree(survey.top(), [&](const xml::Node& node, int) {
        note(node.text());
        for (const xml::Attribute& attribute : node.attributes())
            note(attribute.value.toString());
    });
    return texts;
}

QString htmlFailure(const QByteArray& page, const xml::Document& survey)
{
    // Comes before the scan because it rules out control characters, so the \x01 that the scan
    // adds cannot be confused with one from the page.
    if (QString failure = characterFailure(page, true); !failure.isNull())
        return failure;
    HtmlScan scan(page);
    if (QString failure = scan.run(); !failure.isNull())
        return failure;
    // A survey text found as it is, and not as a piece of the report's own
    // markup, was written without escaping.
    for (const QString& text : textsWithMarkup(survey)) {
        // The page is searched as bytes, so the text is turned into the same encoding first.
        const QByteArray raw = text.toUtf8();
        if (page.contains(raw) && !scan.markup().contains(raw))
            return failureAt(page, page.indexOf(raw),
                             QStringLiteral("the survey's text \"%1\" unescaped").arg(visible(text)));
    }
    return {};
}

// --- CSV ---

/// The beginnings a CSV report may have and the fields of its records: the
/// EN 301 549 target adds the clause after the criterion.
struct CsvLayout {
    // Byte order mark and complete header line, including its line break.
    const char* start;
    // The number of columns in that header, which the records must match.
    qsizetype fields;
};
constexpr CsvLayout kCsvLayouts[] = {
    {"\xEF\xBB\xBFsite,page,criterion,level,verdict,comment,page_comment,screenshot\r\n", 8},
    {"\xEF\xBB\xBFsite,page,criterion,clause,level,verdict,comment,page_comment,screenshot\r\n", 9},
};

/// A quote has no place in an unquoted field, nor has a line break.
bool endsUnquotedField(char c) { return c == ',' || c == '\r' || c == '\n' || c == '"'; }

/// Spreadsheets evaluate a cell starting like this, blanks before it dropped.
bool startsLikeAFormula(const QByteArray& field)
{
    // Tested before the blanks are skipped, since tab and carriage return are blanks themselves
    // and would be passed over.
    if (field.startsWith('\t') || field.startsWith('\r'))
        return true;
    const QString text = QString::fromUtf8(field);
    // "  =1" counts as a formula because its first character after the blanks is "=". "'=1" does
    // not, as the apostrophe comes first, and a field of blanks alone has nothing to evaluate.
    const auto first = std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
    return first != text.end() && QStringView(u"=+-@").contains(*first);
}

QString csvFailure(const QByteArray& csv)
{
    if (QString failure = characterFailure(csv, false); !failure.isNull())
        return failure;
    const auto layout = std::find_if(std::begin(kCsvLayouts), std::end(kCsvLayouts),
                                     [&csv](const CsvLayout& known) { return csv.startsWith(known.start); });
    if (layout == std::end(kCsvLayouts))
        return failureAt(csv, 0, QStringLiteral("no byte order mark and header"));
    QList<QList<QByteArray>> records;
    // Drops the three bytes of the mark, which would otherwise become part of the first field. The
    // header stays in and is read as record 0, so the row numbers in the messages count from it.
    if (QString failure = parseCsv(csv.mid(3), records); !failure.isNull())
        return failure;
    for (qsizetype row = 0; row < records.size(); ++row) {
        if (records[row].size() != layout->fields)
            return QStringLiteral("record %1 has %2 fields").arg(row).arg(records[row].size());
        for (const QByteArray& field : records[row]) {
            // Works on the fields as parsed, so quotes around a formula do not hide it.
            if (startsLikeAFormula(field) && !field.startsWith('\''))
                return QStringLiteral("record %1 has the formula \"%2\"")
                    .arg(row)
                    .arg(visible(QString::fromUtf8(field)));
        }
    }
    return {};
}

}  // namespace

// Adds to the records without clearing them first. After a failure they hold the records completed
// before it.
QString parseCsv(const QByteArray& csv, QList<QList<QByteArray>>& records)
{
    qsizetype pos = 0;
    const auto at = [&](qsizetype p) { return p < csv.size() ? csv[p] : '\0'; };
    while (pos < csv.size()) {
        QList<QByteArray> record;
        for (;;) {
            QByteArray field;
            if (at(pos) == '"') {
                // Ends on the closing quote. A doubled quote stands for one: "a""b" in quotes
                // gives the field a"b, as the first of the pair is skipped and the second
                // appended.
                for (++pos;; ++pos) {
                    if (pos >= csv.size())
                        return failureAt(csv, pos, QStringLiteral("a quoted field never closed"));
                    if (csv[pos] == '"' && at(pos + 1) != '"')
                        break;
                    if (csv[pos] == '"')
                        ++pos;
                    field.append(csv[pos]);
                }
                ++pos;
            } else {
                // A quote inside an unquoted field stops the loop here, is no comma, and so fails
                // the line break test below.
                while (pos < csv.size() && !endsUnquotedField(csv[pos]))
                    field.append(csv[pos++]);
            }
            record.append(field);
            // After a comma the loop runs once more, so "a," gives two fields, the second one
            // empty.
            if (at(pos) != ',')
                break;
            ++pos;
        }
        // The end of the data also ends a record, so the last line may lack its CRLF. A lone line
        // feed is refused.
        if (pos < csv.size() && (at(pos) != '\r' || at(pos + 1) != '\n'))
            return failureAt(csv, pos, QStringLiteral("a field followed by neither a comma nor CRLF"));
        // May step past the end after a last line without CRLF, which ends the outer loop just the
        // same. A final CRLF adds no empty record.
        pos += 2;
        records.append(record);
    }
    return {};
}

QString jsonFailure(const QByteArray& json)
{
    // Runs before the JSON parser so that a broken byte is reported as an encoding failure at its
    // own position.
    if (QString failure = characterFailure(json, false); !failure.isNull())
        return failure;
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return failureAt(json, error.offset, QStringLiteral("JSON: %1").arg(error.errorString()));
    return {};
}

QString comparisonFailure(QStringView format, const QByteArray& bytes)
{
    if (format == u"json")
        return jsonFailure(bytes);
    // The CSV prefix stops after the criterion, so the columns that follow are not tested. A
    // format other than json and csv is expected to be an HTML page.
    const QByteArray begins =
        format == u"csv" ? QByteArray("\xEF\xBB\xBFsite,page,criterion,") : QByteArray("<!DOCTYPE html>");
    return bytes.startsWith(begins) ? QString()
                                    : QStringLiteral("the %1 comparison begins wrongly").arg(format);
}

QString reportFailure(const report::ReportFormat& format, const QByteArray& bytes,
                      const xml::Document& survey)
{
    if (format.word == u"html")
        return htmlFailure(bytes, survey);
    if (format.word == u"csv")
        return csvFailure(bytes);
    if (format.word == u"earl")
        return jsonFailure(bytes);
    // A format without a checker is a failure, so a newly added one cannot pass unchecked.
    return QStringLiteral("no check for the format %1").arg(format.word);
}

}  // namespace quorvel::fuzz
