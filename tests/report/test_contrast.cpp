/*
 * Checks the colour arithmetic behind readable contrasts: relative luminance, the contrast ratio
 * of two colours, mixing, and the choice of the first candidate that reaches a minimum ratio.
 * Ratios and choices are driven by tables of named rows, luminance and mixing by one plain test
 * each. The choice test measures its result with contrastRatio again, so it relies on the ratio
 * table holding.
 */
#include "report/Contrast.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

using quorvel::report::contrastRatio;
using quorvel::report::firstReaching;
using quorvel::report::mixed;
using quorvel::report::relativeLuminance;
using quorvel::report::Rgb;

namespace quorvel::editing {
// GoogleTest looks for PrintTo in the namespace that defines the type, not in one that re-exports
// its name, so this cannot move into the anonymous namespace below without losing the readable
// output.
void PrintTo(const Rgb& colour, std::ostream* out)
{
    *out << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}
}  // namespace quorvel::editing

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

struct RatioRow {
    const char* rowName;
    Rgb first;
    Rgb second;
    double ratio;  // as the WCAG formula gives it, to two decimals
};

void PrintTo(const RatioRow& row, std::ostream* out) { *out << row.rowName; }

class ContrastRatio : public testing::TestWithParam<RatioRow> {};

TEST_P(ContrastRatio, MatchesTheWcagFormula)
{
    const RatioRow& row = GetParam();
    // The tolerance is half a unit of the second decimal, as the table gives its ratios to two
    // decimals.
    EXPECT_NEAR(contrastRatio(row.first, row.second), row.ratio, 0.005);
    // The order of the arguments must not matter: the lighter colour belongs on top of the
    // fraction whichever comes first.
    EXPECT_DOUBLE_EQ(contrastRatio(row.first, row.second), contrastRatio(row.second, row.first));
}

// Reference figures of the usual contrast checkers; the grey pair shows the
// 4.5:1 threshold lying between #777777 and #767676.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastRatio,
    testing::Values(RatioRow{"black_on_white", kBlack, kWhite, 21.0},
                    RatioRow{"same_colour", Rgb{48, 140, 198}, Rgb{48, 140, 198}, 1.0},
                    RatioRow{"grey_777777_just_below_text_minimum", Rgb{0x77, 0x77, 0x77}, kWhite, 4.48},
                    RatioRow{"grey_767676_just_reaches_text_minimum", Rgb{0x76, 0x76, 0x76}, kWhite, 4.54},
                    RatioRow{"pure_blue_on_white", Rgb{0, 0, 255}, kWhite, 8.59},
                    RatioRow{"pure_red_on_white", Rgb{255, 0, 0}, kWhite, 4.0},
                    RatioRow{"green_008000_on_white", Rgb{0, 128, 0}, kWhite, 5.14},
                    RatioRow{"low_channels_on_the_linear_part", Rgb{10, 10, 10}, kBlack, 1.06}),
    [](const testing::TestParamInfo<RatioRow>& row) { return std::string(row.param.rowName); });

// Black is exactly 0, but white is a sum of three weighted channels and reaches 1 only up to
// rounding, hence the small tolerance.
TEST(RelativeLuminance, RunsFromBlackToWhiteWithGreenWeighingMost)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(kBlack), 0.0);
    EXPECT_NEAR(relativeLuminance(kWhite), 1.0, 1e-12);
    EXPECT_GT(relativeLuminance(Rgb{0, 255, 0}), relativeLuminance(Rgb{255, 0, 0}));
    EXPECT_GT(relativeLuminance(Rgb{255, 0, 0}), relativeLuminance(Rgb{0, 0, 255}));
}

// A quarter of the way from 200, 100, 0 to 0, 200, 100 moves the channels by -50, +25 and +25 and
// gives 150, 125, 25, so both directions are covered. Fractions below 0 act as 0 and those above 1
// as 1.
TEST(Mixed, MovesEachChannelByTheFractionAndClamps)
{
    const Rgb from{200, 100, 0};
    const Rgb to{0, 200, 100};
    EXPECT_EQ(mixed(from, to, 0.0), from);
    EXPECT_EQ(mixed(from, to, 1.0), to);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ(mixed(from, to, 0.25), (Rgb{150, 125, 25}));
    EXPECT_EQ(mixed(from, to, -1.0), from);
    EXPECT_EQ(mixed(from, to, 3.0), to);
}

struct ChoiceRow {
    const char* rowName;
    Rgb background;
    double minimum;
    Rgb expected;
};

void PrintTo(const ChoiceRow& row, std::ostream* out) { *out << row.rowName; }

// A bright orange first, a dark one after it, as a focus frame would try them.
constexpr std::array<Rgb, 2> kOranges{Rgb{255, 140, 0}, Rgb{160, 70, 0}};

class FirstReaching : public testing::TestWithParam<ChoiceRow> {};

// When neither orange reaches the minimum, black or white is expected in their place.
TEST_P(FirstReaching, TakesTheFirstCandidateThatReachesTheMinimum)
{
    const ChoiceRow& row = GetParam();
    const Rgb chosen = firstReaching(kOranges, row.background, row.minimum);
    EXPECT_EQ(chosen, row.expected);
    EXPECT_GE(contrastRatio(chosen, row.background), row.minimum);
}

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, FirstReaching,
    testing::Values(
        ChoiceRow{"dark_background_keeps_the_bright_candidate", Rgb{53, 53, 53}, 3.0, kOranges[0]},
        ChoiceRow{"light_background_skips_to_the_dark_candidate", Rgb{239, 239, 239}, 3.0, kOranges[1]},
        ChoiceRow{"mid_grey_falls_back_to_black", Rgb{128, 128, 128}, 3.0, kBlack},
        ChoiceRow{"dark_blue_falls_back_to_white", Rgb{20, 40, 90}, 7.0, kWhite},
        ChoiceRow{"worst_background_still_gets_4_5", Rgb{118, 118, 118}, 4.5, kBlack}),
    [](const testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.rowName); });

}  // namespace
