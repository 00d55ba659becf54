/*
 * Feeds raw bytes to the parser to check which encoding their first bytes select, then tests the
 * UTF-8 conversions by themselves. A row's bytes go through lastElementText, which parses them and
 * reduces the result to one string, element text or error, so accepted and refused inputs share a
 * single comparison. Two small helpers build inputs that hold zero bytes or need a fixed byte
 * order. The last two tests call the codec directly, without a document.
 */
#include "xml/Document.h"
#include "xml/TextCodec.h"

#include <gtest/gtest.h>

#include <QStringConverter>

using namespace quorvel::xml;

namespace {

// Writes no byte order mark, so a row that wants one puts it in front. U+20AC becomes 20 AC in
// big-endian order and AC 20 in little-endian; a surrogate pair is two units, each swapped by
// itself with the high one still first.
QByteArray utf16(const QString& s, bool bigEndian)
{
    QByteArray out;
    for (QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// The length comes from the list, so zero bytes count like others, and values above 0x7F need no
// cast in the rows.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

/// The text of the last top-level element, or "error: <message>".
QString lastElementText(const QByteArray& input)
{
    // Stands outside the try block because the tree is read after it.
    Document document;
    try {
        document.parse(input);
    } catch (const XmlError& error) {
        return "error: " + error.message();
    }
    QString text;
    // The loop doesn't stop at the first element, so a later one overwrites the text. Rows with a
    // b before the declaration and an a after it are thus judged by the a alone.
    for (const auto& node : document.top().children())
        if (node->isElement())
            text = node->text();
    return text;
}

struct EncodingCase {
    const char* name;
    QByteArray input;
    QString expected;
};

// GoogleTest finds this through the row's namespace and prints the label in place of the object's
// raw bytes.
void PrintTo(const EncodingCase& row, std::ostream* os) { *os << row.name; }

const QString kUnsupported = QStringLiteral("error: Unsupported string encoding");
// These two characters take two and three bytes in UTF-8 but one byte each, E9 and 80, in
// Windows-1252, so a wrong choice of decoder changes the text.
const QString kEAcuteEuro = QStringLiteral("\u00E9\u20AC");

class EncodingTable : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTable, DecidesByTheFirstBytes)
{
    EXPECT_EQ(lastElementText(GetParam().input), GetParam().expected);
}

// The four-byte patterns have to be tried before the UTF-16 marks: FF FE 00 00 also begins with
// the little-endian mark FF FE. A lone "<" agrees with 3C 00 00 00 as far as it goes and is
// refused too. Only a top-level declaration naming UTF-8 switches the decoder, and only for what
// follows it: C3 A9 reads as two characters before the declaration and as U+00E9 after it.
INSTANTIATE_TEST_SUITE_P(
    Reader, EncodingTable,
    ::testing::Values(
        EncodingCase{"EmptyFile", QByteArray(), kUnsupported},
        EncodingCase{"Ucs4BigEndianMark", bytes({0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, '<'}), kUnsupported},
        EncodingCase{"Ucs4LittleEndianMark", bytes({0xFF, 0xFE, 0x00, 0x00, '<', 0, 0, 0}), kUnsupported},
        EncodingCase{"Ucs4Order2143", bytes({0x00, 0x00, 0xFF, 0xFE}), kUnsupported},
        EncodingCase{"Ucs4Order3412", bytes({0xFE, 0xFF, 0x00, 0x00}), kUnsupported},
        EncodingCase{"Ucs4BigEndianNoMark", bytes({0x00, 0x00, 0x00, 0x3C}), kUnsupported},
        EncodingCase{"Ucs4LittleEndianNoMark", bytes({0x3C, 0x00, 0x00, 0x00}), kUnsupported},
        EncodingCase{"Ucs4Order2143NoMark", bytes({0x00, 0x00, 0x3C, 0x00}), kUnsupported},
        EncodingCase{"Ucs4Order3412NoMark", bytes({0x00, 0x3C, 0x00, 0x00}), kUnsupported},
        EncodingCase{"Ebcdic", bytes({0x4C, 0x6F, 0xA7, 0x94, 0x40}), kUnsupported},
        EncodingCase{"SingleLessThanMatchesUcs4OverTheBytesItHas", QByteArray("<"), kUnsupported},
        EncodingCase{"Utf16BigEndianWithMark",
                     bytes({0xFE, 0xFF}) + utf16("<a>" + kEAcuteEuro + "</a>", true), kEAcuteEuro},
        EncodingCase{"Utf16LittleEndianWithMark",
                     bytes({0xFF, 0xFE}) + utf16("<a>" + kEAcuteEuro + "</a>", false), kEAcuteEuro},
        EncodingCase{"Utf16BigEndianFromFirstByte",
                     utf16("<?xml version=\"1.0\"?><a>" + kEAcuteEuro + "</a>", true), kEAcuteEuro},
        EncodingCase{"Utf16LittleEndianFromFirstByte",
                     utf16("<?xml version=\"1.0\"?><a>" + kEAcuteEuro + "</a>", false), kEAcuteEuro},
        EncodingCase{"Utf16SurrogatePairKept",
                     bytes({0xFF, 0xFE}) + utf16(QStringLiteral("<a>\U0001F600</a>"), false),
                     QStringLiteral("\U0001F600")},
        EncodingCase{"Utf8WithMark", QByteArray("\xEF\xBB\xBF<a>\xC3\xA9\xE2\x82\xAC</a>"), kEAcuteEuro},
        EncodingCase{"EightBitWithoutDeclaration", QByteArray("<a>\xE9\x80</a>"), kEAcuteEuro},
        EncodingCase{"EightBitUndefinedByteKeepsItsNumber", QByteArray("<a>\x81</a>"),
                     QStringLiteral("\u0081")},
        EncodingCase{"DeclarationNamingOtherEncodingChangesNothing",
                     QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9\x80</a>"),
                     kEAcuteEuro},
        EncodingCase{"DeclarationNamingUtf8AnyCase",
                     QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9\xE2\x82\xAC</a>"),
                     kEAcuteEuro},
        EncodingCase{"SwitchStartsAtTheEndOfTheDeclaration",
                     QByteArray("<b>\xC3\xA9</b><?xml encoding=\"UTF-8\"?><a>\xC3\xA9</a>"),
                     QStringLiteral("\u00E9")},
        EncodingCase{"SwitchLeavesEarlierTextInTheCodePage",
                     QByteArray("<b>\xC3\xA9</b><?xml encoding=\"UTF-8\"?>"), QStringLiteral("\u00C3\u00A9")},
        EncodingCase{"NestedDeclarationDoesNotSwitch",
                     QByteArray("<b><?xml encoding=\"UTF-8\"?></b><a>\xC3\xA9</a>"),
                     QStringLiteral("\u00C3\u00A9")},
        EncodingCase{"SwitchAppliesAfterUtf16Too",
                     bytes({0xFF, 0xFE}) + utf16("<?xml encoding=\"UTF-8\"?>", false)
                         + QByteArray("<a>\xC3\xA9</a>"),
                     QStringLiteral("\u00E9")},
        EncodingCase{"InvalidUtf8BytesReadAsWindows1252",
                     QByteArray("\xEF\xBB\xBF<a>caf\xE9 \x80 \xC3\xA9 \xC3</a>"),
                     QStringLiteral("caf\u00E9 \u20AC \u00E9 \u00C3")},
        EncodingCase{"OverlongAndSurrogateSequencesReadAsWindows1252",
                     QByteArray("\xEF\xBB\xBF<a>\xC0\xAF\xED\xA0\x80</a>"),
                     QStringLiteral("\u00C0\u00AF\u00ED\u00A0\u20AC")}),
    [](const ::testing::TestParamInfo<EncodingCase>& row) { return std::string(row.param.name); });

TEST(TextCodec, Utf8EncoderWritesEveryPlaneAndReplacesLoneSurrogates)
{
    QByteArray out;
    appendUtf8(out, QStringLiteral("a\u00E9\u20AC\U0001F600"));
    EXPECT_EQ(out, QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // appendUtf8 adds to what the array already holds, so the first result must go.
    out.clear();
    const QChar lone(char16_t(0xD800));
    appendUtf8(out, QString(lone) + "x");
    EXPECT_EQ(out, QByteArray("\xEF\xBF\xBDx"));
}

TEST(TextCodec, LenientUtf8AgreesWithStrictDecoderOnValidText)
{
    // The characters sit at the edges of the UTF-8 lengths: U+007F, U+0080 and U+07FF, U+0800 and
    // U+FFFF, U+10000 and U+10FFFF. Qt's decoder can serve as the measure only for valid text,
    // because it substitutes a replacement character for bad bytes.
    const QByteArray valid("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(decodeUtf8Lenient(valid.constData(), valid.size()), QString::fromUtf8(valid));
}

}  // namespace
