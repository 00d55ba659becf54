/*
 * Drives a Session through opening, choosing a target, saving and closing, with scripted answers
 * in place of dialogs, and checks how the conformance target travels between the root's target
 * attribute, the session and the completion marks. The fixture writes a survey into a temporary
 * folder, and each test queues the answers before the session call that asks for them. Saved files
 * are compared byte for byte, so an unwanted change elsewhere in the survey fails too. The rule
 * behind most rows is that AAA is the default and is stored as no attribute at all.
 */
#include "survey/SurveyTarget.h"
#include "support/PrintQString.h"

#include "editing/CompletionCheck.h"
#include "survey/Conformance.h"
#include "editing/Session.h"
#include "support/ScriptedPrompts.h"
#include "support/TestCatalogues.h"
#include "survey/TreeOperations.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::editing;
using namespace quorvel::survey;
using quorvel::testing::ScriptedPrompts;

namespace quorvel::survey {
// Stands in the namespace of ConformanceTarget because GoogleTest looks it up through the
// argument's type; in the unnamed namespace below it would not be found. A failed comparison then
// shows a word such as 2.1/AA.
void PrintTo(const ConformanceTarget& target, std::ostream* os)
{
    *os << conformanceTargetName(target).toStdString();
}
}  // namespace quorvel::survey

namespace {

constexpr ConformanceTarget kWcag20A{ConformanceLevel::A, WcagVersion{2, 0}};
constexpr ConformanceTarget kWcag21AA{ConformanceLevel::AA, WcagVersion{2, 1}};

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// One checkpoint of each level.
const QByteArray kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<wai version="2.0">
<checkpoint id="1.1.1" priority="A" name="a.html">A</checkpoint>
<checkpoint id="1.2.1" priority="AA" name="aa.html">AA</checkpoint>
<checkpoint id="1.3.1" priority="AAA" name="aaa.html">AAA</checkpoint>
</wai>
)";

/// A survey in the form the program writes (byte order mark, CR LF), so that saving it unchanged
/// gives back its bytes; \a rootAttributes follow `wai`. "Answered to AA" has
/// every A and AA checkpoint answered, "Answered to A" only the A one.
QByteArray surveyBytes(const QByteArray& rootAttributes = {})
{
    // The attributes are inserted straight after the wai value, so they must bring their own
    // leading space. The line ends are replaced last, over the whole joined text, which gives
    // every line CR LF.
    return QByteArray("\xEF\xBB\xBF"
                      R"(<?xml version="1.0" encoding="UTF-8"?>
<qvldocument wai="2.0")"
                      + rootAttributes + R"(>
  <sites>
    <item name="Answered to A">
      <page url="/a.html">
        <check id="1.1.1" comment="">0</check>
        <screenshot>a.png</screenshot>
      </page>
    </item>
    <item name="Answered to AA">
      <page url="/aa.html">
        <check id="1.1.1" comment="">1</check>
        <check id="1.2.1" comment="">2</check>
        <check id="1.3.1" comment="later">-1</check>
        <screenshot>aa.png</screenshot>
      </page>
    </item>
  </sites>
</qvldocument>
)")
        .replace("\n", "\r\n");
}

// Holds one session with its catalogue, its scripted prompts and a folder of its own, all made
// anew for each test, so no target or file carries over from one test to the next.
class SurveyTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works in a folder
        // that could not be made.
        ASSERT_TRUE(folder.isValid());
        // The session was built with this catalogue while it was still empty; the completion marks
        // depend on the session seeing the checkpoints loaded here.
        quorvel::testing::loadCatalogueXml(catalogue, kCatalogue);
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The file is closed when the QFile goes out of scope, so the bytes are
        // on disk before a session reads them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, which then shows up as a failed comparison
        // with the expected survey.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void open(const QByteArray& bytes)
    {
        // Each call overwrites the same survey.xml. The path is queued before openSurvey() asks
        // for it; if a survey is already open, the caller must first queue the yes that lets it be
        // discarded.
        openedPath = write(QStringLiteral("survey.xml"), bytes);
        prompts.answerChoice(openedPath);
        session.openSurvey(prompts);
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(session.surveyOpen());
    }

    /// Saves the open survey where it came from and gives the file's bytes.
    QByteArray saved()
    {
        session.saveSurvey(prompts);
        return read(openedPath);
    }

    /// Whether the site list shows site \a row (sorted by name) as complete.
    bool siteMarkedComplete(int row) const { return session.lSites().Text(row).startsWith(kCompleteMark); }

    QTemporaryDir folder;
    guideline::GuidelineCatalogue catalogue;
    ScriptedPrompts prompts;
    // Declared after the catalogue because members are built in order of declaration and this one
    // needs it. Destruction runs the other way, so the session goes before the prompts and the
    // catalogue.
    Session session{catalogue};
    QString openedPath;
};

