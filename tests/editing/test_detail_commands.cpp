/*
 * Drives a Session through its editing commands and checks when completion marks appear in the
 * site and page lists. Every test starts from a survey with one site and one page, built through
 * scripted prompts whose answers must be queued before the command that asks for them. One
 * parameterised suite turns Autocheck on, runs a single handler per row and compares both the
 * marks and a counter of check runs. The plain tests leave Autocheck alone and look at repeated
 * checks, screenshots and closing.
 */
#include "editing/CompletionCheck.h"
#include "editing/Session.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"

#include <gtest/gtest.h>

#include <functional>

using quorvel::editing::kCompleteMark;
using quorvel::editing::kIncompleteMark;
using quorvel::editing::Session;
using quorvel::testing::OneCheckpointSurvey;
using quorvel::testing::ScriptedPrompts;

namespace {

/// A session on a one-checkpoint catalogue holding the survey
/// "Shop" > "/index.html", with both selected.
class DetailSession : public ::testing::Test, protected OneCheckpointSurvey {
protected:
    void SetUp() override
    {
        prompts.answerInput(true, QStringLiteral("Shop"));
        session.addSite(prompts);
        prompts.answerInput(true, QStringLiteral("/index.html"));
        session.addPage(prompts);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a selected page.
        ASSERT_EQ(session.lPages().Selected(), 0);
    }

    // Looks only for the leading image tag, so it tells that a check has marked the entries but
    // not which verdict it reached. Both lists must carry a mark for it to be true.
    bool marked() const
    {
        return session.lSites().Text(0).startsWith(u"<img") && session.lPages().Text(0).startsWith(u"<img");
    }
};

struct Trigger {
    const char* name;
    bool checks;  // whether the completion check follows when Autocheck is ticked
    std::function<void(Session&, ScriptedPrompts&)> action;
};

void PrintTo(const Trigger& trigger, std::ostream* os) { *os << trigger.name; }

class AutocheckTriggers : public DetailSession, public ::testing::WithParamInterface<Trigger> {};

TEST_P(AutocheckTriggers, MarkExactlyAfterTheirHandlers)
{
    session.setAutoCheck(true);
    // Read after Autocheck is ticked, so only runs caused by the handler enter the difference. The
    // rows that expect no check also need marked() to stay false, so ticking alone must not mark
    // anything.
    const int runsBefore = session.completionCheckRuns();
    GetParam().action(session, prompts);
    EXPECT_EQ(marked(), GetParam().checks);
    // The check walks the whole survey: a handler that ends in another one
    // still runs it once.
    EXPECT_EQ(session.completionCheckRuns() - runsBefore, GetParam().checks ? 1 : 0);
}

// The two selection rows reselect what is already selected: the check follows the handler, not a
// change. Row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Session, AutocheckTriggers,
    ::testing::Values(
        Trigger{"SiteSelected", true,
                [](Session& s, ScriptedPrompts&) { s.selectSite(s.lSites().Selected()); }},
        Trigger{"PageSelected", true,
                [](Session& s, ScriptedPrompts&) { s.selectPage(s.lPages().Selected()); }},
        Trigger{"Navigation", true, [](Session& s, ScriptedPrompts&) { s.showNextCheckpoint(); }},
        Trigger{"VerdictChosen", true, [](Session& s, ScriptedPrompts&) { s.recordVerdict(0, {}); }},
        Trigger{"CheckpointCommentTyped", true,
                [](Session& s, ScriptedPrompts&) { s.recordVerdict(-1, "a"); }},
        Trigger{"ScreenshotTyped", true, [](Session& s, ScriptedPrompts&) { s.recordScreenshot("x.png"); }},
        Trigger{"AddSiteCancelled", true,
                [](Session& s, ScriptedPrompts& p) {
                    // The prompt is refused, so no site is added, yet the check still has to
                    // follow.
                    p.answerInput(false, {});
                    s.addSite(p);
                }},
        Trigger{"PageCommentTyped", false, [](Session& s, ScriptedPrompts&) { s.recordPageComment("note"); }},
        Trigger{"SiteEdited", false,
                [](Session& s, ScriptedPrompts& p) {
                    p.answerInput(true, QStringLiteral("Shop 2"));
                    s.renameSite(p);
                }},
        Trigger{"PageEdited", false,
                [](Session& s, ScriptedPrompts& p) {
                    p.answerInput(true, QStringLiteral("/home.html"));
                    s.renamePage(p);
                }}),
    [](const ::testing::TestParamInfo<Trigger>& row) { return std::string(row.param.name); });

TEST_F(DetailSession, AutocheckOffMarksNothing)
{
    // Both commands would run the check with Autocheck ticked, as the rows above show; SetUp
    // leaves it unticked.
    session.recordVerdict(0, {});
    session.recordScreenshot(QStringLiteral("x.png"));
    EXPECT_FALSE(marked());
}

TEST_F(DetailSession, CheckTwiceGivesTheSameTextsAndKeepsSelection)
{
    session.recordScreenshot(QStringLiteral("C:\\shots\\x.png"));
    session.recordVerdict(2, QStringLiteral("fine"));
    session.runCompletionCheck();
    // Copies taken before the second run. A check that put its mark in front of an already marked
    // text would make them differ.
    const QString site = session.lSites().Text(0), page = session.lPages().Text(0);
    session.runCompletionCheck();
    EXPECT_EQ(session.lSites().Text(0), site);
    EXPECT_EQ(session.lPages().Text(0), page);
    EXPECT_EQ(page, kCompleteMark + "/index.html");
    EXPECT_EQ(site, kCompleteMark + "Shop");
    EXPECT_EQ(session.lSites().Selected(), 0);
    EXPECT_EQ(session.lPages().Selected(), 0);
}

TEST_F(DetailSession, ScreenshotKeepsOnlyTheFileNameAndDisplayFollowsThePage)
{
    EXPECT_EQ(session.recordScreenshot(QStringLiteral("D:\\shots\\home.png")), QStringLiteral("home.png"));
    session.selectPage(session.lPages().Selected());
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(session.display().has_value());
    EXPECT_EQ(session.display()->screenshot, QStringLiteral("home.png"));
    EXPECT_EQ(session.display()->caption, QStringLiteral(" CheckPoint 1/1 "));
    session.runCompletionCheck();
    EXPECT_EQ(session.lPages().Text(0), kIncompleteMark + "/index.html");  // no verdict yet
}

TEST_F(DetailSession, DetailNumberSurvivesClosingTheSurvey)
{
    session.showLastCheckpoint();
    EXPECT_EQ(session.fCurrentDetail(), 0);  // one checkpoint: Last is the first
    prompts.answerYesNo(true);
    session.closeSurvey(prompts);
    EXPECT_FALSE(session.display().has_value());
    // The number is still 0 with no survey open, so it cannot tell whether a checkpoint is shown;
    // display() can.
    EXPECT_EQ(session.fCurrentDetail(), 0);
}

}  // namespace
