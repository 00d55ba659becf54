/*
 * Checks where a failed parse or load says the fault lies. Rows go through failureOf, which turns
 * the thrown error into a return value, and one test body compares its message, line and column.
 * The first table keeps to one kind of fault and varies encodings and line ends; the second varies
 * the fault. The last test goes through files on disk, because the error's path is filled in by
 * load and stays empty after parse.
 */
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quorvel::xml;

namespace {

/// \a s as UTF-16 bytes, each code unit in the given byte order.
QByteArray utf16(const QString& s, bool bigEndian)
{
    QByteArray out;
    // The loop runs over code units, so U+1F600 comes out as two of them, four bytes in all,
    // though the expected columns count it once.
    for (QChar c : s) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Goes only before text written with bigEndian false; the mark and the byte order of the units
// must agree.
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
/// A file starts with it to be read as UTF-8 in place rather than decoded.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct PlaceCase {
    const char* name;
    QByteArray input;
    QString message;
    qsizetype line;
    // Counted from 1, with the UTF-8 mark taking no column: after it, the close tag in "<a></b>"
    // stands at 4. In "<a>caf\xE9</b>" the stray byte fills column 7 and the close tag stands at
    // 8.
    qsizetype column;
};

void PrintTo(const PlaceCase& row, std::ostream* os) { *os << row.name; }

std::string caseName(const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; }

/// The failure parsing \a input throws; a default one when it reads.
XmlError failureOf(const QByteArray& input)
{
    try {
        // The document is a temporary and is gone by the time the error is returned, so the error
        // is handed back by value.
        Document().parse(input);
    } catch (const XmlError& error) {
        return error;
    }
    // No row expects this message, so input that parses against expectation fails the comparison
    // instead of passing unnoticed.
    return XmlError(QStringLiteral("read without failure"));
}

// Takes the name of the element still open, not the one in the close tag: "<b></c>" is reported
// for b.
QString incorrect(const char* element)
{
    return QStringLiteral("Incorrect close tag in element %1").arg(element);
}

// The root is level 1, so 256 elements inside it reach level 257, one past the limit. No close
// tags are needed, as parsing stops at the last start tag.
QByteArray nestedTooDeep()
{
    QByteArray input = "<r>\r\n";
    for (int level = 1; level <= 256; ++level)
        input += "<e>";
    return input;
}

class ErrorPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ErrorPlace, NamesLineAndColumnWithTheSameText)
{
    const PlaceCase& row = GetParam();
    const XmlError error = failureOf(row.input);
    // These checks don't end the test, so one run shows a wrong message and a wrong place
    // together.
    EXPECT_EQ(error.message(), row.message);
    EXPECT_TRUE(error.hasPosition());
    EXPECT_EQ(error.line(), row.line);
    EXPECT_EQ(error.column(), row.column);
    EXPECT_TRUE(error.path().isEmpty());  // parsed bytes come from no file
}

