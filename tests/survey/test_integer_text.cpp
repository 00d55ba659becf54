/*
 * Checks how whole numbers are read from and written to the text of an XML element. The first
 * suite builds a "check" element from each row's text and compares what readIntegerText returns
 * with a number or with no value. The second overwrites an element's old text through
 * setIntegerText, then tests both the exact characters written and that readIntegerText gets the
 * same number back. Each test builds its own Document, so no row depends on another or on their
 * order.
 */
#include "support/PrintQString.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

using namespace quorvel::survey;
using quorvel::xml::Document;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;

namespace {

struct IntegerTextRow {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique within the suite and hold only letters, digits and underscores, as GoogleTest
    // demands.
    const char* rowName;
    const char* text;
    std::optional<int> expected;  // nothing: a conversion failure
};

class ReadIntegerText : public testing::TestWithParam<IntegerTextRow> {};

TEST_P(ReadIntegerText, AcceptsWholeNumbersOnly)
{
    const IntegerTextRow& row = GetParam();
    Document checkDocument;
    // The text is decoded as UTF-8 because some rows are written as bytes: "\xD9\xA1" must arrive
    // as the single character U+0661, not as two Latin ones.
    Node& check = *checkDocument.top().appendNew(NodeKind::Element, "check", QString::fromUtf8(row.text));
    // Both sides are optionals, so no value and zero stay apart: for "0x" a result of 0 would
    // fail, as only an empty optional matches.
    EXPECT_EQ(readIntegerText(check), row.expected);
}

// Hexadecimal numbers carry their sign like decimal ones and must fit into
// the signed 32-bit range as such: "$FFFFFFFF" is 4294967295, not -1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadIntegerText,
    testing::Values(
        IntegerTextRow{"no_answer", "-1", -1}, IntegerTextRow{"fulfilled", "0", 0},
        IntegerTextRow{"not_fulfilled", "1", 1}, IntegerTextRow{"not_applicable", "2", 2},
        IntegerTextRow{"leading_blanks", "  7", 7}, IntegerTextRow{"plus_sign", "+3", 3},
        IntegerTextRow{"leading_zeros", "007", 7}, IntegerTextRow{"minus_zero", "-0", 0},
        IntegerTextRow{"hex_after_dollar", "$1F", 31}, IntegerTextRow{"hex_after_lower_x", "x1f", 31},
        IntegerTextRow{"hex_after_upper_x", "X1F", 31}, IntegerTextRow{"hex_after_0X", "0X10", 16},
        IntegerTextRow{"hex_after_0x", "0xff", 255}, IntegerTextRow{"negative_hex", "-$10", -16},
        IntegerTextRow{"blanks_then_signed_hex", " +0x7fffffff", INT_MAX},
        IntegerTextRow{"largest_int", "2147483647", INT_MAX},
        IntegerTextRow{"smallest_int", "-2147483648", INT_MIN},
        IntegerTextRow{"smallest_int_as_negative_hex", "-$80000000", INT_MIN},
        IntegerTextRow{"empty", "", std::nullopt}, IntegerTextRow{"blank_only", " ", std::nullopt},
        IntegerTextRow{"trailing_blank", "1 ", std::nullopt}, IntegerTextRow{"letters", "abc", std::nullopt},
        IntegerTextRow{"decimal_point", "1.5", std::nullopt}, IntegerTextRow{"sign_only", "-", std::nullopt},
        IntegerTextRow{"blank_after_sign", "- 1", std::nullopt},
        IntegerTextRow{"double_sign", "--1", std::nullopt}, IntegerTextRow{"plus_minus", "+-1", std::nullopt},
        IntegerTextRow{"hex_prefix_without_digits", "0x", std::nullopt},
        IntegerTextRow{"dollar_without_digits", "$", std::nullopt},
        IntegerTextRow{"sign_after_hex_prefix", "0x-1", std::nullopt},
        IntegerTextRow{"hex_digit_in_decimal", "1f", std::nullopt},
        IntegerTextRow{"non_hex_letter_after_prefix", "$1G", std::nullopt},
        IntegerTextRow{"one_past_largest_int", "2147483648", std::nullopt},
        IntegerTextRow{"one_below_smallest_int", "-2147483649", std::nullopt},
        IntegerTextRow{"hex_one_past_largest_int", "$80000000", std::nullopt},
        IntegerTextRow{"hex_FFFFFFFF_is_beyond_int_not_minus_one", "$FFFFFFFF", std::nullopt},
        IntegerTextRow{"digits_far_beyond_64_bits", "123456789012345678901234567890", std::nullopt},
        IntegerTextRow{"leading_tab_is_no_blank", "\t1", std::nullopt},
        IntegerTextRow{"arabic_indic_digit", "\xD9\xA1", std::nullopt},
        IntegerTextRow{"fullwidth_digit", "\xEF\xBC\x91", std::nullopt}),
    [](const auto& row) { return std::string(row.param.rowName); });

struct SetIntegerRow {
    const char* rowName;
    int value;
    const char* text;
};

class SetIntegerText : public testing::TestWithParam<SetIntegerRow> {};

TEST_P(SetIntegerText, WritesPlainDecimalThatReadsBack)
{
    const SetIntegerRow& row = GetParam();
    Document checkDocument;
    // The element starts with other text so that a setter which appends or does nothing is
    // noticed: -1 must give "-1", not "stale-1" or "stale".
    Node& check = *checkDocument.top().appendNew(NodeKind::Element, "check", "stale");
    setIntegerText(check, row.value);
    // Reading back alone would also accept "+2" or "002" for 2, so the characters themselves are
    // compared.
    EXPECT_EQ(elementText(check), row.text);
    EXPECT_EQ(readIntegerText(check), row.value);
}

// INT_MIN is the value whose magnitude, 2147483648, does not fit into an int, so writing it by
// negating first would overflow.
INSTANTIATE_TEST_SUITE_P(Rows, SetIntegerText,
                         testing::Values(SetIntegerRow{"no_answer", -1, "-1"},
                                         SetIntegerRow{"fulfilled", 0, "0"},
                                         SetIntegerRow{"not_applicable", 2, "2"},
                                         SetIntegerRow{"smallest_int", INT_MIN, "-2147483648"}),
                         [](const auto& row) { return std::string(row.param.rowName); });

}  // namespace
