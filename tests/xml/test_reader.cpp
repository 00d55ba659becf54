/*
 * Checks the tree the reader builds from a piece of markup and the message it gives when it
 * refuses one. The table rows go through dumpParsed, which renders either outcome as one string,
 * so refused and accepted input use the same row type and differ only in the fixture that groups
 * them. Attribute lookup is then tested on a parsed node, and entity decoding by calling
 * decodeEntities on plain strings.
 */
#include "support/TreeDump.h"
#include "xml/Document.h"
#include "xml/TextCodec.h"

#include <gtest/gtest.h>

using namespace quorvel::xml;
using quorvel::xml::testing::dumpParsed;

namespace {

// In a dump, an element is its name, its attributes in round brackets, its own text in square
// brackets and its children in braces, with a space after each child. Thus "<a> x <b/> y </a>"
// gives a()[ x ]{b()[] text:" y " }. Other nodes are a label and their quoted content, and each
// top-level node ends its line.
struct ReadCase {
    const char* name;
    QByteArray input;
    std::string expected;  // dump of the top-level nodes, or "error: ..."
};

void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

// GoogleTest accepts only letters, digits and underscores here, and a name may occur once within
// an instantiation.
std::string caseName(const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; }

class FailureTexts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FailureTexts, NameTheElementAsWritten)
{
    EXPECT_EQ(dumpParsed(GetParam().input), GetParam().expected);
}

// The element named is the innermost one open, spelled as in its start tag: in "<wai><a><b></a>"
// that is b. A start tag that never ends is reported as a missing name even if it has one, and a
// ">" inside quotes doesn't end it. An unclosed comment swallows the close tag after it, which
// leaves Wai open. A vertical tab isn't XML white space, so it counts as part of the close tag's
// name and spoils the match.
INSTANTIATE_TEST_SUITE_P(
    Reader, FailureTexts,
    ::testing::Values(
        ReadCase{"OnlyDeclaration", "<?xml version=\"1.0\"?>", "error: No root element found in xml"},
        ReadCase{"OnlyCommentAndText", "hello <!-- c --> world", "error: No root element found in xml"},
        ReadCase{"StartTagWithoutName", "<wai>< x/></wai>", "error: Missing element name"},
        ReadCase{"EndsInsideStartTag", "<wai><Checkpoint id=\"1\"", "error: Missing element name"},
        ReadCase{"EndsInsideQuotedValue", "<wai a=\"x>", "error: Missing element name"},
        ReadCase{"EndsInTextOfChild", "<wai><Checkpoint id=\"1\">Alt text",
                 "error: Missing close tag in element Checkpoint"},
        ReadCase{"EndsInsideUnclosedComment", "<Wai><!-- never closed </Wai>",
                 "error: Missing close tag in element Wai"},
        ReadCase{"EndsRightAfterLessThan", "<wai><Item>text<",
                 "error: Missing data after \"<\" in element Item"},
        ReadCase{"CloseTagWithoutGreaterThan", "<wai><Item></Item",
                 "error: Missing \">\" in close tag of element Item"},
        ReadCase{"CloseTagOfOtherElement", "<wai><Item></Other></wai>",
                 "error: Incorrect close tag in element Item"},
        ReadCase{"CloseTagNamesParent", "<wai><a><b></a></b></wai>",
                 "error: Incorrect close tag in element b"},
        ReadCase{"OnlyXmlSpaceAroundCloseTagName", "<a>x</a\v>", "error: Incorrect close tag in element a"}),
    caseName);

// Instantiated three times below; the prefix keeps the groups apart, as in
// OwnText/Accepted.ReadsIntoTheTree/EmptyElementTag.
class Accepted : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Accepted, ReadsIntoTheTree) { EXPECT_EQ(dumpParsed(GetParam().input), GetParam().expected); }

