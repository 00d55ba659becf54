/*
 * Checks the bytes Document::serialize() writes, in two ways. ReadableLayout parses an input and
 * compares the output with exact bytes, which fixes escapes, short forms, indents and line ends.
 * TextsReadInPlace parses the same file twice, gives one document strings of its own through
 * makeStrings(), and expects both to serialize alike. Both suites are tables, so a new case needs
 * only a new row.
 */
#include "xml/Document.h"

#include <gtest/gtest.h>

using namespace quorvel::xml;

namespace {

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters and digits.
struct LayoutCase {
    const char* name;
    QByteArray input;
    QByteArray expected;  // without the byte-order mark
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show a failing row by
// name instead of dumping its contents.
void PrintTo(const LayoutCase& row, std::ostream* os) { *os << row.name; }

class ReadableLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReadableLayout, WritesExactBytes)
{
    Document document;
    document.parse(GetParam().input);
    // The mark is expected whether or not the input began with one; most rows have none.
    EXPECT_EQ(document.serialize(), "\xEF\xBB\xBF" + GetParam().expected);
}

// Line breaks the writer adds are CR LF, while those inside texts and attributes keep their form.
// Lone surrogates come out as decimal references: 0xDC00 in the input becomes 56320. In the long
// text 4095 letters come before the emoji, so its two UTF-16 code units are the 4096th and 4097th,
// one on each side of the piece boundary.
INSTANTIATE_TEST_SUITE_P(
    Writer, ReadableLayout,
    ::testing::Values(
        LayoutCase{"FiveEscapesInTextAndAttributes", "<r a=\"&amp;&lt;&gt;&apos;&quot;\">'\"&lt;&amp;</r>",
                   "<r a=\"&amp;&lt;&gt;&apos;&quot;\">&apos;&quot;&lt;&amp;</r>\r\n"},
        LayoutCase{"ShortFormForEmptyChildren", "<r><e/><f></f><g>x</g></r>",
                   "<r>\r\n  <e/>\r\n  <f/>\r\n  <g>x</g>\r\n</r>\r\n"},
        LayoutCase{"RootNeverShort", "<r/>", "<r></r>\r\n"},
        LayoutCase{"EmptyAttributeKept", "<r><e a=\"\"/></r>", "<r>\r\n  <e a=\"\"/>\r\n</r>\r\n"},
        LayoutCase{"DeclarationLeavesOutEmptyValues",
                   "<?xml version=\"1.0\" encoding=\"\" standalone='yes'?><r/>",
                   "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<r></r>\r\n"},
        LayoutCase{"TwoBlanksPerLevel", "<r>\n\t<a>\n\t\t<b>\n\t\t\t<c/>\n\t\t</b>\n\t</a>\n</r>",
                   "<r>\r\n  <a>\r\n    <b>\r\n      <c/>\r\n    </b>\r\n  </a>\r\n</r>\r\n"},
        LayoutCase{
            "CommentsAndInstructionsInPlace", "<!--top--><r><!--c--><p><?pi d?></p></r><?after?>",
            "<!--top-->\r\n<r>\r\n  <!--c-->\r\n  <p>\r\n    <?pi d?>\r\n  </p>\r\n</r>\r\n<?after?>\r\n"},
        LayoutCase{"CDataAndMarkupKept", "<!DOCTYPE r [<!ENTITY x \"y\">]><r><![CDATA[<a>&amp;]]></r>",
                   "<!DOCTYPE r [<!ENTITY x \"y\">]>\r\n<r>\r\n  <![CDATA[<a>&amp;]]>\r\n</r>\r\n"},
        LayoutCase{"MixedContentStaysOnItsLine", "<p>Hello <b>world</b> again</p>",
                   "<p>Hello <b>world</b> again</p>\r\n"},
        LayoutCase{"OwnTextBeforeChildElement", "<p>Hi<b/></p>", "<p>Hi<b/>\r\n</p>\r\n"},
        LayoutCase{"TextRunBetweenElements", "<r><a/>\n  run\n  <b/></r>",
                   "<r>\r\n  <a/>\n  run\n  <b/>\r\n</r>\r\n"},
        LayoutCase{"UnclosedMarkupAtTheEndIsClosed", "<r/><!DOCTYPE x [ \"q",
                   "<r></r>\r\n<!DOCTYPE x [ \"q\"]>\r\n"},
        LayoutCase{"InstructionInSubsetKeepsTheEndOfTheMarkup", "<!DOCTYPE wai [<?p ]?>]><wai/>",
                   "<!DOCTYPE wai [<?p ]?>]>\r\n<wai></wai>\r\n"},
        LayoutCase{"UnclosedInstructionInSubsetIsClosed", "<r/><!DOCTYPE r [<?p ]",
                   "<r></r>\r\n<!DOCTYPE r [<?p ]?>]>\r\n"},
        LayoutCase{"UnclosedCommentAtTheEndIsClosed", "<r/><!-- tail -", "<r></r>\r\n<!-- tail --->\r\n"},
        LayoutCase{"LoneSurrogateAsReference", "<r a=\"&#xDC00;\">&#55296;</r>",
                   "<r a=\"&#56320;\">&#55296;</r>\r\n"},
        LayoutCase{"CodePageTextAsUtf8", "<r>\xE9\x80</r>", "<r>\xC3\xA9\xE2\x82\xAC</r>\r\n"},
        LayoutCase{"UnknownEntityEscapedOnce", "<r>&nbsp;</r>", "<r>&amp;nbsp;</r>\r\n"},
        LayoutCase{"LineEndsInTextUntouched", "<r a=\"x\ny\">a\rb\r\nc</r>",
                   "<r a=\"x\ny\">a\rb\r\nc</r>\r\n"},
        LayoutCase{"CharacterBeyondTheBasicPlaneInAttribute", "\xEF\xBB\xBF<r a=\"\xF0\x9F\x98\x80\"/>",
                   "<r a=\"\xF0\x9F\x98\x80\"></r>\r\n"},
        LayoutCase{"LoneSurrogateRightAfterAPair", "<r>&#xD83D;&#xDE00;&#xD800;</r>",
                   "<r>\xF0\x9F\x98\x80&#55296;</r>\r\n"},
        // The writer encodes long texts piece by piece: a pair that straddles
        // the 4096th code unit, and escapes right after it, must come out whole.
        LayoutCase{"LongTextWithAPairAcrossPieces",
                   "\xEF\xBB\xBF<r>" + QByteArray(4095, 'a') + "\xF0\x9F\x98\x80&amp;&lt;"
                       + QByteArray(5000, 'b') + "</r>",
                   "<r>" + QByteArray(4095, 'a') + "\xF0\x9F\x98\x80&amp;&lt;" + QByteArray(5000, 'b')
                       + "</r>\r\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// The raw bytes are put inside attributes with either kind of quote, so a quote could end the
// value early and a '<' would open a tag in the element text.
struct RunCase {
    const char* name;
    QByteArray raw;  // as it stands in the file, without '<' or quotes
};

void PrintTo(const RunCase& row, std::ostream* os) { *os << row.name; }

class TextsReadInPlace : public ::testing::TestWithParam<RunCase> {};

/// Every text of \a node and below made a string of its own.
void makeStrings(Node& node)
{
    // Reads the decoded text and sets it back, so that the node holds a string where it held bytes
    // of the file.
    node.setText(node.text());
    for (Attribute& attribute : node.mutableAttributes())
        attribute.value = attribute.value.toString();
    // The recursion stays shallow: the file built in the test nests at most three elements.
    for (Node* child : node.children())
        makeStrings(*child);
}

/// Texts of a UTF-8 file stay its bytes until asked for, and the writer
/// writes those bytes straight where they are well-formed: the result must
/// be what writing their decoded strings gives.
TEST_P(TextsReadInPlace, WriteAsTheirStringsWould)
{
    const QByteArray& raw = GetParam().raw;
    // The byte-order mark declares the file UTF-8; without it, malformed bytes may be read from a
    // code page, as the row CodePageTextAsUtf8 shows. The raw bytes stand in four places: an
    // attribute in each kind of quote, an element with text alone, and text before a child
    // element.
    const QByteArray file =
        "\xEF\xBB\xBF<r><e a=\"" + raw + "\" b='" + raw + "'>" + raw + "</e><f>" + raw + "<g/></f></r>";
    Document inPlace;
    inPlace.parse(file);
    Document asStrings;
    asStrings.parse(file);
    makeStrings(*asStrings.rootElement());

    // The two outputs are compared with each other, not with fixed bytes, so rows with malformed
    // input need no spelled-out result.
    EXPECT_EQ(inPlace.serialize(), asStrings.serialize());
}

// In LongerThanAPiece 4094 characters come before the emoji. Its four UTF-8 bytes are therefore
// the 4095th to 4098th, across the 4096 mark, while its two UTF-16 code units are the 4095th and
// 4096th and end exactly on it.
INSTANTIATE_TEST_SUITE_P(
    Writer, TextsReadInPlace,
    ::testing::Values(RunCase{"Ascii", "plain words"}, RunCase{"Empty", ""}, RunCase{"Blank", " \t "},
                      RunCase{"Escapes", "a &amp; b &lt; c > d &quot; e &apos; f"},
                      RunCase{"References", "&#x1F600;&#65;&unknown;&"},
                      RunCase{"WellFormed", "Gr\xC3\xBCn \xE6\xA0\x87 \xF0\x9F\x98\x80"},
                      RunCase{"LoneContinuation", "a\x80z"}, RunCase{"LeadAtTheEnd", "a\xC3"},
                      RunCase{"Overlong", "\xC0\xAF"}, RunCase{"Surrogate", "\xED\xA0\x80"},
                      RunCase{"BeyondUnicode", "\xF4\x90\x80\x80"}, RunCase{"CutShort", "\xE2\x82!"},
                      RunCase{"ValidThenInvalid", "\xC3\xBC\xFF\xC3\xBC"},
                      RunCase{"LongerThanAPiece",
                              QByteArray(4093, 'a') + ">\xF0\x9F\x98\x80&amp;" + QByteArray(5000, '>')}),
    [](const ::testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

}  // namespace
