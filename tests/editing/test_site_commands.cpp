/*
 * Runs the add, edit and delete commands for sites, and the selection handling behind them,
 * against a real Session with scripted dialogs. The site tree of the survey and the two entry
 * lists are separate structures that refer to the same elements, so the tests compare both after a
 * command. Sites are seeded first, then one is selected, then the answers are queued, and only
 * then does the command run. A second page is often selected beforehand, because a refilled page
 * list falls back to its first page and so gives itself away.
 */
#include "editing/CommandStates.h"
#include "editing/CompletionCheck.h"
#include "editing/Session.h"
#include "support/EntryListProbe.h"
#include "support/PrintQString.h"
#include "support/ScriptedPrompts.h"
#include "support/SessionAccess.h"
#include "support/TestCatalogues.h"
#include "survey/TreeOperations.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::editing;
using quorvel::testing::entryTexts;
using quorvel::testing::kNoSelection;
using quorvel::testing::listsElement;
using quorvel::testing::loadCatalogueOfVersion;
using quorvel::testing::PromptCall;
using quorvel::testing::ScriptedPrompts;
using quorvel::testing::selectedEntryText;
using quorvel::testing::SessionAccess;

namespace {

/// A new survey (catalogue version 2.0) whose sites are seeded directly, as a
/// file written elsewhere may hold them, without the name rule.
class SiteCommandsTest : public ::testing::Test {
protected:
    // The catalogue is loaded before the survey is created. A separate, empty prompts object
    // serves newSurvey, so that the fixture's own record starts without calls and a test can take
    // its first call as that of the command under test.
    void SetUp() override
    {
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
        ScriptedPrompts none;
        session.newSurvey(none);
    }

    // Writes the site and its pages into the tree, but only the site into a list; the pages get
    // into the page list when the site is selected. The returned node stays part of the survey and
    // can be used to recognise the site after a rename or a sort. An element name other than
    // "item" gives a listed entry that the name rule does not look at.
    xml::Node* seedSite(const QString& name, std::initializer_list<const char*> pages = {},
                        const QString& elementName = QStringLiteral("item"))
    {
        xml::Node* site = survey::addChild(SessionAccess::sites(session), elementName);
        survey::writeAttribute(*site, QStringLiteral("name"), name);
        for (const char* page : pages)
            survey::writeAttribute(*survey::addChild(*site, QStringLiteral("page")), QStringLiteral("url"),
                                   QString::fromUtf8(page));
        SessionAccess::lSites(session).Append(name, site);
        // Sorting after each site keeps the list in the order the program shows, but it can move
        // earlier entries, so tests should look up an index after the last site is seeded.
        SessionAccess::lSites(session).Sort();
        return site;
    }

    /// As the user's click on the entry whose text is exactly \a text.
    void clickSite(const QString& text)
    {
        // Compares exactly, including letter case, so "SITE" and "site" can be told apart. The
        // search runs downwards and ends at -1 when nothing matches.
        int index = session.lSites().Count() - 1;
        while (index >= 0 && session.lSites().Text(index) != text)
            --index;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without the selection.
        ASSERT_GE(index, 0) << text.toStdString();
        // Goes through the session and so runs the selection handling, unlike Select on the list
        // itself, which changes the list alone.
        session.selectSite(index);
    }

    /// Every entry still refers to a live element of the open survey (ASan
    /// catches an entry whose element was freed).
    void expectEntriesInSurvey(const EntryList& list) const
    {
        const xml::Node* root = session.fMyDoc()->rootElement();
        for (const EntryList::Entry& entry : list.entries()) {
            const xml::Node* node = entry.element;
            ASSERT_NE(node, nullptr);
            // Reading the name touches the element's memory, which is what gives ASan the chance
            // to report a freed one.
            EXPECT_FALSE(survey::elementName(*node).isEmpty());
            // Climbs to the top of the tree. An element that was taken out of the survey ends at
            // null or at another top, and the comparison below fails.
            while (node && node != root)
                node = node->parent();
            EXPECT_EQ(node, root) << entry.text.toStdString();
        }
    }

