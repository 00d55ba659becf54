#include "MiniHtml.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using quorvel::editing::MiniHtmlRun;
using quorvel::editing::parseMiniHtml;
using quorvel::editing::plainTextForAssistiveTech;

namespace {

const char* const kCompleteMark = R"(<img src="idx:0" align="middle">&nbsp;)";
const char* const kIncompleteMark = R"(<img src="idx:1" align="middle">&nbsp;)";

/// Runs written compactly so that a table row shows input and result side by
/// side: T{plain} B{bold} I{italic} BI{both} IMG<n>.
std::string describe(const std::vector<MiniHtmlRun>& runs)
{
    std::string out;
    for (const MiniHtmlRun& run : runs) {
        if (run.imageIndex >= 0) {
            out += "IMG" + std::to_string(run.imageIndex);
            continue;
        }
        out += run.bold && run.italic ? "BI{" : run.bold ? "B{" : run.italic ? "I{" : "T{";
        out += run.text.toStdString() + "}";
    }
    return out;
}

struct ParseRow {
    const char* rowName;
    std::string html;
    std::string runs;
};

void PrintTo(const ParseRow& row, std::ostream* out)
{
    *out << row.rowName;
}

class ParseMiniHtml : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseMiniHtml, SplitsRowIntoStyledRuns)
{
    EXPECT_EQ(describe(parseMiniHtml(QString::fromStdString(GetParam().html))), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParseMiniHtml,
    testing::Values(
        ParseRow{"empty_row", "", ""},
        ParseRow{"plain_name", "Home", "T{Home}"},
        ParseRow{"bold_name", "<b>Home</b>", "B{Home}"},
        ParseRow{"upper_case_tags", "<B>x</B><I>y</I>", "B{x}I{y}"},
        ParseRow{"italic_inside_bold", "<b>a<i>b</i>c</b>d", "B{a}BI{b}B{c}T{d}"},
        ParseRow{"inner_bold_close_keeps_outer_bold", "<b><b>a</b>b</b>c", "B{ab}T{c}"},
        ParseRow{"stray_close_does_not_cancel_next_open", "</b>a<b>b", "T{a}B{b}"},
        ParseRow{"unclosed_bold_runs_to_end", "a<b>b", "T{a}B{b}"},
        ParseRow{"nbsp_is_no_break_space", "a&nbsp;b", "T{a\u00A0b}"},
        ParseRow{"entities_decoded", "&lt;b&gt; &amp; &quot;x&quot;", "T{<b> & \"x\"}"},
        ParseRow{"entity_text_is_not_markup", "&lt;b&gt;x", "T{<b>x}"},
        ParseRow{"unknown_and_upper_case_entities_kept", "&copy; &NBSP; & x", "T{&copy; &NBSP; & x}"},
        ParseRow{"complete_mark", std::string(kCompleteMark) + "Home", "IMG0T{\u00A0Home}"},
        ParseRow{"incomplete_mark", std::string(kIncompleteMark) + "Home", "IMG1T{\u00A0Home}"},
        ParseRow{"single_quoted_source", "<img src='idx:1'>", "IMG1"},
        ParseRow{"unquoted_source", "<img src=idx:2>", "IMG2"},
        ParseRow{"source_after_other_attribute_any_case", "<IMG align=\"middle\" SRC=\"IDX:3\">", "IMG3"},
        ParseRow{"blanks_around_equals", "<img src = \"idx:4\" >", "IMG4"},
        ParseRow{"other_attribute_ending_in_src_ignored", "<img datasrc=\"idx:5\">x", "T{x}"},
        ParseRow{"image_inside_bold", "<b><img src=\"idx:0\">x</b>", "IMG0B{x}"},
        ParseRow{"file_source_loads_nothing", "<img src=\"file:///etc/passwd\">x", "T{x}"},
        ParseRow{"web_source_loads_nothing", "<img src=\"http://a.example/a.png\">", ""},
        ParseRow{"negative_index_ignored", "<img src=\"idx:-1\">", ""},
        ParseRow{"index_without_digits_ignored", "<img src=\"idx:\">", ""},
        ParseRow{"index_with_trailing_text_ignored", "<img src=\"idx:1x\">", ""},
        ParseRow{"image_without_source_ignored", "<img>x", "T{x}"},
        ParseRow{"link_kept_as_text", "<a href=\"http://a.example/\">Site</a>", "T{Site}"},
        ParseRow{"unknown_tags_dropped", "<u>a</u><font color=\"red\">b</font><br/>c", "T{abc}"},
        ParseRow{"quoted_gt_inside_attribute", "<a title=\"a>b\">c</a>", "T{c}"},
        ParseRow{"comment_dropped", "a<!-- x -->b", "T{ab}"},
        ParseRow{"lone_less_than_is_text", "a < b", "T{a < b}"},
        ParseRow{"unclosed_tag_is_text", "a <b c", "T{a <b c}"},
        ParseRow{"entity_after_unclosed_tag_decoded", "<b &amp; x", "T{<b & x}"}),
    [](const auto& info) { return std::string(info.param.rowName); });

struct PlainRow {
    const char* rowName;
    std::string html;
    std::string plain;
};

void PrintTo(const PlainRow& row, std::ostream* out)
{
    *out << row.rowName;
}

class PlainTextForAssistiveTech : public testing::TestWithParam<PlainRow> {};

TEST_P(PlainTextForAssistiveTech, ReadsRowWithoutMarkup)
{
    EXPECT_EQ(plainTextForAssistiveTech(QString::fromStdString(GetParam().html)).toStdString(),
              GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlainTextForAssistiveTech,
    testing::Values(
        PlainRow{"bare_name", "Home", "Home"},
        PlainRow{"complete_mark_read_as_word", std::string(kCompleteMark) + "Home", "complete Home"},
        PlainRow{"incomplete_mark_read_as_word", std::string(kIncompleteMark) + "http://a.example/",
                 "incomplete http://a.example/"},
        PlainRow{"formatting_removed", "<b>Big</b> <i>site</i>", "Big site"},
        PlainRow{"entities_decoded", "A &amp; B &lt;1&gt;", "A & B <1>"},
        PlainRow{"image_beyond_names_left_out", "<img src=\"idx:2\">&nbsp;Home", "Home"},
        PlainRow{"foreign_image_left_out", "<img src=\"logo.png\">Home", "Home"},
        PlainRow{"image_after_text_set_apart", "Home<img src=\"idx:0\">", "Home complete"},
        PlainRow{"blank_runs_folded", "a&nbsp;&nbsp; b", "a b"}),
    [](const auto& info) { return std::string(info.param.rowName); });

TEST(PlainTextForAssistiveTech, ReadsImagesByTheGivenNames)
{
    const QString row = QString::fromLatin1(kIncompleteMark) + QStringLiteral("Home");
    EXPECT_EQ(plainTextForAssistiveTech(row, {QStringLiteral("done"), QStringLiteral("open")}).toStdString(),
              "open Home");
}

}  // namespace