// ---------------------------------------------------------------------------
// What is saved
// ---------------------------------------------------------------------------

struct SaveRow {
    const char* rowName;
    // Text for the root element with its leading space, or empty for no extra attribute.
    QByteArray openedAttributes;
    std::optional<ConformanceTarget> chosen;  // nothing: no target chosen
    QByteArray savedAttributes;
};

void PrintTo(const SaveRow& row, std::ostream* os) { *os << row.rowName; }

// Takes WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class SavedTarget : public SurveyTargetTest, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SavedTarget, WritesTheAttributeOnlyForATargetBelowAAA)
{
    open(surveyBytes(GetParam().openedAttributes));
    // Choosing nothing differs from choosing the default: without a choice an unknown value such
    // as "aa" stays in the file, while choosing AAA removes the attribute.
    if (GetParam().chosen)
        session.setConformanceTarget(*GetParam().chosen);
    EXPECT_EQ(saved().toStdString(), surveyBytes(GetParam().savedAttributes).toStdString());
}

// A choice touches only the target attribute. With target="aa" x="1", choosing AA changes the
// value where it stands and leaves x after it. The attribute's name is matched in any case, so
// TARGET="A" is removed too, but its value is not: "aa" and "2.2/AA" are no known words and
// survive only as long as nothing is chosen.
INSTANTIATE_TEST_SUITE_P(
    Surveys, SavedTarget,
    ::testing::Values(
        SaveRow{"WithoutTargetUnchanged", {}, std::nullopt, {}},
        SaveRow{"WithTargetAAUnchanged", R"( target="AA")", std::nullopt, R"( target="AA")"},
        SaveRow{"UnknownTargetKept", R"( target="aa")", std::nullopt, R"( target="aa")"},
        SaveRow{"ChoosingAAARemovesIt", R"( target="AA")", ConformanceTarget::AAA, {}},
        SaveRow{"ChoosingAAAWithoutOneAddsNothing", {}, ConformanceTarget::AAA, {}},
        SaveRow{"ChoosingAAppendsIt", {}, ConformanceTarget::A, R"( target="A")"},
        SaveRow{"ChoosingAReplacesAA", R"( target="AA")", ConformanceTarget::A, R"( target="A")"},
        SaveRow{"ChoosingAAReplacesAnUnknownValue", R"( target="aa" x="1")", ConformanceTarget::AA,
                R"( target="AA" x="1")"},
        SaveRow{"ChoosingAAARemovesAnyCaseOfTheName", R"( TARGET="A" x="1")", ConformanceTarget::AAA,
                R"( x="1")"},
        SaveRow{"WithEnUnchanged", R"( target="EN 301 549")", std::nullopt, R"( target="EN 301 549")"},
        SaveRow{"Wcag22AAIsNoWordAndKept", R"( target="2.2/AA")", std::nullopt, R"( target="2.2/AA")"},
        SaveRow{"ChoosingWcag21AAWritesItsWord", {}, kWcag21AA, R"( target="2.1/AA")"},
        SaveRow{"ChoosingWcag20AReplacesAA", R"( target="AA")", kWcag20A, R"( target="2.0/A")"},
        SaveRow{"ChoosingEnWritesItsName", R"( target="2.1/AA")", kEn301549Target, R"( target="EN 301 549")"},
        SaveRow{"ChoosingAAARemovesEn", R"( target="EN 301 549")", ConformanceTarget::AAA, {}}),
    kRowName);

// ---------------------------------------------------------------------------
// What is read
// ---------------------------------------------------------------------------

struct OpenRow {
    const char* rowName;
    QByteArray attributes;
    ConformanceTarget target;
};