// Columns count characters: "ü", "ß", "é" (2 bytes each), "漢" (3) and "😀"
// (4 bytes, a surrogate pair when decoded) are one column each.
INSTANTIATE_TEST_SUITE_P(
    LinesAndColumns, ErrorPlace,
    ::testing::Values(
        PlaceCase{"Utf8LineFeeds", kUtf8Bom + "<a>\n  <b></c>\n</a>", incorrect("b"), 2, 6},
        PlaceCase{"Utf8CrLf", kUtf8Bom + "<a>\r\n<b>\r\n</c></a>", incorrect("b"), 3, 1},
        PlaceCase{"Utf8LoneCrs", kUtf8Bom + "<a>\r<b>\r\r</c></a>", incorrect("b"), 4, 1},
        PlaceCase{"Utf8BomIsNoColumn", kUtf8Bom + "<a></b>", incorrect("a"), 1, 4},
        PlaceCase{"Utf8MultiByteBefore",
                  kUtf8Bom
                      + "<a>\n<b>Gr\xC3\xBC\xC3\x9F"
                        "e \xE6\xBC\xA2 \xF0\x9F\x98\x80</c>",
                  incorrect("b"), 2, 13},
        PlaceCase{"Utf8StrayByteIsOneCharacter", kUtf8Bom + "<a>caf\xE9</b>", incorrect("a"), 1, 8},
        PlaceCase{"Utf16LeWithBom",
                  kUtf16LeBom + utf16(QStringLiteral("<a>\r\n<b>\u00E9\U0001F600</c></a>"), false),
                  incorrect("b"), 2, 6},
        PlaceCase{"Utf16BeWithoutBom", utf16(QStringLiteral("<?xml version=\"1.0\"?>\r<a>\r</b>"), true),
                  incorrect("a"), 3, 1},
        PlaceCase{"EightBitMixedLineEnds", "<a>\n\r\n\r<b></c>", incorrect("b"), 4, 4},
        PlaceCase{"EightBit", "<?xml version=\"1.0\"?>\n<a>\xE9\x80</b>", incorrect("a"), 2, 6},
        PlaceCase{"EightBitSwitchedToUtf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xC3\xA9</b>",
                  incorrect("a"), 2, 5}),
    caseName);

// Where each failure stands: the "<" of the tag at fault, the end of the
// file for what it lacks, the start for an encoding it refuses.
INSTANTIATE_TEST_SUITE_P(
    EveryFailure, ErrorPlace,
    ::testing::Values(
        PlaceCase{"UnsupportedEncoding", QByteArray("\x00\x00\x00<\x00\x00\x00a", 8),
                  QStringLiteral("Unsupported string encoding"), 1, 1},
        PlaceCase{"StartTagWithoutName", "<a>\n  < x/></a>", QStringLiteral("Missing element name"), 2, 3},
        PlaceCase{"StartTagNeverClosed", "<a>\n<b c=\"x>", QStringLiteral("Missing element name"), 2, 1},
        PlaceCase{"MissingCloseTag", kUtf8Bom + "<a>\n<b>text",
                  QStringLiteral("Missing close tag in element b"), 2, 8},
        PlaceCase{"MissingDataAfterLt", "<a>\n<b>x<", QStringLiteral("Missing data after \"<\" in element b"),
                  2, 5},
        PlaceCase{"MissingGtInCloseTag", "<a>\n <b></b",
                  QStringLiteral("Missing \">\" in close tag of element b"), 2, 5},
        PlaceCase{"NoRootElement", kUtf8Bom + "<!-- c -->\r\n<?pi?>\n",
                  QStringLiteral("No root element found in xml"), 3, 1},
        PlaceCase{"NestingTooDeep", nestedTooDeep(),
                  QStringLiteral("Element e is nested deeper than 256 levels"), 2, 766}),
    caseName);

TEST(ErrorPlace, LoadNamesTheFileOnlyForReadingFailures)
{
    const QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("<a>\n<b></c>") > 0);
    // Closing flushes QFile's buffer; without it load could find an empty file.
    file.close();

    try {
        Document().load(broken);
        // Reached only if load doesn't throw. FAIL also returns from the test, so the second half
        // is then not run.
        FAIL() << "read without failure";
    } catch (const XmlError& error) {
        EXPECT_EQ(error.message(), incorrect("b"));
        EXPECT_EQ(error.path(), broken);
        EXPECT_EQ(error.line(), 2);
        EXPECT_EQ(error.column(), 4);
    }
    try {
        // The file was never created, so there is no text to point into: line and column are 0,
        // which no real place has, and the path stays empty although load was given one.
        Document().load(folder.filePath(QStringLiteral("missing.xml")));
        FAIL() << "read without failure";
    } catch (const XmlError& error) {
        // Only the start is compared, which leaves the rest of the message free to vary.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot open file")));
        EXPECT_FALSE(error.hasPosition());
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(error.column(), 0);
        EXPECT_TRUE(error.path().isEmpty());
    }
}

}  // namespace
