/*
 * Checks when closing the form needs the user's consent. With no survey open, mayClose agrees
 * without asking; with one open it asks a yes/no question and returns the answer, leaving the
 * survey open either way. ScriptedPrompts takes the place of the dialogs: a test queues its
 * answers before the call and reads the recorded calls afterwards.
 */
#include "editing/Session.h"
#include "resources/Strings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::loadCatalogueOfVersion;
using quorvel::testing::ScriptedPrompts;

namespace {

TEST(FormClose, WithoutSurveyClosesWithoutAQuestion)
{
    const guideline::GuidelineCatalogue catalogue;
    const Session session(catalogue);
    ScriptedPrompts prompts;  // answers nothing: any question fails the test

    EXPECT_TRUE(session.mayClose(prompts));
    EXPECT_TRUE(prompts.calls().empty());
}

struct CloseAnswer {
    const char* name;
    bool yes;
};

void PrintTo(const CloseAnswer& row, std::ostream* os) { *os << row.name; }

// Both answers run through the same body, so the wording of the question is checked for each of
// them.
class FormCloseWithSurvey : public ::testing::TestWithParam<CloseAnswer> {};

TEST_P(FormCloseWithSurvey, AsksCloseProgramAndFollowsTheAnswer)
{
    guideline::GuidelineCatalogue catalogue;
    loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
    Session session(catalogue);
    ScriptedPrompts prompts;
    session.newSurvey(prompts);
    prompts.answerYesNo(GetParam().yes);

    EXPECT_EQ(session.mayClose(prompts), GetParam().yes);

    // The same prompts object was handed to newSurvey, so a count of one also shows that creating
    // the first survey asked nothing.
    ASSERT_EQ(prompts.calls().size(), 1u);
    const auto& call = prompts.calls().front();
    EXPECT_EQ(call.operation.toStdString(), "askYesNo");
    EXPECT_EQ(call.instruction, text(Str::CloseProgramTitle));
    EXPECT_EQ(call.content, text(Str::CloseProgramText));
    EXPECT_EQ(call.button, text(Str::ButtonYes) + '|' + text(Str::ButtonNo));
    EXPECT_TRUE(session.surveyOpen()) << "asking never discards the survey";
}

INSTANTIATE_TEST_SUITE_P(Answers, FormCloseWithSurvey,
                         ::testing::Values(CloseAnswer{"yes_lets_the_window_close", true},
                                           CloseAnswer{"no_keeps_it_open", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
