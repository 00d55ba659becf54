/*
 * Loads small catalogues from bytes and checks what the accessors report for one checkpoint at a
 * time: id, priority, link name, text and version. A table row carries the file's bytes, the index
 * to ask for and the expected strings; CatalogueFile loads the bytes, and the test then reads the
 * catalogue it offers. Attributes, node kinds, own text and encodings share one parameterised
 * test, while the version has a smaller table of its own. Loading has to come first, and its empty
 * result is asserted so that a file that fails to load ends the test before any accessor is read.
 */
#include "CatalogueFiles.h"

#include <gtest/gtest.h>

using namespace quorvel::guideline;
using namespace quorvel::guideline::testing;

namespace {

/// A catalogue file and what the accessors give for one of its checkpoints.
struct CheckpointCase {
    // Becomes the suffix of the test name through rowName, so it has to be unique within its
    // instantiation and hold only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    QByteArray bytes;
    // Counts the children of the root element from 0, and not only elements: comments, sections,
    // declarations and text runs take an index too. In the first NodeKinds row the cp element is 0
    // and the comment after it is 1.
    int index;
    // QString's comparison does not tell a null string from an empty one, so an expectation
    // written as {} and one written as "" mean the same in the rows.
    QString id;
    QString priority;
    QString linkName;
    QString text;
};

// GoogleTest finds this through the row's type and prints the name in failure messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const CheckpointCase& row, std::ostream* os) { *os << row.name; }

/// Only the text is of interest; the attributes are all absent.
CheckpointCase textOf(const char* name, const QByteArray& bytes, int index, const QString& text)
{
    // The three empty strings are compared like any other expectation, so a row built here fails
    // if its node reports an id, a priority or a link name.
    return {name, bytes, index, {}, {}, {}, text};
}

QByteArray utf8(const QString& text) { return text.toUtf8(); }

// Characters from every range the encodings must carry: Latin-1, the euro
// sign beyond it, and a character outside the basic plane.
const QString kWideText = QStringLiteral("\u00DCber caf\u00E9 \u20AC \U0001D11E");
// The accented id makes the encoding rows cover an attribute value as well as text. It is built
// from kWideText, so it has to stay below it: globals of one file are initialised in the order of
// their definitions.
const QString kWideCatalogue =
    QStringLiteral("<wai><cp id=\"\u00E9\">") + kWideText + QStringLiteral("</cp></wai>");
// Read by two rows, at index 0 and index 1, to show that the position picks the checkpoint and
// that an id used twice neither merges nor hides one.
const QByteArray kDuplicateIds = R"(<wai><cp id="1.1.1">first</cp><cp id="1.1.1">second</cp></wai>)";
// Ends in CR LF so that the row using it also shows that neither the declaration nor the line end
// before the root shifts the index: the checkpoint is still expected at 0.
const QString kUtf8Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");

// Without this GoogleTest would number the cases, and a failure would not tell which row it came
// from.
std::string rowName(const ::testing::TestParamInfo<CheckpointCase>& info) { return info.param.name; }

// Shared by the instantiations Attributes, NodeKinds, OwnText and Encodings, so a check added to
// the test below applies to the rows of all four.
class CheckpointTable : public ::testing::TestWithParam<CheckpointCase> {};

// Compares four accessors for each row, so a row about one value also fails when another one comes
// back filled unexpectedly.
TEST_P(CheckpointTable, AccessorsGiveDecodedValues)
{
    const CheckpointCase& row = GetParam();
    CatalogueFile file(row.bytes);
    // A failed load is recognised by a text that is not empty; the assertion prints that text and
    // ends the test.
    ASSERT_EQ(file.load(), QString());
    const GuidelineCatalogue& catalogue = file.catalogue();
    // An index past the end gives empty strings and no error, as the last test of the file shows.
    // A row with a wrong index and empty expectations would therefore pass unnoticed without this
    // bound.
    ASSERT_LT(row.index, catalogue.CheckpointCount());

    // These are EXPECT checks so that one run shows all the values that differ, not just the
    // first.
    EXPECT_EQ(catalogue.CheckpointId(row.index), row.id);
    EXPECT_EQ(catalogue.CheckpointPriority(row.index), row.priority);
    EXPECT_EQ(catalogue.CheckpointName(row.index), row.linkName);
    EXPECT_EQ(catalogue.CheckpointText(row.index), row.text);
}

// Attribute names match in any case, so id and ID in one tag are the same attribute written twice,
// and the first one counts. Values are decoded: the numeric reference 65 followed by A gives the
// priority AA. The element's own name plays no part, so a child called anything is checkpoint 0
// like a cp would be.
INSTANTIATE_TEST_SUITE_P(
    Attributes, CheckpointTable,
    ::testing::Values(
        CheckpointCase{"all_three_attributes_and_text",
                       R"(<wai><cp id="1.1.1" priority="A" name="non-text-content.html">Text</cp></wai>)", 0,
                       "1.1.1", "A", "non-text-content.html", "Text"},
        CheckpointCase{"attribute_names_in_any_case",
                       "<wai><cp ID='2.1.1' Priority='AA' NAME='keyboard.html'/></wai>", 0, "2.1.1", "AA",
                       "keyboard.html", ""},
        CheckpointCase{"first_of_a_repeated_attribute", R"(<wai><cp id="first" ID="second"/></wai>)", 0,
                       "first", "", "", ""},
        CheckpointCase{"attribute_values_decoded",
                       R"(<wai><cp id="a&amp;b" priority="&#65;A" name="p.html?x=1&amp;y=2"/></wai>)", 0,
                       "a&b", "AA", "p.html?x=1&y=2", ""},
        CheckpointCase{"element_name_not_looked_at",
                       R"(<wai><anything id="7" priority="AAA">t</anything></wai>)", 0, "7", "AAA", "", "t"},
        CheckpointCase{"duplicate_id_first_in_file_order", kDuplicateIds, 0, "1.1.1", "", "", "first"},
        CheckpointCase{"duplicate_id_second_in_file_order", kDuplicateIds, 1, "1.1.1", "", "", "second"}),
    rowName);

// For a child that is not an element, the text is what stands between its delimiters; a markup
// declaration loses its exclamation mark but keeps the word ELEMENT. Entities are decoded in
// comments and even in CDATA sections, where an XML parser would leave them alone. White space
// round a text run is kept, including CR LF.
INSTANTIATE_TEST_SUITE_P(
    NodeKinds, CheckpointTable,
    ::testing::Values(
        textOf("comment_has_no_attributes_and_its_content",
               R"(<wai><cp id="1"/><!-- note &amp; more --></wai>)", 1, " note & more "),
        textOf("cdata_section_content", "<wai><![CDATA[<b>raw</b> &lt;]]></wai>", 0, "<b>raw</b> <"),
        textOf("processing_instruction_content", "<wai><?note some text?></wai>", 0, "note some text"),
        textOf("markup_declaration_content", "<wai><!ELEMENT cp ANY></wai>", 0, "ELEMENT cp ANY"),
        textOf("text_run_whole_with_white_space", "<wai><cp/>\r\n  loose &amp; text\r\n</wai>", 1,
               "\r\n  loose & text\r\n")),
    rowName);

// An element's text is the run before its first child node. Markup meant as text must therefore be
// escaped in the catalogue: a real b tag after "Intro: " cuts the text there, and a tag or CDATA
// section in first place leaves nothing. Numeric references are decoded, decimal 233 and
// hexadecimal E9 to the same letter, but names that XML does not define, such as nbsp, stay as
// written. Decoding runs once, so an escaped ampersand followed by "lt;" ends as an entity and not
// as a less-than sign.
INSTANTIATE_TEST_SUITE_P(
    OwnText, CheckpointTable,
    ::testing::Values(
        textOf("escaped_bold_tag_is_text", "<wai><cp>&lt;b&gt;Title&lt;/b&gt;&lt;br&gt;Summary</cp></wai>", 0,
               "<b>Title</b><br>Summary"),
        textOf("unescaped_bold_tag_cuts_the_text", "<wai><cp>Intro: <b>Title</b> summary</cp></wai>", 0,
               "Intro: "),
        textOf("unescaped_tag_first_leaves_nothing", "<wai><cp><b>Title</b> summary</cp></wai>", 0, ""),
        textOf("only_a_cdata_section_gives_no_text", "<wai><cp><![CDATA[hidden]]></cp></wai>", 0, ""),
        textOf("line_ends_and_blanks_kept", "<wai><cp> one\r\ntwo\n\tthree </cp></wai>", 0,
               " one\r\ntwo\n\tthree "),
        textOf("ampersand_entity", "<wai><cp>Q&amp;A</cp></wai>", 0, "Q&A"),
        textOf("html_named_entity_kept", "<wai><cp>a&nbsp;b&eacute;</cp></wai>", 0, "a&nbsp;b&eacute;"),
        textOf("decimal_reference_233", "<wai><cp>caf&#233;</cp></wai>", 0, QStringLiteral("caf\u00E9")),
        textOf("hexadecimal_reference", "<wai><cp>caf&#xE9;</cp></wai>", 0, QStringLiteral("caf\u00E9")),
        textOf("escaped_ampersand_before_lt_decoded_once", "<wai><cp>&amp;lt;</cp></wai>", 0, "&lt;")),
    rowName);

// The first five rows hold the same catalogue in different encodings and expect identical values.
// The last has neither a byte order mark nor a declaration, and its bytes are not valid UTF-8: E9
// has to become the accented e and 80 the euro sign, as Windows-1252 places them. Latin-1 would
// give a control character for 80.
INSTANTIATE_TEST_SUITE_P(Encodings, CheckpointTable,
                         ::testing::Values(CheckpointCase{"utf16_little_endian_with_bom",
                                                          utf16WithBom(kWideCatalogue, false),
                                                          0,
                                                          QStringLiteral("\u00E9"),
                                                          {},
                                                          {},
                                                          kWideText},
                                           CheckpointCase{"utf16_big_endian_with_bom",
                                                          utf16WithBom(kWideCatalogue, true),
                                                          0,
                                                          QStringLiteral("\u00E9"),
                                                          {},
                                                          {},
                                                          kWideText},
                                           CheckpointCase{"utf8_with_bom",
                                                          "\xEF\xBB\xBF" + utf8(kWideCatalogue),
                                                          0,
                                                          QStringLiteral("\u00E9"),
                                                          {},
                                                          {},
                                                          kWideText},
                                           CheckpointCase{"utf8_declaration_without_bom",
                                                          utf8(kUtf8Declaration + kWideCatalogue),
                                                          0,
                                                          QStringLiteral("\u00E9"),
                                                          {},
                                                          {},
                                                          kWideText},
                                           CheckpointCase{
                                               "utf8_declaration_in_lower_case",
                                               utf8(QStringLiteral("<?xml version='1.0' encoding='utf-8'?>")
                                                    + kWideCatalogue),
                                               0,
                                               QStringLiteral("\u00E9"),
                                               {},
                                               {},
                                               kWideText},
                                           CheckpointCase{"code_page_without_declaration",
                                                          "<wai><cp id=\"\xE9\">Caf\xE9 \x80</cp></wai>",
                                                          0,
                                                          QStringLiteral("\u00E9"),
                                                          {},
                                                          {},
                                                          QStringLiteral("Caf\u00E9 \u20AC")}),
                         rowName);

// The version needs a row type of its own because CheckpointTable does not compare it. The
// checkpoint meant is the one at index 0.
struct VersionCase {
    const char* name;
    QByteArray bytes;
    QString version;
};

void PrintTo(const VersionCase& row, std::ostream* os) { *os << row.name; }

class CheckpointVersion : public ::testing::TestWithParam<VersionCase> {};

// Compares the version as text, so blanks and spelling count; nothing is read as a number here.
TEST_P(CheckpointVersion, IsTheAttributeAsWritten)
{
    CatalogueFile file(GetParam().bytes);
    ASSERT_EQ(file.load(), QString());
    EXPECT_EQ(file.catalogue().CheckpointVersion(0), GetParam().version);
}

// The attribute comes back decoded but not trimmed: " 2.0 " keeps both blanks, while the numeric
// reference 46 between 2 and 1 becomes the full stop of 2.1. A checkpoint without the attribute
// gives an empty string and does not inherit the 2.2 of the root element.
INSTANTIATE_TEST_SUITE_P(
    Attributes, CheckpointVersion,
    ::testing::Values(
        VersionCase{"given", R"(<wai><cp id="2.5.8" priority="AA" version="2.2"/></wai>)", "2.2"},
        VersionCase{"any_case_of_the_name", R"(<wai><cp VERSION="2.1"/></wai>)", "2.1"},
        VersionCase{"blanks_kept_for_the_reader", R"(<wai><cp version=" 2.0 "/></wai>)", " 2.0 "},
        VersionCase{"decoded", R"(<wai><cp version="2&#46;1"/></wai>)", "2.1"},
        VersionCase{"absent_is_empty", R"(<wai><cp id="1"/></wai>)", ""},
        VersionCase{"not_the_catalogues_version", R"(<wai version="2.2"><cp id="1"/></wai>)", ""}),
    [](const ::testing::TestParamInfo<VersionCase>& row) { return std::string(row.param.name); });

// The one checkpoint makes 0 the only valid index, so 1 is the first value past the end. It has an
// id, a priority, a name and a text, so that an accessor falling back to the nearest checkpoint
// would return something and fail.
TEST(CheckpointAccessors, GiveEmptyValuesOutsideTheIndexRange)
{
    CatalogueFile file(R"(<wai><cp id="1" priority="A" name="n">t</cp></wai>)");
    ASSERT_EQ(file.load(), QString());
    const GuidelineCatalogue& catalogue = file.catalogue();

    for (int index : {-1, 1, 1000}) {
        // The index is added to the message because the same line runs for three values.
        EXPECT_EQ(catalogue.CheckpointId(index), QString()) << index;
        EXPECT_EQ(catalogue.CheckpointPriority(index), QString()) << index;
        EXPECT_EQ(catalogue.CheckpointName(index), QString()) << index;
        EXPECT_EQ(catalogue.CheckpointText(index), QString()) << index;
        EXPECT_EQ(catalogue.CheckpointVersion(index), QString()) << index;
    }
}

}  // namespace
