/*
 * Checks the commands that add, rename and delete pages, and the list of pages shown for a site.
 * Each test seeds pages into the document, selects a site so that its pages are listed, scripts
 * the answers and runs one or more commands. It then compares document, page list and selection,
 * which have to stay in step because each list entry points to its page element. Two parameterised
 * suites apply the address rule to adding and renaming, and the last tests repeat listing and
 * deleting on a file with nested pages.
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

/// A new survey with the site "Home" selected. Pages are seeded directly into
/// the document, as a file written elsewhere may hold them.
class PageCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
        ScriptedPrompts none;
        session.newSurvey(none);
        home = addSite(QStringLiteral("Home"));
        shop = addSite(QStringLiteral("Shop"));
        // This page gives the address rows one that is taken in Shop but free in Home, so they can
        // show that addresses need to be unique only within a site.
        seedPage(*shop, "shared.html");
    }

    // Writes the site into the document and the list by hand, without the session's own command
    // and its prompt. The entry gets the element's pointer, which the list needs to lead back to
    // the document, and sorting keeps the order a user would see.
    xml::Node* addSite(const QString& name)
    {
        xml::Node* site = survey::addChild(SessionAccess::sites(session), QStringLiteral("item"));
        survey::writeAttribute(*site, QStringLiteral("name"), name);
        SessionAccess::lSites(session).Append(name, site);
        SessionAccess::lSites(session).Sort();
        return site;
    }

    static xml::Node* seedPage(xml::Node& parent, const char* address)
    {
        xml::Node* page = survey::addChild(parent, QStringLiteral("page"));
        survey::writeAttribute(*page, QStringLiteral("url"), QString::fromUtf8(address));
        return page;
    }

    /// Seeds the pages into Home and shows them as the user's click on Home does.
    void showHomeWith(std::initializer_list<const char*> addresses)
    {
        // The pages have to be in the document before the site is selected, because selecting it
        // is what fills the page list.
        for (const char* address : addresses)
            seedPage(*home, address);
        session.selectSite(session.lSites().Find(QStringLiteral("Home")));
    }

    void selectPage(const char* address)
    {
        session.selectPage(session.lPages().Find(QString::fromUtf8(address)));
        // Stops a misspelt address from going unnoticed. The assertion leaves only this helper, so
        // the calling test still runs on after the failure.
        ASSERT_GE(session.lPages().Selected(), 0) << address;
    }

    // Counts the page elements in the site itself, independent of the list, so a test can tell a
    // change in the document from a change in the display.
    int pagesOf(const xml::Node& site) const
    {
        std::vector<xml::Node*> pages;
        survey::findDescendants(site, u"page", pages);
        return static_cast<int>(pages.size());
    }

    /// Every page entry refers to a live page of the open survey (ASan
    /// catches an entry whose element was freed).
    void expectEntriesInSurvey() const
    {
        const xml::Node* root = session.fMyDoc()->rootElement();
        for (const EntryList::Entry& entry : session.lPages().entries()) {
            const xml::Node* node = entry.element;
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(survey::readAttribute(*node, u"url"), entry.text);
            // Walks up through the parents to the root. An element cut off from the survey ends at
            // null instead, which the comparison after the loop reports with the entry's text.
            while (node && node != root)
                node = node->parent();
            EXPECT_EQ(node, root) << entry.text.toStdString();
        }
    }

    // Derives the states anew from the session at each call, so a test sees the commands as they
    // stand after its last step.
    CommandStates states() const { return commandStates(session.conditions(3)); }

    static void expectIncorrectUrl(const PromptCall& call)
    {
        EXPECT_EQ(call.operation, "showInfo");
        EXPECT_EQ(call.instruction, "Incorrect url");
        EXPECT_EQ(call.content, "The used url is not correct. Please provide a non-empty unique url.");
        EXPECT_EQ(call.button, "&Ok");
        EXPECT_EQ(call.icon, DialogIcon::Warning);
    }

    // Adding expects an empty input field, while renaming expects the current address to be filled
    // in.
    static void expectUrlPrompt(const PromptCall& call, const QString& filledIn)
    {
        EXPECT_EQ(call.operation, "askInput");
        EXPECT_EQ(call.instruction, "Page URL");
        EXPECT_EQ(call.content, "Please enter the URL of the page:");
        EXPECT_EQ(call.inputText, filledIn);
    }

    // Has to stay above session, which is constructed from it. SetUp loads the version into it
    // once both exist.
    guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    ScriptedPrompts prompts;
    xml::Node* home = nullptr;
    xml::Node* shop = nullptr;
};

// ---------------------------------------------------------------------------
// The address rule, for Add page and Edit page.

struct AddressRow {
    const char* name;
    const char* input;
    bool accepted;
};

void PrintTo(const AddressRow& row, std::ostream* out) { *out << row.name; }

// Takes the parameter through WithParamInterface because PageCommandsTest already derives from
// Test; TestWithParam would bring in a second Test base.
class AddPageAddress : public PageCommandsTest, public ::testing::WithParamInterface<AddressRow> {};

TEST_P(AddPageAddress, FollowsTheAddressRuleWithinTheSelectedSite)
{
    const AddressRow& row = GetParam();
    const QString address = QString::fromUtf8(row.input);
    // Puts a page one level down, inside a group, so that the rows can show that nested pages
    // count as used addresses too.
    seedPage(*survey::addChild(*home, QStringLiteral("group")), "deep/page.html");
    showHomeWith({"index.html"});
    // Home now has two direct children, the group and the page index.html. An accepted page is
    // appended, so the count becomes 3 and the new element is found at index 2, which is the old
    // count.
    const std::size_t childrenBefore = survey::childCount(*home);
    const int entriesBefore = session.lPages().Count();
    prompts.answerInput(true, address);
    if (!row.accepted)
        prompts.expectInfo();

    session.addPage(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    expectUrlPrompt(prompts.calls().front(), QString());
    // The other site keeps its one page even when the same address is added to Home.
    EXPECT_EQ(pagesOf(*shop), 1);
    if (!row.accepted) {
        expectIncorrectUrl(prompts.calls().back());
        EXPECT_EQ(survey::childCount(*home), childrenBefore);
        EXPECT_EQ(session.lPages().Count(), entriesBefore);
        return;
    }
    ASSERT_EQ(survey::childCount(*home), childrenBefore + 1);
    xml::Node* added = survey::childAt(*home, childrenBefore);
    EXPECT_EQ(survey::elementName(*added), "page");
    EXPECT_EQ(survey::readAttribute(*added, u"url"), address);
    ASSERT_EQ(session.lPages().Count(), entriesBefore + 1);
    EXPECT_TRUE(listsElement(session.lPages(), added, address));
}

// Letter case is ignored in the comparison, so INDEX.HTML collides with index.html. Blanks are
// kept, which makes " index.html" a different address. Apart from being non-empty and unique,
// nothing is asked of the text, so "just some words" passes.
INSTANTIATE_TEST_SUITE_P(Addresses, AddPageAddress,
                         ::testing::Values(AddressRow{"empty", "", false},
                                           AddressRow{"same_address_in_other_case", "INDEX.HTML", false},
                                           AddressRow{"address_of_a_nested_page", "Deep/Page.html", false},
                                           AddressRow{"address_used_by_another_site", "shared.html", true},
                                           AddressRow{"blank_before_a_used_address", " index.html", true},
                                           AddressRow{"not_a_url_at_all", "just some words", true}),
                         [](const auto& row) { return std::string(row.param.name); });

class EditPageAddress : public PageCommandsTest, public ::testing::WithParamInterface<AddressRow> {};

TEST_P(EditPageAddress, FollowsTheAddressRuleWithoutExemptingTheEditedPage)
{
    const AddressRow& row = GetParam();
    const QString address = QString::fromUtf8(row.input);
    showHomeWith({"index.html", "about.html"});
    selectPage("index.html");
    // Held from before the command to show that renaming changes this very element and does not
    // replace it with a new one.
    xml::Node* edited = session.lPages().SelectedElement();
    prompts.answerInput(true, address);
    if (!row.accepted)
        prompts.expectInfo();

    session.renamePage(prompts);

    EXPECT_TRUE(prompts.allAnswersUsed());
    expectUrlPrompt(prompts.calls().front(), QStringLiteral("index.html"));
    // A refused address must leave the old one in all places, so one expected value serves for
    // both the element and its entry.
    const QString expected = row.accepted ? address : QStringLiteral("index.html");
    if (!row.accepted)
        expectIncorrectUrl(prompts.calls().back());
    EXPECT_EQ(survey::readAttribute(*edited, u"url"), expected);
    EXPECT_EQ(session.lPages().SelectedElement(), edited);
    EXPECT_EQ(selectedEntryText(session.lPages()), expected);
    EXPECT_EQ(session.lPages().Count(), 2);
}

// The edited page's own address counts as taken. Confirming index.html unchanged, or changing just
// its letter case, is therefore refused like the address of any other page in the site.
INSTANTIATE_TEST_SUITE_P(Addresses, EditPageAddress,
                         ::testing::Values(AddressRow{"unchanged", "index.html", false},
                                           AddressRow{"only_letter_case_changed", "Index.HTML", false},
                                           AddressRow{"emptied", "", false},
                                           AddressRow{"address_of_another_page", "ABOUT.html", false},
                                           AddressRow{"address_used_by_another_site", "shared.html", true},
                                           AddressRow{"new_address", "start.html", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Add page.

struct AddSelectionRow {
    const char* name;
    const char* selected;  // nullptr: none
    const char* added;
    const char* selectedAfter;
};

void PrintTo(const AddSelectionRow& row, std::ostream* out) { *out << row.name; }

class AddPageSelection : public PageCommandsTest, public ::testing::WithParamInterface<AddSelectionRow> {};

TEST_P(AddPageSelection, KeepsTheSelectedPageOrSelectsTheFirst)
{
    const AddSelectionRow& row = GetParam();
    showHomeWith({"b.html", "a.html"});
    // Selecting a site also selects its first page, so the selection is cleared here to get the
    // case with none selected.
    SessionAccess::lPages(session).Select(-1);
    if (row.selected)
        selectPage(row.selected);
    prompts.answerInput(true, QString::fromUtf8(row.added));

    session.addPage(prompts);

    // With none selected the first entry after sorting wins: adding c.html to a.html and b.html
    // selects a.html, whereas 0.html sorts to the front and is selected itself. With b.html
    // selected, adding 0.html moves it from index 1 to 2, so the selection has to follow the entry
    // and not its position.
    EXPECT_EQ(selectedEntryText(session.lPages()), QString::fromUtf8(row.selectedAfter));
    expectEntriesInSurvey();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddPageSelection,
    ::testing::Values(AddSelectionRow{"none_selected_first_after_sorting_is_an_old_page", nullptr, "c.html",
                                      "a.html"},
                      AddSelectionRow{"none_selected_new_page_sorts_first", nullptr, "0.html", "0.html"},
                      AddSelectionRow{"selected_page_stays_selected", "b.html", "0.html", "b.html"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PageCommandsTest, AddAfterADeletionSelectsTheFirstPage)
{
    showHomeWith({"a.html", "b.html", "x.html"});
    selectPage("x.html");
    prompts.answerYesNo(true);
    session.deletePage(prompts);
    // A deletion leaves nothing selected, and the following add depends on that. Its new page
    // c.html sorts last, so selecting a.html shows that the first entry is chosen and not the new
    // one.
    ASSERT_EQ(session.lPages().Selected(), -1);
    prompts.answerInput(true, QStringLiteral("c.html"));

    session.addPage(prompts);

    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "b.html", "c.html"}));
    EXPECT_EQ(selectedEntryText(session.lPages()), "a.html");
    EXPECT_TRUE(states().detailsVisible);
}

TEST_F(PageCommandsTest, CancelledAddChangesNothing)
{
    showHomeWith({"a.html", "b.html"});
    selectPage("b.html");
    // The text is filled in although the dialog is cancelled, so a command that ignored the
    // cancellation would add typed.html.
    prompts.answerInput(false, QStringLiteral("typed.html"));

    session.addPage(prompts);

    EXPECT_EQ(pagesOf(*home), 2);
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "b.html"}));
    EXPECT_EQ(selectedEntryText(session.lPages()), "b.html");
}

TEST_F(PageCommandsTest, PageCommandsWithoutSelectionAskNothing)
{
    showHomeWith({"a.html"});
    // Renaming and deleting need a selected page, adding needs a selected site. The site is
    // therefore cleared only before the last command, so that the first two stop for want of a
    // page alone.
    SessionAccess::lPages(session).Select(-1);

    session.renamePage(prompts);
    session.deletePage(prompts);
    SessionAccess::lSites(session).Select(-1);
    session.addPage(prompts);

    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(pagesOf(*home), 1);
}

// ---------------------------------------------------------------------------
// Edit page.

TEST_F(PageCommandsTest, EditFillsInTheAddressWithoutMarkAndSortsAndSelectsTheRenamedPage)
{
    showHomeWith({"a.html", "b.html"});
    selectPage("a.html");
    // Gives the entry a mark while the element's url stays a.html. The prompt must offer the plain
    // address; with the mark left in, confirming it would write the markup into the survey.
    SessionAccess::lPages(session).SetText(session.lPages().Selected(),
                                           QStringLiteral("<IMG src=\"idx:1\">a.html"));
    prompts.answerInput(true, QStringLiteral("z.html"));

    session.renamePage(prompts);

    expectUrlPrompt(prompts.calls().front(), QStringLiteral("a.html"));
    // The renamed page moves from first to second place through the sorting, and the selection has
    // to go along with it.
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"b.html", "z.html"}));
    EXPECT_EQ(selectedEntryText(session.lPages()), "z.html");
    EXPECT_EQ(survey::readAttribute(*session.lPages().SelectedElement(), u"url"), "z.html");
    EXPECT_EQ(session.lSites().SelectedElement(), home);
}

TEST_F(PageCommandsTest, EditToTheTextOfAMarkedEntryKeepsTheRenamedPageSelected)
{
    showHomeWith({"a.html", "b.html"});
    // Now the entry of a.html shows the mark in front, but its url is still plain a.html. The
    // other page can therefore take the marked text as its address without breaking the rule of
    // unique addresses.
    SessionAccess::lPages(session).SetText(session.lPages().Find(QStringLiteral("a.html")),
                                           kCompleteMark + QStringLiteral("a.html"));
    selectPage("b.html");
    xml::Node* renamed = session.lPages().SelectedElement();
    prompts.answerInput(true, kCompleteMark + QStringLiteral("a.html"));

    session.renamePage(prompts);

    ASSERT_TRUE(prompts.allAnswersUsed());
    EXPECT_EQ(survey::readAttribute(*renamed, u"url"), kCompleteMark + QStringLiteral("a.html"));
    // The new address equals the text shown for the other entry. Looking the renamed page up by
    // text could land on that one, so the selection is checked by element.
    EXPECT_EQ(session.lPages().SelectedElement(), renamed);
}

// ---------------------------------------------------------------------------
// Delete page.

TEST_F(PageCommandsTest, DeleteRemovesThePageAndItsEntryAndSelectsNothing)
{
    showHomeWith({"a.html", "b.html", "c.html"});
    selectPage("b.html");
    // After the deletion this pointer may be compared with the entries' pointers but not
    // dereferenced, since its element may be gone.
    xml::Node* deleted = session.lPages().SelectedElement();
    prompts.answerYesNo(true);

    session.deletePage(prompts);

    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(prompts.calls()[0].instruction, "Delete Page");
    EXPECT_EQ(prompts.calls()[0].content, "Do you want to delete the selected page?");
    EXPECT_EQ(prompts.calls()[0].button, "&Yes|&No");
    EXPECT_EQ(survey::findChildByAttributeValue(*home, u"page", u"url", u"b.html", true), nullptr);
    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"a.html", "c.html"}));
    for (const EntryList::Entry& entry : session.lPages().entries())
        EXPECT_NE(entry.element, deleted);
    // No neighbour takes over the selection, neither a.html nor c.html.
    EXPECT_EQ(session.lPages().Selected(), -1);
    expectEntriesInSurvey();
}

TEST_F(PageCommandsTest, DeleteAnsweredNoChangesNothing)
{
    showHomeWith({"a.html", "b.html"});
    selectPage("b.html");
    // The question is answered, so the command gets as far as asking, and document and selection
    // must still be as before.
    prompts.answerYesNo(false);

    session.deletePage(prompts);

    EXPECT_EQ(pagesOf(*home), 2);
    EXPECT_EQ(selectedEntryText(session.lPages()), "b.html");
}

TEST_F(PageCommandsTest, DeletingTheLastPageHidesTheDetailsButKeepsAddPage)
{
    showHomeWith({"only.html"});
    // The test makes no selection of its own: showing Home has already selected its first page,
    // here the one to be deleted.
    prompts.answerYesNo(true);

    session.deletePage(prompts);

    EXPECT_EQ(session.lPages().Count(), 0);
    EXPECT_EQ(pagesOf(*home), 0);
    // The site is still selected, so its own commands and adding a page stay available. Fields not
    // set here keep their default, and comparing the whole structure also catches a state that is
    // on by mistake.
    CommandStates expected;
    expected.save = expected.close = expected.merge = expected.compare = expected.check = expected.exportReport = expected.addSite = true;
    expected.deleteSite = expected.editSite = expected.addPage = true;
    EXPECT_EQ(states(), expected);
}

// ---------------------------------------------------------------------------
// Pages from a file: nested and differently written page elements.

class PagesFromFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadCatalogueOfVersion(catalogue, QStringLiteral("2.0"));
        ScriptedPrompts choose;
        choose.answerChoice(QStringLiteral(QUORVEL_FIXTURES_DIR "/session/nested-pages.xml"));
        session.openSurvey(choose);
        ASSERT_TRUE(session.surveyOpen());
        // Selecting the site fills the page list from the file, and the tests below start from
        // that list.
        session.selectSite(session.lSites().Find(QStringLiteral("Deep")));
    }

    guideline::GuidelineCatalogue catalogue;
    Session session{catalogue};
    ScriptedPrompts prompts;
};

TEST_F(PagesFromFile, SelectingASiteListsItsPagesAtAnyDepthSortedWithTheFirstSelected)
{
    // z.html holds y.html; x.html is a PAGE inside a group; one page has no url.
    EXPECT_EQ(entryTexts(session.lPages()),
              (std::vector<QString>{"", "other.html", "x.html", "y.html", "z.html"}));
    // The page without a url is listed with an empty text. That sorts before the other texts,
    // which makes it the selected first entry.
    EXPECT_EQ(session.lPages().Selected(), 0);
    for (const EntryList::Entry& entry : session.lPages().entries()) {
        ASSERT_NE(entry.element, nullptr);
        // The file may write the element name in another letter case, such as PAGE, and such an
        // element is listed as a page like the others.
        EXPECT_TRUE(survey::sameIgnoringCase(survey::elementName(*entry.element), u"page"));
        EXPECT_EQ(survey::readAttribute(*entry.element, u"url"), entry.text);
    }
}

// Deleting z.html also removes y.html, which lies inside it. Of the five entries three remain; an
// entry left behind for y.html would point to an element that no longer belongs to the survey.
TEST_F(PagesFromFile, DeletingAPageTakesTheEntriesOfPagesInsideItAlong)
{
    session.selectPage(session.lPages().Find(QStringLiteral("z.html")));
    prompts.answerYesNo(true);

    session.deletePage(prompts);

    EXPECT_EQ(entryTexts(session.lPages()), (std::vector<QString>{"", "other.html", "x.html"}));
    EXPECT_EQ(session.lPages().Selected(), -1);
    // The site stays selected after the deletion, so its element can be used to search the
    // document for the nested page.
    const xml::Node* deep = session.lSites().SelectedElement();
    EXPECT_EQ(survey::findChildByAttributeValue(*deep, u"page", u"url", u"y.html", true), nullptr);
    for (const EntryList::Entry& entry : session.lPages().entries())
        EXPECT_EQ(survey::readAttribute(*entry.element, u"url"), entry.text);  // ASan: no freed element
}

}  // namespace