void PrintTo(const OpenRow& row, std::ostream* os) { *os << row.rowName; }

class OpenedTarget : public SurveyTargetTest, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(OpenedTarget, SetsTheSessionsTarget)
{
    session.setConformanceTarget(ConformanceTarget::A);  // a target left from before must not stay
    open(surveyBytes(GetParam().attributes));
    EXPECT_EQ(session.conformanceTarget(), GetParam().target);
}

// Values are compared exactly, with neither trimming nor folding of case, and whatever is not a
// known word gives AAA. So "2.2/AA" opens as AAA and not as AA: its level is not picked out of the
// unknown word.
INSTANTIATE_TEST_SUITE_P(
    Surveys, OpenedTarget,
    ::testing::Values(OpenRow{"Missing", {}, ConformanceTarget::AAA},
                      OpenRow{"A", R"( target="A")", ConformanceTarget::A},
                      OpenRow{"AA", R"( target="AA")", ConformanceTarget::AA},
                      OpenRow{"AAA", R"( target="AAA")", ConformanceTarget::AAA},
                      OpenRow{"OtherCaseIsUnknown", R"( target="aa")", ConformanceTarget::AAA},
                      OpenRow{"BlanksAreUnknown", R"( target=" AA")", ConformanceTarget::AAA},
                      OpenRow{"EmptyIsUnknown", R"( target="")", ConformanceTarget::AAA},
                      OpenRow{"Wcag20A", R"( target="2.0/A")", kWcag20A},
                      OpenRow{"Wcag21AA", R"( target="2.1/AA")", kWcag21AA},
                      OpenRow{"En301549", R"( target="EN 301 549")", kEn301549Target},
                      OpenRow{"Wcag22IsTheBareLevel", R"( target="2.2/AA")", ConformanceTarget::AAA},
                      OpenRow{"EnInOtherCaseIsUnknown", R"( target="en 301 549")", ConformanceTarget::AAA}),
    kRowName);

TEST_F(SurveyTargetTest, EveryTargetIsSavedAsItsWordAndReadBack)
{
    for (const ConformanceTarget& target : conformanceTargets()) {
        SCOPED_TRACE(conformanceTargetName(target).toStdString());
        open(surveyBytes());
        session.setConformanceTarget(target);
        // The default is the one target without a word in the file, so here the saved bytes must
        // equal those of a survey that never had the attribute.
        const QByteArray attribute = target == kDefaultConformanceTarget
                                         ? QByteArray()
                                         : " target=\"" + conformanceTargetName(target).toUtf8() + '"';
        EXPECT_EQ(saved().toStdString(), surveyBytes(attribute).toStdString());
        // Moves the session away from the saved target, so that the value checked after reopening
        // has to come from the file.
        session.setConformanceTarget(ConformanceTarget::A);
        prompts.answerYesNo(true);  // the open survey may be discarded
        // read() has returned the bytes before open() truncates and rewrites the same file.
        open(read(openedPath));
        EXPECT_EQ(session.conformanceTarget(), target);
        // Closing at the end of each turn lets the next open() start without a survey that would
        // have to be discarded.
        prompts.answerYesNo(true);
        session.closeSurvey(prompts);
    }
}

TEST_F(SurveyTargetTest, NewAndCloseGiveAAA)
{
    // Starts from a target other than the default, so that a reset by newSurvey() can be seen; the
    // second half does the same with AA for closeSurvey().
    open(surveyBytes(R"( target="A")"));
    prompts.answerYesNo(true);
    session.newSurvey(prompts);
    EXPECT_EQ(session.conformanceTarget(), ConformanceTarget::AAA);

    prompts.answerYesNo(true);  // the new survey may be discarded
    open(surveyBytes(R"( target="AA")"));
    prompts.answerYesNo(true);
    session.closeSurvey(prompts);
    EXPECT_EQ(session.conformanceTarget(), ConformanceTarget::AAA);
}

