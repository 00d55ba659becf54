/*
 * Runs the merge command on an open survey and checks the message, the lists and the stored
 * answers afterwards. Each test scripts the user's choice in prompts, calls mergeSurvey and then
 * reads the last recorded prompt and the session. SetUp goes through the same prompts object, so
 * the tests look at the back of its calls and not at their number.
 */
#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"
#include "survey/SurveyModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvel;
using quorvel::testing::OneCheckpointSurvey;
using quorvel::testing::PromptCall;

namespace {

/// The open survey: site "Shop" with page "/a" answered "failed" and page
/// "/b", selected; and a folder for the files merged into it.
class MergeCommandTest : public ::testing::Test, protected OneCheckpointSurvey {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        prompts.answerInput(true, QStringLiteral("Shop"));
        session.addSite(prompts);
        prompts.answerInput(true, QStringLiteral("/a"));
        session.addPage(prompts);
        // The verdict goes to the page selected at this moment, "/a", the only one so far.
        // Recorded after "/b" is selected, it would sit on the wrong page and "/a" would have no
        // answer to conflict with.
        session.recordVerdict(1, QStringLiteral("no alt text"));
        prompts.answerInput(true, QStringLiteral("/b"));
        session.addPage(prompts);
        session.selectPage(1);
        ASSERT_EQ(session.lPages().Text(session.lPages().Selected()), QStringLiteral("/b"));
    }

    // Each call writes the same theirs.xml, replacing the file of an earlier call. The QFile
    // closes when it goes out of scope, so the content is on disk before the caller opens the
    // path.
    QString fileWith(const QByteArray& sites, const QByteArray& wai = "2.0")
    {
        const QString path = folder.filePath(QStringLiteral("theirs.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<qvldocument wai=\"" + wai + "\"><sites>" + sites + "</sites></qvldocument>");
        return path;
    }

    // Joins the stored comment and the stored value with "|", so "|2" means an empty comment and
    // the value 2. The site must exist, because the lookup result is dereferenced; an absent page
    // gives "(no page)" instead.
    QString shownAnswer(const char* site, const char* page) const
    {
        const survey::SiteLookup found = survey::SurveyView(session.fMyDoc()->document()).findSite(site);
        for (const survey::PageView& view : survey::SiteView(*found.site).pages())
            if (view.address() == QLatin1String(page))
                return view.check(u"1.1.1").storedComment() + u'|' + view.check(u"1.1.1").element()->text();
        return QStringLiteral("(no page)");
    }

    QTemporaryDir folder;
};

TEST_F(MergeCommandTest, TakesWhatCameInAndSaysSo)
{
    // Page "/a" answers 0 against our 1, which makes the one conflict. Page "/c" is new and counts
    // as the one page, while its answer is not counted among the answers, hence "1 pages and 0
    // answers".
    const QString path =
        fileWith(R"(<item name="Shop"><page url="/a"><check id="1.1.1" comment="fine">0</check></page>)"
                 R"(<page url="/c"><check id="1.1.1" comment="">2</check></page></item><item name="Blog"/>)");
    prompts.answerChoice(path);
    prompts.expectInfo();
    session.mergeSurvey(prompts);

    ASSERT_TRUE(prompts.allAnswersUsed());
    const PromptCall& message = prompts.calls().back();
    EXPECT_EQ(message.operation, QStringLiteral("showInfo"));
    EXPECT_EQ(message.icon, editing::DialogIcon::Information);
    EXPECT_TRUE(message.content.startsWith(QStringLiteral("From \"%1\", 1 pages and 0 answers came in; 1 conflicts")
                                               .arg(path)))
        << message.content.toStdString();
    // The lists show what came in and keep their selection.
    EXPECT_EQ(session.lSites().Count(), 2);
    EXPECT_EQ(session.lSites().Text(session.lSites().Selected()), QStringLiteral("Shop"));
    EXPECT_EQ(session.lPages().Count(), 3);
    EXPECT_EQ(session.lPages().Text(session.lPages().Selected()), QStringLiteral("/b"));
    // The conflict is unanswered, with both answers in its comment.
    EXPECT_EQ(shownAnswer("Shop", "/a"),
              QStringLiteral("[merge conflict] ours: failed, comment \"no alt text\"; theirs: passed, comment "
                             "\"fine\"|-1"));
    EXPECT_EQ(shownAnswer("Shop", "/c"), QStringLiteral("|2"));
}

TEST_F(MergeCommandTest, RefusedFileChangesNothing)
{
    const QByteArray before = session.fMyDoc()->document().serialize();
    // One file differs from the loaded version, 2.2 against 2.0, and the other does not exist.
    // Both are compared with the same snapshot, so a change left by the first would also fail the
    // second.
    for (const QString& path : {fileWith(R"(<item name="Blog"/>)", "2.2"), folder.filePath("missing.xml")}) {
        prompts.answerChoice(path);
        prompts.expectInfo();
        session.mergeSurvey(prompts);
        EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("showInfo"));
        EXPECT_EQ(prompts.calls().back().icon, editing::DialogIcon::Warning);
        EXPECT_EQ(session.fMyDoc()->document().serialize(), before);
        EXPECT_EQ(session.lSites().Count(), 1);
    }
}

TEST_F(MergeCommandTest, CancelledChoiceDoesNothing)
{
    const QByteArray before = session.fMyDoc()->document().serialize();
    // No value stands for a cancelled dialog. The file choice must then be the last call, which
    // shows that no message follows it.
    prompts.answerChoice(std::nullopt);
    session.mergeSurvey(prompts);
    EXPECT_EQ(prompts.calls().back().operation, QStringLiteral("chooseSurveyToOpen"));
    EXPECT_EQ(session.fMyDoc()->document().serialize(), before);
}

}  // namespace