// An element's own text is the run before its first child, kept with its blanks unless it is blank
// throughout; later runs become text nodes among the children. Without children even blanks and
// line ends stay. CDATA counts as a child, so it leaves the own text empty.
INSTANTIATE_TEST_SUITE_P(
    OwnText, Accepted,
    ::testing::Values(ReadCase{"WithoutChildrenKeepsEverything", "<a> \r\n x \n</a>", "a()[ \r\n x \n]\n"},
                      ReadCase{"WithChildTakesWholeRunBefore", "<a> x <b/> y </a>",
                               "a()[ x ]{b()[] text:\" y \" }\n"},
                      ReadCase{"BlankRunBeforeChildIsNoText", "<a>\r\n  <b/>\r\n</a>", "a()[]{b()[] }\n"},
                      ReadCase{"TextInsideChildIsNotOwnText", "<a><b>inner</b></a>", "a()[]{b()[inner] }\n"},
                      ReadCase{"CDataIsNotOwnText", "<a><![CDATA[x]]></a>", "a()[]{cdata:\"x\" }\n"},
                      ReadCase{"EndTagCaseAndBlanksIgnored", "<Item>t</ ITEM >", "Item()[t]\n"},
                      ReadCase{"EmptyElementTag", "<a x='1'/>", "a( x=1)[]\n"}),
    caseName);

// Outside the root, text and a stray end tag are skipped, while inside an element a wrong end tag
// is an error. The end of a document type can't be found by looking for the next "]" or ">": both
// may stand in a quoted value, a comment or an instruction, and an apostrophe in the latter two
// opens no quote. Entities declared there aren't expanded, so &e; stays in the text.
INSTANTIATE_TEST_SUITE_P(
    NodeKinds, Accepted,
    ::testing::Values(
        ReadCase{"EveryKindInsideAnElement",
                 "<r>\n<!--c-->\n<![CDATA[<d>]]>\n<?pi x?>\n<!ELEMENT e ANY>\nrun\n<e/></r>",
                 "r()[]{comment:\"c\" cdata:\"<d>\" pi:\"pi x\" markup:\"ELEMENT e ANY\" text:\"\nrun\n\" "
                 "e()[] }\n"},
        ReadCase{"TopLevelTextAndStrayEndTagSkipped", "junk <r/> more </x> <!--after-->",
                 "r()[]\ncomment:\"after\"\n"},
        ReadCase{"DocumentTypeWithInternalSubset",
                 "<!DOCTYPE r [ <!ENTITY e \"a>b\"> <!-- ] ' --> ]><r>&e;</r>",
                 "markup:\"DOCTYPE r [ <!ENTITY e \"a>b\"> <!-- ] ' --> ]\"\nr()[&e;]\n"},
        ReadCase{"InstructionWithApostropheInSubset", "<!DOCTYPE wai [<?pi don't?>]><wai/>",
                 "markup:\"DOCTYPE wai [<?pi don't?>]\"\nwai()[]\n"},
        ReadCase{"InstructionWithBracketInSubset", "<!DOCTYPE wai [<?p ]?>]><wai/>",
                 "markup:\"DOCTYPE wai [<?p ]?>]\"\nwai()[]\n"},
        ReadCase{"DeclarationAttributes", "<?xml version='1.0' encoding=\"x\"?><r/>",
                 "declaration:\"xml version='1.0' encoding=\"x\"\"\nr()[]\n"},
        ReadCase{"SeveralTopLevelElements", "<a/><b/>", "a()[]\nb()[]\n"}),
    caseName);

