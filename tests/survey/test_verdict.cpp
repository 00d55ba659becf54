/*
 * Pins how a stored text is read as a verdict and as the answer number shown for it. The table
 * feeds each text to both functions, because they treat numbers outside the known answers
 * differently. A second test sends the verdicts through text and answer and back, so these
 * mappings must stay inverse to each other.
 */
#include "survey/Verdict.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using quorvel::survey::answerOf;
using quorvel::survey::kAllVerdicts;
using quorvel::survey::shownAnswer;
using quorvel::survey::Verdict;
using quorvel::survey::verdictFromText;
using quorvel::survey::verdictOfAnswer;
using quorvel::survey::verdictText;

namespace {

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// A stored text, the verdict it counts as (completion check, status,
/// reports) and the answer the detail panel shows for it (nothing: no answer
/// and no comment).
struct StoredRow {
    const char* rowName;
    const char16_t* stored;
    Verdict verdict;
    std::optional<int> shown;
};

void PrintTo(const StoredRow& row, std::ostream* out) { *out << row.rowName; }

class VerdictCodec : public ::testing::TestWithParam<StoredRow> {};

TEST_P(VerdictCodec, ReadsAndShowsTheStoredText)
{
    EXPECT_EQ(verdictFromText(GetParam().stored), GetParam().verdict);
    EXPECT_EQ(shownAnswer(GetParam().stored), GetParam().shown);
}

// For the verdict a number must match exactly, while the shown answer is clamped to the range from
// -1 to 2: 7 counts as NotChecked but shows 2, and -3 shows -1. A blank before the number is
// accepted; one after it makes the whole text unreadable, so nothing is shown.
INSTANTIATE_TEST_SUITE_P(
    Texts, VerdictCodec,
    ::testing::Values(StoredRow{"Fulfilled", u"0", Verdict::Passed, 0},
                      StoredRow{"NotFulfilled", u"1", Verdict::Failed, 1},
                      StoredRow{"NotApplicable", u"2", Verdict::NotApplicable, 2},
                      StoredRow{"NoAnswerChosen", u"-1", Verdict::NotChecked, -1},
                      StoredRow{"LeadingBlank", u" 2", Verdict::NotApplicable, 2},
                      StoredRow{"PlusSign", u"+1", Verdict::Failed, 1},
                      StoredRow{"Hexadecimal", u"$2", Verdict::NotApplicable, 2},
                      StoredRow{"HexadecimalWithPrefix", u"0x1", Verdict::Failed, 1},
                      StoredRow{"AboveTheAnswersShownAsTheLast", u"7", Verdict::NotChecked, 2},
                      StoredRow{"ThreeShownAsTheLast", u"3", Verdict::NotChecked, 2},
                      StoredRow{"BelowMinusOneShownAsNone", u"-3", Verdict::NotChecked, -1},
                      StoredRow{"TrailingBlank", u"2 ", Verdict::NotChecked, std::nullopt},
                      StoredRow{"Letters", u"abc", Verdict::NotChecked, std::nullopt},
                      StoredRow{"Empty", u"", Verdict::NotChecked, std::nullopt},
                      StoredRow{"OutOfRange", u"99999999999", Verdict::NotChecked, std::nullopt}),
    kRowName);

TEST(VerdictCodec, EveryVerdictRoundTripsThroughItsTextAndAnswer)
{
    for (Verdict verdict : kAllVerdicts) {
        EXPECT_EQ(verdictFromText(verdictText(verdict)), verdict);
        EXPECT_EQ(verdictOfAnswer(answerOf(verdict)), verdict);
        EXPECT_EQ(shownAnswer(verdictText(verdict)), answerOf(verdict));
    }
    EXPECT_EQ(verdictText(Verdict::NotChecked), u"-1");
    // One above the last answer: the number counts as not checked here, without the clamping that
    // shownAnswer() applies to the text 3.
    EXPECT_EQ(verdictOfAnswer(3), Verdict::NotChecked);
}

}  // namespace
