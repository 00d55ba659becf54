#include "editing/CompletionCheck.h"
#include "editing/Session.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using quorvel::editing::kCompleteMark;
using quorvel::editing::kIncompleteMark;
using quorvel::editing::Session;
using quorvel::testing::ScriptedPrompts;

namespace {

/// A session on a one-checkpoint catalogue holding the survey
/// "Shop" > "/index.html", with both selected.
class DetailSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(dir.filePath(QStringLiteral("one.dnfg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<wai version=\"2.0\"><cp id=\"1.1.1\" priority=\"A\" name=\"a.html\">One</cp></wai>");
        file.close();
        catalogue.LoadGuidelineFile(file.fileName());
        session.catalogue = &catalogue;
        session.fMyWAIVer = catalogue.version();
        session.bNewFileClick(prompts);
        prompts.answerInput(true, QStringLiteral("Shop"));
        session.bNewSiteClick(prompts);
        prompts.answerInput(true, QStringLiteral("/index.html"));
        session.bAddPageClick(prompts);
        ASSERT_EQ(session.lPages.Selected(), 0);
    }

    bool marked() const
    {
        return session.lSites.Text(0).startsWith(u"<img") && session.lPages.Text(0).startsWith(u"<img");
    }

    QTemporaryDir dir;
    quorvel::guideline::GuidelineCatalogue catalogue;
    ScriptedPrompts prompts;
    Session session;
};

struct Trigger {
    const char* name;
    bool checks;  // whether the completion check follows when Autocheck is ticked
    std::function<void(Session&, ScriptedPrompts&)> action;
};

void PrintTo(const Trigger& trigger, std::ostream* os)
{
    *os << trigger.name;
}

class AutocheckTriggers : public DetailSession, public ::testing::WithParamInterface<Trigger> {};

TEST_P(AutocheckTriggers, MarkExactlyAfterTheirHandlers)
{
    session.autoCheck = true;
    const int runsBefore = session.completionCheckRuns();
    GetParam().action(session, prompts);
    EXPECT_EQ(marked(), GetParam().checks);
    // The check walks the whole survey: a handler that ends in another one
    // still runs it once.
    EXPECT_EQ(session.completionCheckRuns() - runsBefore, GetParam().checks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Session, AutocheckTriggers,
    ::testing::Values(
        Trigger{"SiteSelected", true, [](Session& s, ScriptedPrompts&) { s.lSitesClick(); }},
        Trigger{"PageSelected", true, [](Session& s, ScriptedPrompts&) { s.lPagesClick(); }},
        Trigger{"Navigation", true, [](Session& s, ScriptedPrompts&) { s.bNextClick(); }},
        Trigger{"VerdictChosen", true, [](Session& s, ScriptedPrompts&) { s.rgFulfilledClick(0, {}); }},
        Trigger{"CheckpointCommentTyped", true,
                [](Session& s, ScriptedPrompts&) { s.rgFulfilledClick(-1, "a"); }},
        Trigger{"ScreenshotTyped", true,
                [](Session& s, ScriptedPrompts&) { s.PageScreenshotChange("x.png"); }},
        Trigger{"AddSiteCancelled", true,
                [](Session& s, ScriptedPrompts& p) {
                    p.answerInput(false, {});
                    s.bNewSiteClick(p);
                }},
        Trigger{"PageCommentTyped", false, [](Session& s, ScriptedPrompts&) { s.PageCommentChange("note"); }},
        Trigger{"SiteEdited", false,
                [](Session& s, ScriptedPrompts& p) {
                    p.answerInput(true, QStringLiteral("Shop 2"));
                    s.bEditSiteClick(p);
                }},
        Trigger{"PageEdited", false,
                [](Session& s, ScriptedPrompts& p) {
                    p.answerInput(true, QStringLiteral("/home.html"));
                    s.bEditPageClick(p);
                }}),
    [](const ::testing::TestParamInfo<Trigger>& row) { return std::string(row.param.name); });

TEST_F(DetailSession, AutocheckOffMarksNothing)
{
    session.rgFulfilledClick(0, {});
    session.PageScreenshotChange(QStringLiteral("x.png"));
    EXPECT_FALSE(marked());
}

TEST_F(DetailSession, CheckTwiceGivesTheSameTextsAndKeepsSelection)
{
    session.PageScreenshotChange(QStringLiteral("C:\\shots\\x.png"));
    session.rgFulfilledClick(2, QStringLiteral("fine"));
    session.bCheckClick();
    const QString site = session.lSites.Text(0), page = session.lPages.Text(0);
    session.bCheckClick();
    EXPECT_EQ(session.lSites.Text(0), site);
    EXPECT_EQ(session.lPages.Text(0), page);
    EXPECT_EQ(page, kCompleteMark + "/index.html");
    EXPECT_EQ(site, kCompleteMark + "Shop");
    EXPECT_EQ(session.lSites.Selected(), 0);
    EXPECT_EQ(session.lPages.Selected(), 0);
}

TEST_F(DetailSession, ScreenshotKeepsOnlyTheFileNameAndDisplayFollowsThePage)
{
    EXPECT_EQ(session.PageScreenshotChange(QStringLiteral("D:\\shots\\home.png")),
              QStringLiteral("home.png"));
    session.lPagesClick();
    ASSERT_TRUE(session.display.has_value());
    EXPECT_EQ(session.display->screenshot, QStringLiteral("home.png"));
    EXPECT_EQ(session.display->caption, QStringLiteral(" CheckPoint 1/1 "));
    session.bCheckClick();
    EXPECT_EQ(session.lPages.Text(0), kIncompleteMark + "/index.html");  // no verdict yet
}

TEST_F(DetailSession, DetailNumberSurvivesClosingTheSurvey)
{
    session.bLastClick();
    EXPECT_EQ(session.fCurrentDetail, 0);  // one checkpoint: Last is the first
    prompts.answerYesNo(true);
    session.bCloseFileClick(prompts);
    EXPECT_FALSE(session.display.has_value());
    EXPECT_EQ(session.fCurrentDetail, 0);
}

}  // namespace
