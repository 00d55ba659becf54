/*
 * Checks how far a page is answered for each conformance target and which checkpoints are still
 * missing. Each row's page is measured by pageProgress for A, AA and AAA, and the result must
 * match both the row and CompletionCheck, so the two ways of judging a page cannot drift apart.
 * The details, meaning missing indices and counts, are compared for AAA only, where all five
 * checkpoints of the small catalogue count.
 */
#include "survey/PageProgress.h"
#include "support/PrintQString.h"

#include "editing/CompletionCheck.h"
#include "survey/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using quorvel::editing::CompletionCheck;
using quorvel::survey::ConformanceTarget;
using quorvel::survey::pageProgress;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;

namespace {

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// The order must match the three flags in ProgressRow::complete, as both are read with the same
// index.
constexpr std::array kTargets = {ConformanceTarget::A, ConformanceTarget::AA, ConformanceTarget::AAA};

// Two checkpoints of level A (one written " a "), one AA, one AAA and one of
// no known level, which counts for every target.
void loadCatalogue(GuidelineCatalogue& catalogue)
{
    // The position in this text is the index used in missingForAAA: 0 is 1.1.1, 1 is 1.2.1, 2 is
    // 1.3.1, 3 is 2.1.1 and 4 is 9.9.9. Inserting a checkpoint shifts the rows' numbers and the
    // count of 5 in the test.
    quorvel::testing::loadCatalogueXml(catalogue, R"(<?xml version="1.0" encoding="UTF-8"?>
<wai version="2.0">
<checkpoint id="1.1.1" priority="A" name="x.html">T</checkpoint>
<checkpoint id="1.2.1" priority="AA" name="x.html">T</checkpoint>
<checkpoint id="1.3.1" priority="AAA" name="x.html">T</checkpoint>
<checkpoint id="2.1.1" priority=" a " name="x.html">T</checkpoint>
<checkpoint id="9.9.9" priority="" name="x.html">T</checkpoint>
</wai>
)");
}

struct ProgressRow {
    const char* rowName;
    std::string page;
    std::array<bool, 3> complete;    // for A, AA, AAA
    // In ascending order; the vectors are compared element by element, so {2, 1} would not equal
    // {1, 2}.
    std::vector<int> missingForAAA;  // catalogue indices
};

void PrintTo(const ProgressRow& row, std::ostream* os) { *os << row.rowName; }

class PageProgressPerTarget : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(PageProgressPerTarget, CompleteAgreesWithTheCompletionCheck)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    Document document;
    document.parse(QByteArray::fromStdString(GetParam().page));
    const quorvel::xml::Node* page = document.rootElement();
    for (std::size_t index = 0; index < kTargets.size(); ++index) {
        const ConformanceTarget target = kTargets[index];
        const bool complete = pageProgress(*page, catalogue, target).complete();
        EXPECT_EQ(complete, CompletionCheck(catalogue, target).IsPageComplete(page)) << "target " << index;
        // Agreement alone would also hold if both sides were wrong in the same way, so the row
        // states the answer itself.
        EXPECT_EQ(complete, GetParam().complete[index]) << "target " << index;
    }
    const auto progress = pageProgress(*page, catalogue, ConformanceTarget::AAA);
    EXPECT_EQ(progress.missing, GetParam().missingForAAA);
    EXPECT_EQ(progress.counted, 5);
    // Answered and missing checkpoints add up to those counted: with {1, 2} missing, 3 are
    // answered. The screenshot is not part of these numbers.
    EXPECT_EQ(progress.answered, 5 - int(GetParam().missingForAAA.size()));
}

// Only the texts 0, 1 and 2 appear as answers here; "-1", "x" and "7" leave a checkpoint missing.
// In FirstCheckDecides the nested "x" comes first, so index 0 is missing although a later check
// says 0. A page without a screenshot text is incomplete for every target even when nothing is
// missing, as AllAnsweredWithoutScreenshot shows.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageProgressPerTarget,
    ::testing::Values(
        ProgressRow{"Empty", "<page/>", {false, false, false}, {0, 1, 2, 3, 4}},
        ProgressRow{"AllAnswered",
                    R"(<page><check id="1.1.1">0</check><check id="1.2.1">1</check><check id="1.3.1">2</check>
                       <check id="2.1.1">0</check><check id="9.9.9">0</check><screenshot>s.png</screenshot></page>)",
                    {true, true, true},
                    {}},
        ProgressRow{"AllAnsweredWithoutScreenshot",
                    R"(<page><check id="1.1.1">0</check><check id="1.2.1">1</check><check id="1.3.1">2</check>
                       <check id="2.1.1">0</check><check id="9.9.9">0</check><screenshot/></page>)",
                    {false, false, false},
                    {}},
        ProgressRow{
            "AnsweredToAA",
            R"(<page><screenshot>s.png</screenshot><check id="1.1.1">0</check><check id="1.2.1">1</check>
                       <check id="2.1.1">2</check><check id="9.9.9">1</check><check id="1.3.1">-1</check></page>)",
            {true, true, false},
            {2}},
        ProgressRow{
            "AnsweredToA",
            R"(<page><screenshot>s.png</screenshot><check id="1.1.1">0</check><check id="2.1.1">2</check>
                       <check id="9.9.9">1</check></page>)",
            {true, false, false},
            {1, 2}},
        ProgressRow{
            "UnknownLevelCountsForA",
            R"(<page><screenshot>s.png</screenshot><check id="1.1.1">0</check><check id="2.1.1">2</check></page>)",
            {false, false, false},
            {1, 2, 4}},
        ProgressRow{
            "FirstCheckDecides",
            R"(<page><screenshot>s.png</screenshot><div><check id="1.1.1">x</check></div><check id="1.1.1">0</check>
                       <check id="2.1.1">2</check><check id="9.9.9">0</check></page>)",
            {false, false, false},
            {0, 1, 2}},
        ProgressRow{
            "OtherCaseAndNesting",
            R"(<page><screenshot>s.png</screenshot><CHECK ID="1.1.1">0</CHECK><x><check id="2.1.1">1</check></x>
                       <check id="9.9.9">0</check><check id="1.2.1">7</check></page>)",
            {true, false, false},
            {1, 2}}),
    kRowName);

}  // namespace