    CommandStates states() const { return commandStates(session.conditions(3)); }

    static void expectIncorrectSiteName(const PromptCall& call)
    {
        EXPECT_EQ(call.operation, "showInfo");
        EXPECT_EQ(call.instruction, "Incorrect site-name");
        EXPECT_EQ(call.content,
                  "The used site-name is not correct. Please provide a non-empty unique site-name.");
        EXPECT_EQ(call.button, "&Ok");
        EXPECT_EQ(call.icon, DialogIcon::Warning);
    }

    // Add and Edit use the same title and question. What differs is the filled-in text: empty for
    // Add, the current name without its mark for Edit.
    static void expectSiteNamePrompt(const PromptCall& call, const QString& filledIn)
    {
        EXPECT_EQ(call.operation, "askInput");
        EXPECT_EQ(call.instruction, "Site Name");
        EXPECT_EQ(call.content, "Please enter a a name for the new site:");
        EXPECT_EQ(call.inputText, filledIn);
    }

    // Members are constructed in the order of declaration, and the session is given the catalogue,
    // so the catalogue has to come first.
    guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    ScriptedPrompts prompts;
};

// ---------------------------------------------------------------------------
// The name rule, for Add site and Edit site.

struct NameRow {
    const char* name;
    const char* input;
    // A refused row expects a second dialog after the input, the one that explains the rule.
    bool accepted;
};

void PrintTo(const NameRow& row, std::ostream* out) { *out << row.name; }

// SiteCommandsTest already derives from ::testing::Test. WithParamInterface adds the parameter
// alone, where TestWithParam would bring in a second Test base.
class AddSiteName : public SiteCommandsTest, public ::testing::WithParamInterface<NameRow> {
protected:
    void SetUp() override
    {
        // The base has to create the survey first, because seedSite needs its sites element.
        SiteCommandsTest::SetUp();
        xml::Node* alpha = seedSite(QStringLiteral("Alpha"));
        // A site inside a site, as only a file written elsewhere has one.
        survey::writeAttribute(*survey::addChild(*alpha, QStringLiteral("item")), QStringLiteral("name"),
                               QStringLiteral("Inner"));
        seedSite(QStringLiteral("Beta"));
        seedSite(QStringLiteral("ärger"));
        // This entry is in the list like the others but is a "group" in the document, so its name
        // stays free for a new site.
        seedSite(QStringLiteral("Other"), {}, QStringLiteral("group"));
    }
};

TEST_P(AddSiteName, FollowsTheNameRule)
{
    const NameRow& row = GetParam();
    const QString name = QString::fromUtf8(row.input);
    const std::size_t childrenBefore = survey::childCount(*session.fMySites());
    const int entriesBefore = session.lSites().Count();
    // Answers are queued in the order of the dialogs: first the input, then, for a refused name,
    // the information box.
    prompts.answerInput(true, name);
    if (!row.accepted)
        prompts.expectInfo();

    session.addSite(prompts);

    // Fails when the command showed fewer dialogs than were queued, for example when a name that
    // should be refused was taken without a word.
    EXPECT_TRUE(prompts.allAnswersUsed());
    expectSiteNamePrompt(prompts.calls().front(), QString());
    if (!row.accepted) {
        expectIncorrectSiteName(prompts.calls().back());
        EXPECT_EQ(survey::childCount(*session.fMySites()), childrenBefore);
        EXPECT_EQ(session.lSites().Count(), entriesBefore);
        // Nothing was added, so the checks below have no element to look at.
        return;
    }
    ASSERT_EQ(survey::childCount(*session.fMySites()), childrenBefore + 1);
    // The new site becomes the last child: with four children before, it is at index 4. The
    // document keeps the order of adding, while the list is sorted.
    xml::Node* added = survey::childAt(*session.fMySites(), childrenBefore);
    EXPECT_EQ(survey::elementName(*added), "item");
    // The name is stored as typed, so the row with three blanks expects three blanks here.
    EXPECT_EQ(survey::readAttribute(*added, u"name"), name);
    ASSERT_EQ(session.lSites().Count(), entriesBefore + 1);
    EXPECT_TRUE(listsElement(session.lSites(), added, name));
}

// Letter case is ignored, also outside ASCII, so "ÄRGER" meets "ärger". Blanks are neither trimmed
// nor skipped: " Alpha" differs from "Alpha", and three blanks count as a non-empty name. "inner"
// is refused because of the site nested in Alpha, although that one has no entry in the list.
INSTANTIATE_TEST_SUITE_P(Names, AddSiteName,
                         ::testing::Values(NameRow{"empty", "", false}, NameRow{"same_name", "Alpha", false},
                                           NameRow{"other_letter_case", "aLPHA", false},
                                           NameRow{"other_letter_case_beyond_ascii", "ÄRGER", false},
                                           NameRow{"name_of_a_site_inside_a_site", "inner", false},
                                           NameRow{"three_blanks", "   ", true},
                                           NameRow{"blank_before_a_used_name", " Alpha", true},
                                           // The rule looks at the document's item elements, not at the list.
                                           NameRow{"name_of_a_listed_element_of_another_kind", "Other", true},
                                           NameRow{"unused_name", "Gamma", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The edited site is among those its new name is compared with, so confirming the dialog with the
// name unchanged is refused like a duplicate.
class EditSiteName : public SiteCommandsTest, public ::testing::WithParamInterface<NameRow> {};

TEST_P(EditSiteName, FollowsTheNameRuleWithoutExemptingTheEditedSite)
{
    const NameRow& row = GetParam();
    const QString name = QString::fromUtf8(row.input);
    xml::Node* alpha = seedSite(QStringLiteral("Alpha"));
    seedSite(QStringLiteral("Beta"));
    clickSite(QStringLiteral("Alpha"));
    prompts.answerInput(true, name);
    if (!row.accepted)
        prompts.expectInfo();

    session.renameSite(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    expectSiteNamePrompt(prompts.calls().front(), QStringLiteral("Alpha"));
    const QString expectedName = row.accepted ? name : QStringLiteral("Alpha");
    if (!row.accepted)
        expectIncorrectSiteName(prompts.calls().back());
    // The element is held from the seeding on, so this reads the edited site itself, wherever its
    // entry has moved in the list.
    EXPECT_EQ(survey::readAttribute(*alpha, u"name"), expectedName);
    // The checks that follow read the selected entry, so there has to be one.
    ASSERT_GE(session.lSites().Selected(), 0);
    EXPECT_EQ(session.lSites().SelectedElement(), alpha);
    EXPECT_EQ(selectedEntryText(session.lSites()), expectedName);
    EXPECT_EQ(session.lSites().Count(), 2);
}

// "ALPHA" matches the site's own "Alpha" when case is ignored, so a change of letter case alone
// does not get through. "Alpha " does, because the added blank makes it a different name.
INSTANTIATE_TEST_SUITE_P(Names, EditSiteName,
                         ::testing::Values(NameRow{"unchanged", "Alpha", false},
                                           NameRow{"only_letter_case_changed", "ALPHA", false},
                                           NameRow{"name_of_another_site", "beta", false},
                                           NameRow{"emptied", "", false},
                                           NameRow{"blank_added", "Alpha ", true},
                                           NameRow{"unused_name", "Zulu", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Add site: the selection afterwards.

struct AddSelectionRow {
    const char* name;
    std::vector<const char*> sites;
    const char* selected;  // nullptr: none
    const char* added;
    // Text of the entry selected once the new site has been added and the list sorted again.
    const char* selectedAfter;
};

void PrintTo(const AddSelectionRow& row, std::ostream* out) { *out << row.name; }

class AddSiteSelection : public SiteCommandsTest, public ::testing::WithParamInterface<AddSelectionRow> {};

// Compares the entry's text with its letter case, which is what tells the twins "site" and "SITE"
// apart in the last row.
TEST_P(AddSiteSelection, KeepsTheSelectedSiteOrSelectsTheFirst)
{
    const AddSelectionRow& row = GetParam();
    for (const char* site : row.sites)
        seedSite(QString::fromUtf8(site));
    if (row.selected)
        clickSite(QString::fromUtf8(row.selected));
    prompts.answerInput(true, QString::fromUtf8(row.added));

    session.addSite(prompts);

    EXPECT_EQ(selectedEntryText(session.lSites()), QString::fromUtf8(row.selectedAfter));
}

// "Beta" and "alpha" sort as alpha, Beta. With nothing selected, adding Gamma selects alpha, still
// the first, while adding Aardvark selects Aardvark, which sorts before it. With "Beta" selected
// the new first entry makes no difference. The twins sort as site, SITE, and a search that ignores
// case stops at the upper one although SITE was selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddSiteSelection,
    ::testing::Values(
        AddSelectionRow{
            "none_selected_first_after_sorting_is_an_old_site", {"Beta", "alpha"}, nullptr, "Gamma", "alpha"},
        AddSelectionRow{
            "none_selected_new_site_sorts_first", {"Beta", "alpha"}, nullptr, "Aardvark", "Aardvark"},
        AddSelectionRow{"selected_site_stays_selected", {"Beta", "alpha"}, "Beta", "Aardvark", "Beta"},
        AddSelectionRow{"first_site_of_the_survey", {}, nullptr, "First", "First"},
        // Found again by its text, so the upper of two twins wins.
        AddSelectionRow{"selected_twin_in_other_case", {"SITE", "site"}, "SITE", "Zed", "site"}),
    [](const auto& row) { return std::string(row.param.name); });

// Names that differ only in letter case come only from files written elsewhere.
TEST_F(SiteCommandsTest, AddSortsAllSitesLinguisticallyWithLowerCaseFirst)
{
    for (const char* name : {"b", "A", "a"})
        seedSite(QString::fromUtf8(name));
    prompts.answerInput(true, QStringLiteral("1st"));

    session.addSite(prompts);

    // Comparing character codes would give 1st, A, a, b, with the capital first. The linguistic
    // order keeps both forms of a letter together and puts the lower case ahead.
    EXPECT_EQ(entryTexts(session.lSites()), (std::vector<QString>{"1st", "a", "A", "b"}));
}

struct AddOutcomeRow {
    const char* name;
    // False stands for a cancelled dialog, whose text must have no effect.
    bool ok;
    const char* input;
    bool refused;
    // Shows whether the list was refilled: "b.html" is the page selected before, "a.html" the
    // first page after a refill.
    const char* pageSelectedAfter;
};

void PrintTo(const AddOutcomeRow& row, std::ostream* out) { *out << row.name; }

class AddSitePageList : public SiteCommandsTest, public ::testing::WithParamInterface<AddOutcomeRow> {};

// Every Add that is not refused ends with the site selection handling, which
// fills the page list again and selects its first page.
TEST_P(AddSitePageList, IsRefilledUnlessTheNameWasRefused)
{
    const AddOutcomeRow& row = GetParam();
    seedSite(QStringLiteral("Beta"), {"b.html", "a.html"});
    seedSite(QStringLiteral("alpha"));
    clickSite(QStringLiteral("Beta"));
    // Picks the second page of the sorted list, since a refill could not be noticed with the first
    // one selected.
    session.selectPage(session.lPages().Find(QStringLiteral("b.html")));
    prompts.answerInput(row.ok, QString::fromUtf8(row.input));
    if (row.refused)
        prompts.expectInfo();

    session.addSite(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    // Beta stays selected in each of the three outcomes; the page selection is where they differ.
    EXPECT_EQ(selectedEntryText(session.lSites()), "Beta");
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "b.html"}));
    EXPECT_EQ(selectedEntryText(session.lPages()), QString::fromUtf8(row.pageSelectedAfter));
    expectEntriesInSurvey(session.lPages());
}

// Cancelling still refills the list and so moves the selection to a.html. A refused name ends the
// command earlier and leaves b.html selected. "BETA" is refused because it matches Beta without
// regard to case.
INSTANTIATE_TEST_SUITE_P(Outcomes, AddSitePageList,
                         ::testing::Values(AddOutcomeRow{"added", true, "Aardvark", false, "a.html"},
                                           AddOutcomeRow{"cancelled", false, "Ignored", false, "a.html"},
                                           AddOutcomeRow{"refused", true, "BETA", true, "b.html"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The catalogue is not even loaded here: without a survey the command ends before the name dialog.
TEST(SiteCommandsWithoutSurvey, AddAsksNothingAndChangesNothing)
{
    const guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    ScriptedPrompts prompts;  // no answers: any dialog fails the test

    session.addSite(prompts);

    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(session.lSites().Count(), 0);
}

// ---------------------------------------------------------------------------
// Edit site.

TEST_F(SiteCommandsTest, EditFillsInTheNameWithoutMarkAndTheRenamedEntryLosesItsMark)
{
    seedSite(QStringLiteral("Alpha"));
    clickSite(QStringLiteral("Alpha"));
    // Puts markup in front of the entry's text while the element keeps the plain name "Alpha". The
    // dialog has to offer that plain name, or the markup would end up in the survey when the user
    // confirms.
    SessionAccess::lSites(session).SetText(session.lSites().Selected(),
                                           QStringLiteral("<IMG src=\"idx:0\">Alpha"));
    prompts.answerInput(true, QStringLiteral("Renamed"));

    session.renameSite(prompts);

    expectSiteNamePrompt(prompts.calls().front(), QStringLiteral("Alpha"));
    EXPECT_EQ(entryTexts(session.lSites()), (std::vector<QString>{"Renamed"}));
}

TEST_F(SiteCommandsTest, EditSortsAndSelectsTheRenamedSiteButLeavesThePageListAsItWas)
{
    seedSite(QStringLiteral("Alpha"), {"a.html", "b.html"});
    seedSite(QStringLiteral("Beta"));
    clickSite(QStringLiteral("Alpha"));
    // The second page is selected because a refill would go back to index 0.
    session.selectPage(1);
    prompts.answerInput(true, QStringLiteral("Zulu"));

    session.renameSite(prompts);

    EXPECT_EQ(entryTexts(session.lSites()), (std::vector<QString>{"Beta", "Zulu"}));
    // Zulu sorts behind Beta, so the entry moves from 0 to 1 and the selection moves with it.
    EXPECT_EQ(session.lSites().Selected(), 1);
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "b.html"}));
    // Unlike Add, a rename does not run the selection handling, so the page selection survives.
    EXPECT_EQ(session.lPages().Selected(), 1);
}

// Another entry may read the same as the renamed one: the renamed site stays
// selected all the same, so that the page list still belongs to it.
struct SameTextRow {
    const char* name;
    // With "other" the name rule does not see the entry. With "item" it does, but compares the
    // element's name and not the text in the list.
    const char* otherElement;  // the element of the other entry
    QString otherText;         // the other entry's text
    QString newName;
};

void PrintTo(const SameTextRow& row, std::ostream* out) { *out << row.name; }

// After the rename two entries read the same, so finding the selection again by its text could end
// at the other site while the page list still shows the pages of the renamed one.
class EditSiteToAnotherEntrysText : public SiteCommandsTest,
                                    public ::testing::WithParamInterface<SameTextRow> {};

TEST_P(EditSiteToAnotherEntrysText, KeepsTheRenamedSiteSelected)
{
    seedSite(QStringLiteral("Home"), {}, QString::fromUtf8(GetParam().otherElement));
    // In the second row the entry reads as mark plus "Home" while its element is still named
    // "Home". The new name, mark plus "Home", therefore differs from the used name and is
    // accepted.
    SessionAccess::lSites(session).SetText(session.lSites().Find(QStringLiteral("Home")),
                                           GetParam().otherText);
    // Sorted after the other entry, so that it stays behind it when both read the same.
    xml::Node* zulu = seedSite(QStringLiteral("Zulu"), {"b.html"});
    clickSite(QStringLiteral("Zulu"));
    prompts.answerInput(true, GetParam().newName);

    session.renameSite(prompts);

    ASSERT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(survey::readAttribute(*zulu, u"name"), GetParam().newName);
    // Compares elements, since the two texts are equal and could not tell which entry is selected.
    EXPECT_EQ(session.lSites().SelectedElement(), zulu);
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"b.html"}));
}

INSTANTIATE_TEST_SUITE_P(Entries, EditSiteToAnotherEntrysText,
                         ::testing::Values(SameTextRow{"ListedElementOtherThanAnItem", "other",
                                                       QStringLiteral("Home"), QStringLiteral("Home")},
                                           SameTextRow{"MarkedEntryReadingAsTheNewName", "item",
                                                       kCompleteMark + QStringLiteral("Home"),
                                                       kCompleteMark + QStringLiteral("Home")}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SiteCommandsTest, EditWithoutSelectedSiteAsksNothing)
{
    // Seeding a site does not select it, so the command finds no site to rename.
    seedSite(QStringLiteral("Alpha"));

    session.renameSite(prompts);

    EXPECT_TRUE(prompts.calls().empty());
}

TEST_F(SiteCommandsTest, CancelledEditChangesNothing)
{
    xml::Node* alpha = seedSite(QStringLiteral("Alpha"));
    clickSite(QStringLiteral("Alpha"));
    // The dialog returns typed text along with the cancel, so this fails if the command looks at
    // the text without the answer.
    prompts.answerInput(false, QStringLiteral("Typed then cancelled"));

    session.renameSite(prompts);

    EXPECT_EQ(survey::readAttribute(*alpha, u"name"), "Alpha");
    EXPECT_EQ(selectedEntryText(session.lSites()), "Alpha");
}

// ---------------------------------------------------------------------------
// Delete site.

TEST_F(SiteCommandsTest, DeleteRemovesTheSiteWithItsPagesAndEveryEntryOfThem)
{
    seedSite(QStringLiteral("Alpha"), {"home.html"});
    seedSite(QStringLiteral("Beta"), {"a.html", "b.html"});
    seedSite(QStringLiteral("Gamma"));
    // Beta lies between two other sites, so a selection that moved on to a neighbour would show
    // below.
    clickSite(QStringLiteral("Beta"));
    prompts.answerYesNo(true);

    session.deleteSite(prompts);

    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls()[0].instruction, "Delete Site");
    EXPECT_EQ(prompts.calls()[0].content, "Do you want to delete the selected site?");
    EXPECT_EQ(prompts.calls()[0].button, "&Yes|&No");
    EXPECT_EQ(survey::findChildByAttributeValue(*session.fMySites(), u"item", u"name", u"Beta", true),
              nullptr);
    EXPECT_EQ(survey::findChildByAttributeValue(*session.fMySites(), u"page", u"url", u"a.html", true),
              nullptr);
    EXPECT_EQ(entryTexts(session.lSites()), (std::vector<QString>{"Alpha", "Gamma"}));
    // No neighbour takes over the selection, and with no site selected the page list is empty too.
    EXPECT_EQ(session.lSites().Selected(), -1);
    EXPECT_EQ(session.lPages().Count(), 0);
    // The remaining entries must not refer to anything that went away with Beta.
    expectEntriesInSurvey(session.lSites());
    // Names the commands that are on and compares the whole set, so a command left out here has to
    // keep its default state. Deleting and editing a site and adding a page are among those left
    // out, since they need a selected site.
    CommandStates expected;
    expected.save = expected.close = expected.merge = expected.compare = expected.check = expected.exportReport = expected.addSite = true;
    EXPECT_EQ(states(), expected);
}

TEST_F(SiteCommandsTest, DeletingTheOnlySiteLeavesBothListsEmpty)
{
    seedSite(QStringLiteral("Only"), {"page.html"});
    clickSite(QStringLiteral("Only"));
    prompts.answerYesNo(true);

    session.deleteSite(prompts);

    EXPECT_EQ(survey::childCount(*session.fMySites()), 0u);
    EXPECT_EQ(session.lSites().Count(), 0);
    EXPECT_EQ(session.lPages().Count(), 0);
    // The condition is false only when none of the three commands is enabled.
    EXPECT_FALSE(states().deleteSite || states().editSite || states().addPage);
}

TEST_F(SiteCommandsTest, DeleteAnsweredNoChangesNothing)
{
    xml::Node* beta = seedSite(QStringLiteral("Beta"), {"a.html", "b.html"});
    clickSite(QStringLiteral("Beta"));
    // Selecting the second page makes a refill visible: after a No the selection handling must not
    // run, and index 1 has to remain.
    session.selectPage(1);
    prompts.answerYesNo(false);

    session.deleteSite(prompts);

    EXPECT_EQ(survey::childAt(*session.fMySites(), 0), beta);
    EXPECT_EQ(session.lSites().SelectedElement(), beta);
    EXPECT_EQ(session.lPages().Selected(), 1);
}

TEST_F(SiteCommandsTest, DeleteWithoutSelectedSiteAsksNothingAndRunsTheSelectionHandling)
{
    seedSite(QStringLiteral("Beta"), {"a.html"});
    clickSite(QStringLiteral("Beta"));
    SessionAccess::lSites(session).Select(
        -1);  // the program's own change: the page list still shows Beta's pages

    // With no site selected there is nothing to ask about, yet the command still runs the
    // selection handling. That is what clears Beta's left-over page from the page list while the
    // site itself stays.
    session.deleteSite(prompts);

    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(session.lSites().Count(), 1);
    EXPECT_EQ(session.lPages().Count(), 0);
}

// ---------------------------------------------------------------------------
// The site selection handling.

TEST_F(SiteCommandsTest, ClickingTheSelectedSiteAgainRefillsThePagesAndSelectsTheFirst)
{
    seedSite(QStringLiteral("Beta"), {"c.html", "a.html", "b.html"});
    clickSite(QStringLiteral("Beta"));
    // Moves the selection in the list alone, to c.html, so that going back to the first page can
    // be seen.
    SessionAccess::lPages(session).Select(2);

    // The index is the one already selected. The handling must run all the same and not stop
    // because nothing seems to have changed.
    session.selectSite(session.lSites().Selected());

    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "b.html", "c.html"}));
    EXPECT_EQ(session.lPages().Selected(), 0);
    expectEntriesInSurvey(session.lPages());
}

TEST_F(SiteCommandsTest, SiteWithoutPagesLeavesNoPageSelectedAndAddPageEnabled)
{
    seedSite(QStringLiteral("Empty"));

    clickSite(QStringLiteral("Empty"));

    EXPECT_EQ(session.lPages().Count(), 0);
    CommandStates expected;
    expected.save = expected.close = expected.merge = expected.compare = expected.check = expected.exportReport = expected.addSite = true;
    // These three come on with a selected site, even one without pages; the line above holds what
    // an open survey enables by itself.
    expected.deleteSite = expected.editSite = expected.addPage = true;
    EXPECT_EQ(states(), expected);
}

}  // namespace