// Names that repeat, even in the same letter case apart from X, are kept side by side in file
// order, and a bare name gets an empty value. Values are decoded once: &amp;amp; turns into &amp;
// and goes no further.
INSTANTIATE_TEST_SUITE_P(
    Attributes, Accepted,
    ::testing::Values(ReadCase{"QuotesAndBlanksAroundEquals", "<a x = \"1\" y='2' z=\"it's\"/>",
                               "a( x=1 y=2 z=it's)[]\n"},
                      ReadCase{"GreaterThanInsideQuotes", "<a x=\"1>2\">t</a>", "a( x=1>2)[t]\n"},
                      ReadCase{"DuplicatesKeptInOrder", "<a x=\"1\" X=\"2\"/>", "a( x=1 X=2)[]\n"},
                      ReadCase{"ValueDecoded", "<a x=\"&lt;&amp;amp;&#65;\"/>", "a( x=<&amp;A)[]\n"},
                      ReadCase{"UnquotedAndBareNames", "<a x=1 flag/>", "a( x=1 flag=)[]\n"}),
    caseName);

TEST(Attributes, LookupIgnoresAsciiCaseAndFindsTheFirst)
{
    Document document;
    document.parse("<a ID=\"first\" id=\"second\" empty=\"\"/>");
    // The node belongs to the document, which therefore has to outlive this reference.
    const Node& a = *document.rootElement();
    EXPECT_EQ(a.attribute(u"id"), "first");
    // An attribute that is present but empty yields the fallback just as a missing one does;
    // findAttribute is the call that tells the two apart.
    EXPECT_EQ(a.attribute(u"empty", "fallback"), "fallback");
    EXPECT_EQ(a.attribute(u"missing", "fallback"), "fallback");
    // Unicode's simple lower-case form of U+0130 is a plain i, so a lookup that folded beyond
    // ASCII would wrongly find ID here.
    EXPECT_EQ(a.findAttribute(u"\u0130D"), nullptr);  // only ASCII letters fold
}

// Where raw and decoded are equal, the row states that the reference is left as written.
struct DecodeCase {
    const char* name;
    QString raw;
    QString decoded;
};

void PrintTo(const DecodeCase& row, std::ostream* os) { *os << row.name; }

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

// Decoded output isn't scanned again, so "&amp;lt;" ends as "&lt;" and not as "<".
TEST_P(Decoding, OnePassLeftToRight) { EXPECT_EQ(decodeEntities(GetParam().raw), GetParam().decoded); }

// Numbers from 0 to 65534 become one code unit; 65535 and above stay as text, including one too
// large for 32 bits, which must not wrap round into range. An unknown reference reaches to the
// next semicolon, so in "&x &amp; y" the run "&x &amp;" is a single unknown name and the &amp;
// within it isn't decoded.
INSTANTIATE_TEST_SUITE_P(
    Reader, Decoding,
    ::testing::Values(DecodeCase{"FivePredefined", "&amp;&lt;&gt;&apos;&quot;", "&<>'\""},
                      DecodeCase{"UpperCaseNamesStay", "&AMP;&Lt;", "&AMP;&Lt;"},
                      DecodeCase{"EscapedAmpersandBeforeLt", "&amp;lt;", "&lt;"},
                      DecodeCase{"DecimalReference", "caf&#233;", "caf\u00E9"},
                      DecodeCase{"HexReferenceEitherX", "&#x41;&#X62;&#x2c;", "Ab,"},
                      DecodeCase{"ZeroAndLargest", "&#0;&#65534;", QString(QChar(0)) + QChar(0xFFFE)},
                      DecodeCase{"OutOfRangeStays", "&#65535;&#x10000;&#99999999999;",
                                 "&#65535;&#x10000;&#99999999999;"},
                      DecodeCase{"HtmlEntityStays", "&nbsp;&eacute;", "&nbsp;&eacute;"},
                      DecodeCase{"NoSemicolonStays", "a & b &amp", "a & b &amp"},
                      DecodeCase{"UnknownRunsToTheNextSemicolon", "&x &amp; y", "&x &amp; y"},
                      DecodeCase{"EmptyReferencesStay", "&#;&#x;&;", "&#;&#x;&;"},
                      DecodeCase{"NotDigits", "&#12a;", "&#12a;"}),
    [](const ::testing::TestParamInfo<DecodeCase>& row) { return std::string(row.param.name); });

}  // namespace