TEST_F(SurveyTargetTest, ARefusedSurveyLeavesAAA)
{
    session.setConformanceTarget(ConformanceTarget::A);
    // The session and the file both say A, so AAA can come from neither: the target is reset even
    // when opening fails. The file asks for wai 9.9 while the catalogue is version 2.0.
    prompts.answerChoice(
        write(QStringLiteral("other.xml"), R"(<qvldocument wai="9.9" target="A"><sites/></qvldocument>)"));
    // The session reports the refusal through an information prompt, which has to be expected
    // before openSurvey() runs.
    prompts.expectInfo();
    session.openSurvey(prompts);
    ASSERT_FALSE(session.surveyOpen());
    EXPECT_EQ(session.conformanceTarget(), ConformanceTarget::AAA);
}

TEST_F(SurveyTargetTest, WithoutASurveyOnlyTheSessionChanges)
{
    // Automatic checking is on, yet the number of runs stays 0, because there is no survey to
    // check.
    session.setAutoCheck(true);
    session.setConformanceTarget(ConformanceTarget::AA);
    EXPECT_EQ(session.conformanceTarget(), ConformanceTarget::AA);
    EXPECT_EQ(session.completionCheckRuns(), 0);
}

// ---------------------------------------------------------------------------
// The completion marks
// ---------------------------------------------------------------------------

struct MarksRow {
    const char* rowName;
    ConformanceTarget target;
    // The list is sorted by name, and "Answered to A" comes before "Answered to AA", which fixes
    // the row numbers.
    bool answeredToAComplete;   // site row 0
    bool answeredToAAComplete;  // site row 1
};

void PrintTo(const MarksRow& row, std::ostream* os) { *os << row.rowName; }

class CompletionMarks : public SurveyTargetTest, public ::testing::WithParamInterface<MarksRow> {};

TEST_P(CompletionMarks, CountOnlyCheckpointsWithinTheTarget)
{
    open(surveyBytes());
    session.setAutoCheck(true);
    // Taken after automatic checking is switched on, so a run started by the switch itself would
    // not be counted. The choice of a target must then add exactly one run, even when it chooses
    // AAA, the target already set.
    const int runs = session.completionCheckRuns();
    session.setConformanceTarget(GetParam().target);
    EXPECT_EQ(session.completionCheckRuns(), runs + 1);
    EXPECT_EQ(siteMarkedComplete(0), GetParam().answeredToAComplete);
    EXPECT_EQ(siteMarkedComplete(1), GetParam().answeredToAAComplete);

    // The same from the file's own target when opened again.
    session.saveSurvey(prompts);
    prompts.answerYesNo(true);
    prompts.answerChoice(openedPath);
    session.openSurvey(prompts);
    // Run by hand, so the marks checked below do not depend on whether opening a survey starts a
    // check.
    session.runCompletionCheck();
    EXPECT_EQ(session.conformanceTarget(), GetParam().target);
    EXPECT_EQ(siteMarkedComplete(0), GetParam().answeredToAComplete);
    EXPECT_EQ(siteMarkedComplete(1), GetParam().answeredToAAComplete);
}

// The first site answers only 1.1.1, which is enough for A but lacks 1.2.1 for AA. The second
// answers 1.1.1 and 1.2.1, enough for A and AA; its 1.3.1 holds -1, which is no answer, so for AAA
// neither site is complete.
INSTANTIATE_TEST_SUITE_P(Targets, CompletionMarks,
                         ::testing::Values(MarksRow{"A", ConformanceTarget::A, true, true},
                                           MarksRow{"AA", ConformanceTarget::AA, false, true},
                                           MarksRow{"AAA", ConformanceTarget::AAA, false, false}),
                         kRowName);

TEST_F(SurveyTargetTest, WithoutAutocheckChoosingRunsNoCheck)
{
    // setAutoCheck() is not called, so this relies on a new session having automatic checking off.
    open(surveyBytes());
    const int runs = session.completionCheckRuns();
    session.setConformanceTarget(ConformanceTarget::A);
    EXPECT_EQ(session.completionCheckRuns(), runs);
}

TEST(SurveyTargetOfADocument, WithoutARootIsTheDefaultAndNothingIsWritten)
{
    // A default-made document has no root to hold the attribute. Reading falls back to the
    // default, and writing must leave the document empty rather than create a root.
    xml::Document empty;
    EXPECT_EQ(surveyTarget(empty), kDefaultConformanceTarget);
    writeSurveyTarget(empty, ConformanceTarget::A);
    EXPECT_EQ(empty.rootElement(), nullptr);
}

}  // namespace
