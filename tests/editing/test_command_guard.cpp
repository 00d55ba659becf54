/*
 * Runs commands through runCommand and checks what becomes of an exception that leaves them: the
 * call returns false and the person gets one error message instead. The parameterised suite opens
 * a new survey in a real session, lets the site name prompt throw, and compares the serialized
 * survey before and after, so a command broken off halfway must leave no trace. The two plain
 * tests take the ends of the range: a command that returns normally shows nothing, and a message
 * that cannot itself be shown lets no second exception out.
 */
#include "editing/CommandGuard.h"
#include "editing/Session.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"
#include "survey/TreeOperations.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::loadCatalogueOfVersion;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;

namespace {

/// Scripted prompts whose site name prompt fails the way a dialog can fail
/// deep inside the toolkit.
class FailingInputPrompts : public ScriptedPrompts {
public:
    explicit FailingInputPrompts(void (*fail)()) : m_fail(fail) {}
    bool askInput(const QString&, const QString&, QString&) override
    {
        // Each fault in the table throws here, so the return below only satisfies the signature.
        m_fail();
        return false;
    }

private:
    void (*m_fail)();
};

struct CommandFault {
    const char* name;
    void (*fail)();
    const char* reason;
};

void PrintTo(const CommandFault& row, std::ostream* out) { *out << row.name; }

class FailingCommand : public ::testing::TestWithParam<CommandFault> {};

TEST_P(FailingCommand, IsShownAsCommandErrorAndTheSurveyStaysAsItWas)
{
    FailingInputPrompts prompts(GetParam().fail);
    guideline::GuidelineCatalogue catalogue;
    loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
    Session session(catalogue);
    session.newSurvey(prompts);
    // Taken after newSurvey, so the later comparison covers addSite alone.
    const QByteArray before = session.fMyDoc()->document().serialize();
    prompts.expectInfo();

    const bool completed = runCommand(prompts, [&] { session.addSite(prompts); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(prompts.allAnswersUsed());
    // An assertion that stops the test, because front() below needs an element.
    ASSERT_EQ(prompts.calls().size(), 1u);
    const PromptCall& message = prompts.calls().front();
    EXPECT_EQ(message.operation, "showInfo");
    EXPECT_EQ(message.instruction, "Command Error");
    EXPECT_EQ(message.content,
              "The command could not be completed.\r\n(" + QString::fromUtf8(GetParam().reason) + ")");
    EXPECT_EQ(message.icon, DialogIcon::Error);
    ASSERT_TRUE(session.surveyOpen());
    EXPECT_EQ(session.fMyDoc()->document().serialize(), before);
    EXPECT_EQ(session.lSites().Count(), 0);
}

// The last row throws an exception whose text is empty; it gets the same words as the thrown int,
// so the brackets in the message are not left empty.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailingCommand,
    ::testing::Values(
        CommandFault{"out_of_memory", [] { throw std::bad_alloc(); }, "not enough memory"},
        CommandFault{"standard_exception", [] { throw std::runtime_error("no display"); }, "no display"},
        CommandFault{"unknown_exception", [] { throw 7; }, "an unknown failure"},
        CommandFault{"exception_without_text", [] { throw std::runtime_error(""); }, "an unknown failure"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CommandGuard, CommandThatEndsNormallyShowsNothing)
{
    ScriptedPrompts prompts;
    bool ran = false;
    EXPECT_TRUE(runCommand(prompts, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompts.calls().empty());
}

TEST(CommandGuard, MessageThatCannotBeShownIsDroppedWithoutThrowing)
{
    ScriptedPrompts prompts;  // no answer queued: showing the message throws
    EXPECT_NO_THROW(EXPECT_FALSE(runCommand(prompts, [] { throw std::bad_alloc(); })));
}

}  // namespace
