/*
 * Checks how the text of a list entry is written, parsed, drawn and read out. An entry is an
 * optional completion mark followed by a name; entryTextOfName encodes the name, and
 * parseEntryText, parseMiniHtml and plainTextForAssistiveTech take the finished text apart again.
 * The parameterised tests send one set of awkward names through all of these, so that writer and
 * readers must agree. Further rows feed the parser with texts that entryTextOfName would not
 * produce.
 */
#include "editing/MiniHtml.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using quorvel::editing::EntryRow;
using quorvel::editing::entryTextOfName;
using quorvel::editing::MiniHtmlRun;
using quorvel::editing::parseEntryText;
using quorvel::editing::parseMiniHtml;
using quorvel::editing::plainTextForAssistiveTech;

namespace {

// The marks have to match the parser's own character for character, including the align attribute
// and the trailing &nbsp;. The number after idx: is the image index that the tests expect back, 0
// for complete and 1 for incomplete.
const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

// Supplies the last part of the test name, so a row name may hold only letters, digits and
// underscores and must be unique within its suite.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// Runs written compactly so that a row shows input and result side by side:
/// T{text} IMG<n>.
std::string describe(const std::vector<MiniHtmlRun>& runs)
{
    // A run with an image index of 0 or more is an image; a negative index means text. The
    // complete mark followed by "Home" therefore becomes IMG0T{ Home}, with a no-break space
    // before the name.
    std::string out;
    for (const MiniHtmlRun& run : runs)
        out += run.imageIndex >= 0 ? "IMG" + std::to_string(run.imageIndex)
                                   : "T{" + run.text.toStdString() + "}";
    return out;
}

// ---------------------------------------------------------------------------
// Names from a file are text: they keep every character and never pass for
// a mark, an image or formatting.
// ---------------------------------------------------------------------------

struct NameRow {
    const char* rowName;
    QString name;
};

// GoogleTest finds this function through the namespace of NameRow, so it has to stay beside the
// type. Without it a failure could print the row as raw bytes.
void PrintTo(const NameRow& row, std::ostream* out) { *out << row.rowName; }

class HostileName : public testing::TestWithParam<NameRow> {
protected:
    QString name() const { return GetParam().name; }
};

TEST_P(HostileName, UnmarkedEntryIsTheNameWithoutMark)
{
    // An image index of -1 says that the entry has no mark. The name <img src="idx:0">&nbsp;Shop
    // is written with &lt;, &gt; and &amp;, so its text cannot start with a mark, and decoding
    // gives the typed name back.
    EXPECT_EQ(parseEntryText(entryTextOfName(name())), (EntryRow{-1, name()}));
}

TEST_P(HostileName, MarkedEntryKeepsItsMarkAndTheWholeName)
{
    // The mark goes in front as it is and only the name is encoded. That difference lets the
    // parser tell a real mark from a name that spells one, as in the row whose name is the
    // complete mark plus "Shop".
    EXPECT_EQ(parseEntryText(kCompleteMark + entryTextOfName(name())), (EntryRow{0, name()}));
    EXPECT_EQ(parseEntryText(kIncompleteMark + entryTextOfName(name())), (EntryRow{1, name()}));
}

TEST_P(HostileName, DrawsNoImageBeforeAnyCheckAndTheNameAsTyped)
{
    const std::vector<MiniHtmlRun> runs = parseMiniHtml(entryTextOfName(name()));
    // An empty name gives no run at all, not an empty text run.
    EXPECT_EQ(describe(runs), name().isEmpty() ? "" : "T{" + name().toStdString() + "}");
}

TEST_P(HostileName, DrawsTheMarksImageThenItsSpaceAndTheNameAsTyped)
{
    const std::vector<MiniHtmlRun> runs = parseMiniHtml(kIncompleteMark + entryTextOfName(name()));
    // The mark's &nbsp; is drawn as the character U+00A0 and shares one text run with the name.
    // With an empty name that run still holds the space.
    EXPECT_EQ(describe(runs), "IMG1T{\u00A0" + name().toStdString() + "}");
}

TEST_P(HostileName, IsReadOutAsTyped)
{
    EXPECT_EQ(plainTextForAssistiveTech(entryTextOfName(name())), name());
    // The mark is read as a word and an ordinary space, so an empty name leaves "complete " with
    // the space at its end.
    EXPECT_EQ(plainTextForAssistiveTech(kCompleteMark + entryTextOfName(name())),
              QStringLiteral("complete ") + name());
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileName,
    testing::Values(NameRow{"plain", QStringLiteral("Town library")}, NameRow{"empty", QString()},
                    NameRow{"three_blanks", QStringLiteral("   ")},
                    NameRow{"image_tag_with_nbsp", QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)")},
                    NameRow{"exactly_the_complete_mark", kCompleteMark + QStringLiteral("Shop")},
                    NameRow{"exactly_the_incomplete_mark_alone", kIncompleteMark},
                    NameRow{"nbsp_inside", QStringLiteral("Caf&nbsp;Royal")},
                    NameRow{"bold_tags", QStringLiteral("<b>Big</b> <i>site</i>")},
                    NameRow{"outside_image", QStringLiteral(R"(<img src="/dev/zero">x)")},
                    NameRow{"link", QStringLiteral(R"(<a href="http://a.example/">Site</a>)")},
                    NameRow{"lone_less_than", QStringLiteral("a < b")},
                    NameRow{"escaped_entities_as_typed",
                            QStringLiteral("&amp; &lt;b&gt; &quot;x&quot; &#60;")},
                    NameRow{"ampersand", QStringLiteral("AT&T")},
                    NameRow{"quotes", QStringLiteral(R"(Joe's "best" shop)")},
                    NameRow{"no_break_space_character", QStringLiteral("a\u00A0b")},
                    NameRow{"address", QStringLiteral("http://a.example/?a=1&b=<2>")}),
    kRowName);

TEST(EntryTextOfName, IsTheNameItselfWithoutAmpersandOrAngleBrackets)
{
    // Quotes and apostrophes need no encoding, because only ampersands and angle brackets could be
    // taken for an entity or a tag.
    const QString name = QStringLiteral("Joe's \"shop\" /a.html");
    EXPECT_EQ(entryTextOfName(name), name);
}

TEST(EntryTextOfName, WritesAmpersandAndAngleBracketsAsEntities)
{
    // Ampersands must be encoded before, or together with, the brackets. Done afterwards, the &lt;
    // made from "<" would turn into &amp;lt; and the name would not survive decoding.
    EXPECT_EQ(entryTextOfName(QStringLiteral("<b>&nbsp;")), QStringLiteral("&lt;b&gt;&amp;nbsp;"));
}

// ---------------------------------------------------------------------------
// Texts that this program does not write: only the exact marks count, the
// rest is shown as written.
// ---------------------------------------------------------------------------

struct ParseRow {
    const char* rowName;
    QString text;
    std::string runs;
};

void PrintTo(const ParseRow& row, std::ostream* out) { *out << row.rowName; }

class ParseMiniHtml : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseMiniHtml, DrawsOnlyTheExactMarksAsImages)
{
    // The expected runs are written out by hand and do not pass through entryTextOfName, so an
    // error shared by writer and parser cannot hide here.
    EXPECT_EQ(describe(parseMiniHtml(GetParam().text)), GetParam().runs);
}

// A mark counts only at the very start, once, and in its exact spelling and letter case. Decoding
// covers &amp;, &lt; and &gt; in lower case, so &quot;, &nbsp; and &AMP; stay as written. Behind a
// first mark a second one is plain text, and its &nbsp; keeps its six characters.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseMiniHtml,
    testing::Values(ParseRow{"empty_row", QString(), ""},
                    ParseRow{"complete_mark", kCompleteMark + QStringLiteral("Home"), "IMG0T{\u00A0Home}"},
                    ParseRow{"incomplete_mark_without_name", kIncompleteMark, "IMG1T{\u00A0}"},
                    ParseRow{"mark_in_other_letter_case_is_text",
                             kCompleteMark.toUpper() + QStringLiteral("x"),
                             "T{" + kCompleteMark.toUpper().toStdString() + "x}"},
                    ParseRow{"mark_without_align_is_text", QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)"),
                             R"(T{<img src="idx:0">&nbsp;Shop})"},
                    ParseRow{"mark_in_the_middle_is_text", QStringLiteral("a") + kCompleteMark,
                             "T{a" + kCompleteMark.toStdString() + "}"},
                    ParseRow{"only_the_three_entities_decoded",
                             QStringLiteral("&amp;&lt;&gt;&quot;&nbsp;&AMP;"), "T{&<>&quot;&nbsp;&AMP;}"},
                    ParseRow{"second_mark_behind_the_first_is_text", kCompleteMark + kIncompleteMark,
                             "IMG0T{\u00A0" + kIncompleteMark.toStdString() + "}"}),
    kRowName);

TEST(PlainTextForAssistiveTech, ReadsTheMarkByTheGivenNames)
{
    const QString row = kIncompleteMark + QStringLiteral("Home");
    // The mark's image index picks the word from the list: index 1 takes the second entry, "open".
    EXPECT_EQ(plainTextForAssistiveTech(row, {QStringLiteral("done"), QStringLiteral("open")}),
              QStringLiteral("open Home"));
}

TEST(PlainTextForAssistiveTech, LeavesOutAMarkWithoutName)
{
    // The list has one entry, so index 1 has no word. The space that would follow the word is left
    // out too, and the name stands alone.
    EXPECT_EQ(plainTextForAssistiveTech(kIncompleteMark + QStringLiteral("Home"), {QStringLiteral("done")}),
              QStringLiteral("Home"));
}

}  // namespace
