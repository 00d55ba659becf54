/*
 * Checks the operations on XML elements: searching, adding, deleting, and reading or writing
 * attributes and texts. Most tests run on small trees built by hand; SiteTree supplies the shared
 * one and translates nodes into labels, so that tables can name the expected node and failures
 * stay readable. The editing tests instead parse a document, change it in memory and compare its
 * dump with that of its saved and reparsed form. RandomEdits feeds the same comparison with
 * generated documents and several edits in a row.
 */
#include "support/PrintQString.h"
#include "support/TreeDump.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using namespace quorvel::survey;
using quorvel::xml::Document;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;

namespace {

/// A sites element as an opened file may hold it, with every element that a
/// test may expect to get back registered under a label:
///
///   sites
///     <!--note-->
///     item name="Home"                  Home
///       page url="/Index"               HomeIndex
///     item NAME="Shop"                  Shop
///     group
///       item name="Deep"                Deep
///         item name="Deeper"            Deeper
///     item name="deep"                  deepDirect
///     other name="Plain"                Plain
///     item name="Ärzte"                 Aerzte
///     "loose text"
///     item name=""                      Unnamed
///     item                              NoName
class SiteTree {
public:
    // Tests address the direct children by position, so the order of these calls matters: the
    // comment is 0, Home 1, Shop 2, group 3, deepDirect 4, Plain 5, Aerzte 6, the text 7, Unnamed
    // 8 and NoName 9. An insertion in between shifts the indexes and counts expected further down.
    SiteTree()
    {
        m_sites.appendNew(NodeKind::Comment, QString(), "note");
        Node* home = add(m_sites, "item", "name", "Home", "Home");
        add(*home, "page", "url", "/Index", "HomeIndex");
        add(m_sites, "item", "NAME", "Shop", "Shop");
        Node* group = m_sites.appendElement("group");
        Node* deep = add(*group, "item", "name", "Deep", "Deep");
        add(*deep, "item", "name", "Deeper", "Deeper");
        add(m_sites, "item", "name", "deep", "deepDirect");
        add(m_sites, "other", "name", "Plain", "Plain");
        add(m_sites, "item", "name", "Ärzte", "Aerzte");
        m_sites.appendNew(NodeKind::Text, QString(), "loose text");
        add(m_sites, "item", "name", "", "Unnamed");
        m_labels["NoName"] = m_sites.appendElement("item");
    }

    Node& sites() { return m_sites; }
    Node* labelled(const std::string& label) { return label.empty() ? nullptr : m_labels.at(label); }

    // Looks the node up by address. Null becomes the empty string that the tables use for nothing
    // found, while a node without a label, such as the group, gets a marker of its own and cannot
    // pass for a match or a miss.
    std::string labelOf(const Node* node) const
    {
        for (const auto& [label, labelled] : m_labels)
            if (labelled == node)
                return label;
        return node ? "<unlabelled>" : "";
    }

private:
    Node* add(Node& parent, const char* name, const char* attribute, const char* value, const char* label)
    {
        Node* element = parent.appendElement(name);
        element->appendAttribute(attribute, QString::fromUtf8(value));
        m_labels[label] = element;
        return element;
    }

    quorvel::xml::Document m_sitesDocument;
    // Must stay below m_sitesDocument: members are initialised in the order of declaration, and
    // this initialiser already calls the document.
    Node& m_sites = *m_sitesDocument.top().appendElement("sites");
    std::map<std::string, Node*> m_labels;
};

// --- find child by attribute value -------------------------------------------

struct AttributeSearch {
    const char* rowName;
    const char* elementName;
    const char* attributeName;
    const char* value;
    bool recursive;
    const char* expectedLabel;  // empty: nothing found
};

class FindChildByAttributeValue : public testing::TestWithParam<AttributeSearch> {};

TEST_P(FindChildByAttributeValue, FindsTheFirstMatchInDocumentOrder)
{
    const AttributeSearch& row = GetParam();
    SiteTree tree;
    const Node* found = findChildByAttributeValue(tree.sites(), QString::fromUtf8(row.elementName),
                                                  QString::fromUtf8(row.attributeName),
                                                  QString::fromUtf8(row.value), row.recursive);
    EXPECT_EQ(tree.labelOf(found), row.expectedLabel);
}

// The two DEEP rows differ in the flag alone: without recursion the group at index 3 is passed
// over and deepDirect at index 4 matches; with it, Deep inside the group is reached first. The
// last row asks for an empty url, which no item has; a search that took a missing attribute for an
// empty one would return Home, the first item.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindChildByAttributeValue,
    testing::Values(
        AttributeSearch{"exact_value", "item", "name", "Home", false, "Home"},
        AttributeSearch{"value_in_other_case", "item", "name", "HOME", false, "Home"},
        AttributeSearch{"element_name_in_other_case", "ITEM", "name", "home", false, "Home"},
        AttributeSearch{"stored_attribute_name_in_other_case", "item", "name", "shop", false, "Shop"},
        AttributeSearch{"value_with_umlaut_in_other_case", "item", "name", "äRZTE", false, "Aerzte"},
        AttributeSearch{"part_of_a_value_is_no_match", "item", "name", "Hom", false, ""},
        AttributeSearch{"other_element_name_is_no_match", "item", "name", "Plain", false, ""},
        AttributeSearch{"not_recursive_skips_nested_match", "item", "name", "Deeper", false, ""},
        AttributeSearch{"not_recursive_takes_direct_child_after_nested_one", "item", "name", "DEEP", false,
                        "deepDirect"},
        AttributeSearch{"recursive_takes_nested_match_before_later_sibling", "item", "name", "DEEP", true,
                        "Deep"},
        AttributeSearch{"recursive_descends_through_non_matching_item", "item", "name", "deeper", true,
                        "Deeper"},
        AttributeSearch{"recursive_finds_page_below_site", "page", "url", "/index", true, "HomeIndex"},
        AttributeSearch{"empty_value_matches_empty_attribute_not_missing_one", "item", "name", "", false,
                        "Unnamed"},
        AttributeSearch{"missing_attribute_is_no_match", "item", "url", "", true, ""}),
    [](const auto& row) { return std::string(row.param.rowName); });

// --- find child / find or add child / add child ------------------------------

struct ChildSearch {
    const char* rowName;
    const char* name;
    const char* expectedLabel;
};

class FindChild : public testing::TestWithParam<ChildSearch> {};

TEST_P(FindChild, FindsTheFirstDirectChildElement)
{
    SiteTree tree;
    const Node* found = findChild(tree.sites(), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(tree.labelOf(found), GetParam().expectedLabel);
}

// A page exists below Home but not directly below sites, so that row must find nothing. The
// comment and the text were appended with an empty name, so the last row holds only if the search
// checks the kind of node as well.
INSTANTIATE_TEST_SUITE_P(Rows, FindChild,
                         testing::Values(ChildSearch{"first_of_several", "item", "Home"},
                                         ChildSearch{"name_in_other_case", "OTHER", "Plain"},
                                         ChildSearch{"nested_element_is_not_a_child", "page", ""},
                                         ChildSearch{"empty_name_matches_no_comment_or_text", "", ""}),
                         [](const auto& row) { return std::string(row.param.rowName); });

TEST(FindOrAddChild, ReturnsExistingChildWhateverItsCase)
{
    Document rootDocument;
    Node& root = *rootDocument.top().appendElement("qvldocument");
    Node* sites = root.appendElement("Sites");
    EXPECT_EQ(findOrAddChild(root, "sites"), sites);
    EXPECT_EQ(root.childCount(), 1u);
    EXPECT_EQ(elementName(*sites), "Sites");
}

TEST(FindOrAddChild, AppendsMissingChildAfterOtherNodes)
{
    Document rootDocument;
    Node& root = *rootDocument.top().appendElement("qvldocument");
    // The comment's content equals the name asked for, so a search by content would stop here
    // instead of appending an element at index 1.
    root.appendNew(NodeKind::Comment, QString(), "sites");
    Node* added = findOrAddChild(root, "sites");
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.childAt(1), added);
    EXPECT_EQ(elementName(*added), "sites");
}

TEST(AddChild, AppendsEmptyElementEvenWhenTheNameExists)
{
    Document itemDocument;
    Node& item = *itemDocument.top().appendElement("item");
    Node* first = addChild(item, "page");
    // The first page gets an attribute and a text so that a reused or copied element would give
    // itself away in the checks on the second.
    writeAttribute(*first, "url", "/a");
    first->setText("kept");
    Node* second = addChild(item, "page");
    ASSERT_EQ(childCount(item), 2u);
    EXPECT_EQ(childAt(item, 0), first);
    EXPECT_EQ(childAt(item, 1), second);
    EXPECT_TRUE(second->attributes().empty());
    EXPECT_TRUE(elementText(*second).isEmpty());
    EXPECT_EQ(childCount(*second), 0u);
    EXPECT_EQ(second->parent(), &item);
}

TEST(RemoveAttribute, RemovesEveryAttributeOfTheNameWhateverItsCaseAndKeepsTheOrder)
{
    Document rootDocument;
    Node& root = *rootDocument.top().appendElement("qvldocument");
    root.appendAttribute("wai", "2.0");
    root.appendAttribute("target", "A");
    root.appendAttribute("x", "1");
    root.appendAttribute("TARGET", "AA");
    root.appendAttribute("targets", "kept");
    // This third spelling must remove both target and TARGET, which are not adjacent, and leave
    // targets, whose name merely starts the same. Of five attributes three remain, in their old
    // order.
    removeAttribute(root, u"Target");
    ASSERT_EQ(root.attributes().size(), 3u);
    EXPECT_EQ(root.attributes()[0].name, "wai");
    EXPECT_EQ(root.attributes()[1].name, "x");
    EXPECT_EQ(root.attributes()[2].name, "targets");
    removeAttribute(root, u"missing");
    EXPECT_EQ(root.attributes().size(), 3u);
}

// --- child count and child at index ------------------------------------------

TEST(ChildAt, CountsAndReturnsNodesOfEveryKind)
{
    SiteTree tree;
    // Eight elements, a comment and a text make ten; nodes further down, such as Deep, do not
    // count. Index 9 is therefore the last valid one.
    ASSERT_EQ(childCount(tree.sites()), 10u);
    EXPECT_EQ(childAt(tree.sites(), 0)->kind(), NodeKind::Comment);
    EXPECT_EQ(childAt(tree.sites(), 1), tree.labelled("Home"));
    EXPECT_EQ(childAt(tree.sites(), 7)->kind(), NodeKind::Text);
    EXPECT_EQ(childAt(tree.sites(), 9), tree.labelled("NoName"));
}

TEST(ChildAt, IndexPastTheEndGivesNothing)
{
    SiteTree tree;
    EXPECT_EQ(childAt(tree.sites(), 10), nullptr);
    EXPECT_EQ(childAt(*tree.labelled("NoName"), 0), nullptr);
}

// --- find descendants ----------------------------------------------------------

TEST(FindDescendants, ListsMatchesAtAnyDepthInDocumentOrder)
{
    SiteTree tree;
    std::vector<Node*> found{tree.labelled("Plain")};  // stale content must go
    findDescendants(tree.sites(), u"ITEM", found);
    std::vector<std::string> labels;
    for (const Node* node : found)
        labels.push_back(tree.labelOf(node));
    // An element comes before its own children and a subtree before the next sibling, so Deep and
    // Deeper, below the group, stand between Shop and deepDirect.
    EXPECT_EQ(labels, (std::vector<std::string>{"Home", "Shop", "Deep", "Deeper", "deepDirect", "Aerzte",
                                                "Unnamed", "NoName"}));
}

TEST(FindDescendants, NothingFoundEmptiesTheList)
{
    SiteTree tree;
    std::vector<Node*> found{tree.labelled("Home")};
    // Home is an item itself and has just a page below it, so an empty list also shows that the
    // starting element is not reported.
    findDescendants(*tree.labelled("Home"), u"item", found);
    EXPECT_TRUE(found.empty());
}

// A search that called itself once per level could exhaust the stack at this depth. The check
// element lies below all the items, so finding it means passing every level.
TEST(DeepTree, SearchesWalkOneHundredThousandLevelsWithoutRecursion)
{
    constexpr int depth = 100'000;
    Document topDocument;
    Node& top = *topDocument.top().appendElement("sites");
    Node* innermost = &top;
    for (int level = 0; level < depth; ++level)
        innermost = innermost->appendElement("item");
    Node* check = innermost->appendElement("check");
    writeAttribute(*check, "id", "1.1.1");

    EXPECT_EQ(findChildByAttributeValue(top, u"check", u"id", u"1.1.1", true), check);
    std::vector<Node*> items;
    findDescendants(top, u"item", items);
    ASSERT_EQ(items.size(), std::size_t(depth));
    EXPECT_EQ(items.front(), top.childAt(0));
    EXPECT_EQ(items.back(), innermost);
}

// --- delete element -------------------------------------------------------------

TEST(DeleteElement, RemovesTheElementWithItsSubtreeOnly)
{
    SiteTree tree;
    Node* group = childAt(tree.sites(), 3);
    ASSERT_EQ(elementName(*group), "group");
    // From here on the labels Deep and Deeper must not be used: the map still holds their pointers
    // after the subtree is gone.
    deleteElement(*group);

    // Ten children less one; what followed the group moves up, so deepDirect goes from index 4 to
    // 3 while Shop keeps 2. Of the eight items, Deep and Deeper went with the group, which leaves
    // six.
    EXPECT_EQ(childCount(tree.sites()), 9u);
    EXPECT_EQ(childAt(tree.sites(), 2), tree.labelled("Shop"));
    EXPECT_EQ(childAt(tree.sites(), 3), tree.labelled("deepDirect"));
    EXPECT_EQ(findChildByAttributeValue(tree.sites(), u"item", u"name", u"Deeper", true), nullptr);
    std::vector<Node*> items;
    findDescendants(tree.sites(), u"item", items);
    EXPECT_EQ(items.size(), 6u);
}

// --- the saved tree after deleting and adding -----------------------------------

/// Everything the document holds, as the reader's tests picture it.
std::string dumpTop(const quorvel::xml::Document& document)
{
    std::string out;
    // Takes every top-level node, not just the root element, so a comment or instruction beside
    // the root is compared as well. The line break after each node has to agree with the output of
    // dumpParsed(), since the two strings are compared directly.
    for (const Node* node : document.top().children())
        out += quorvel::xml::testing::dump(*node) + "\n";
    return out;
}

/// The picture of the tree that saving \a document and reading it back gives.
std::string dumpSavedAndRead(const quorvel::xml::Document& document)
{
    return quorvel::xml::testing::dumpParsed(document.serialize());
}

struct EditCase {
    const char* rowName;
    const char* input;
    const char*
        deleteName;        // the attribute value `name` of the element to delete; empty: add a child instead
    const char* expected;  // dump of the root element afterwards
};

void PrintTo(const EditCase& row, std::ostream* os) { *os << row.rowName; }

class EditThenSave : public testing::TestWithParam<EditCase> {};

TEST_P(EditThenSave, TreeInMemoryIsTheTreeReadBack)
{
    const EditCase& row = GetParam();
    quorvel::xml::Document document;
    document.parse(row.input);
    Node& root = *document.rootElement();
    // An empty string starts with its terminating zero, which selects the adding branch. Any other
    // value must name an item in the input, because the search result is dereferenced at once.
    if (*row.deleteName)
        deleteElement(
            *findChildByAttributeValue(root, u"item", u"name", QString::fromUtf8(row.deleteName), true));
    else
        addChild(root, "check");
    // The first check compares with the picture written by hand; the second catches an edit that
    // looks right in memory but changes when it is written out and parsed again.
    EXPECT_EQ(quorvel::xml::testing::dump(root), row.expected);
    EXPECT_EQ(dumpSavedAndRead(document), dumpTop(document));
}

// In these dumps a name is followed by its attributes, its own text in square brackets and its
// child nodes in braces. Text before the first child is the element's own; later text goes with
// the child before it. Deleting a in the first row therefore takes note along, whereas in the
// second row own stays in the brackets and tail goes. Adding a first child discards own text that
// is blank, but keeps " x " with both spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditThenSave,
    testing::Values(
        EditCase{"TextBetweenSitesGoesWithTheSiteBeforeIt",
                 R"(<sites><item name="a"/>note<item name="b"/></sites>)", "a",
                 "sites()[]{item( name=b)[] }"},
        EditCase{"TextAfterTheLastSiteGoesWithIt", R"(<sites>own<item name="a"/>tail</sites>)", "a",
                 "sites()[own]"},
        EditCase{"TextBeforeTheSiteStays", R"(<sites><!--c-->note<item name="a"/></sites>)", "a",
                 "sites()[]{comment:\"c\" text:\"note\" }"},
        EditCase{"TextAfterTheNextSiteStays", R"(<sites><item name="a"/><item name="b"/>note</sites>)", "a",
                 "sites()[]{item( name=b)[] text:\"note\" }"},
        EditCase{"BlankOwnTextGoesWithTheFirstChild", "<page> \r\n </page>", "", "page()[]{check()[] }"},
        EditCase{"OwnTextStaysBeforeTheFirstChild", "<page> x </page>", "", "page()[ x ]{check()[] }"}),
    [](const auto& row) { return std::string(row.param.rowName); });

/// Random documents of the kinds of node the reader makes (elements with
/// attributes and own text, text runs, comments, instructions, CDATA), and
/// random deletes and additions on them: after every step the tree saved and
/// read back must be the tree in memory.
class RandomEdits {
public:
    // The generator yields the same numbers for a seed everywhere, but the distribution in pick()
    // is up to the standard library, so the documents can differ between platforms.
    explicit RandomEdits(unsigned seed) : m_random(seed) {}

    QByteArray document()
    {
        QByteArray out;
        element(out, 0);
        return out;
    }

    void edit(Node& root)
    {
        std::vector<Node*> elements;
        collect(root, elements);
        Node* chosen = elements[pick(elements.size())];
        // The root must survive, as the next step starts from it; when it is chosen the condition
        // ends early and the edit becomes an addition. For other elements deleting and adding are
        // equally likely.
        if (chosen != &root && pick(2) == 0) {
            deleteElement(*chosen);
            return;
        }
        Node* added = addChild(*chosen, pick(2) ? QStringLiteral("check") : QStringLiteral("page"));
        if (pick(2))
            writeAttribute(*added, "id", QString::number(pick(9)));
        if (pick(3) == 0)
            setIntegerText(*added, int(pick(3)));
    }

private:
    static void collect(Node& element, std::vector<Node*>& out)
    {
        out.push_back(&element);
        for (Node* child : element.children())
            if (child->isElement())
                collect(*child, out);
    }

    void element(QByteArray& out, int depth)
    {
        static const char* const names[] = {"item", "page", "check", "x"};
        const char* name = names[pick(4)];
        out += QByteArray("<") + name;
        if (pick(2))
            out += " name=\"n" + QByteArray::number(int(pick(5))) + "\"";
        // Elements at depth 4 get no children, which ends the recursion; above that there are zero
        // to four.
        const std::size_t children = depth < 4 ? pick(5) : 0;
        if (children == 0 && pick(3) == 0) {
            out += "/>";
            return;
        }
        out += ">";
        if (pick(2))
            out += text();
        for (std::size_t i = 0; i < children; ++i) {
            // Three of the six numbers reach the default, so about half of the children are
            // elements.
            switch (pick(6)) {
            case 0:
                out += "<!--c" + QByteArray::number(int(i)) + "-->";
                break;
            case 1:
                out += "<?pi " + QByteArray::number(int(i)) + "?>";
                break;
            case 2:
                out += "<![CDATA[d]]>";
                break;
            default:
                element(out, depth + 1);
                break;
            }
            // Text after a child is what deleteElement() takes along when that child is an
            // element, so without it the generated documents would rarely test that rule.
            if (pick(2))
                out += text();
        }
        out += QByteArray("</") + name + ">";
    }

    QByteArray text()
    {
        // These go into the document as raw XML, hence the escaped ampersand. Three of the six are
        // blank, because blank own text is treated differently when a child is added.
        static const char* const texts[] = {" ", "\r\n  ", "note", " a &amp; b ", "\n\t", "tail "};
        return texts[pick(6)];
    }

    // Gives a number from 0 to count - 1. The count must not be zero, since the subtraction would
    // wrap to the largest std::size_t; edit() keeps to this because its list holds at least the
    // root.
    std::size_t pick(std::size_t count)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    // Shared by document() and edit(), so each result depends on the calls before it; one more
    // pick() anywhere changes all documents and edits after it.
    std::mt19937 m_random;
};

TEST(EditThenSave, RandomDocumentsAndEditsReadBackAsTheTreeInMemory)
{
    RandomEdits random(20261216);
    for (int round = 0; round < 400; ++round) {
        const QByteArray input = random.document();
        quorvel::xml::Document document;
        document.parse(input);
        // The six edits pile up on one document, so an addition can land beside an earlier
        // deletion. The root is fetched again for each step.
        for (int step = 0; step < 6; ++step) {
            random.edit(*document.rootElement());
            // Stops at the first mismatch, as later steps would build on a tree already known to
            // be wrong; the message gives the source text and the step to replay.
            ASSERT_EQ(dumpSavedAndRead(document), dumpTop(document))
                << "round " << round << ", step " << step << ", from " << input.toStdString();
        }
    }
}

// --- attributes ------------------------------------------------------------------

struct AttributeLookup {
    const char* rowName;
    const char* name;
    bool present;
    const char* readValue;  // read with fallback "default"
};

class AttributeLookups : public testing::TestWithParam<AttributeLookup> {
protected:
    /// <check WAI="2.0" comment="" Ärger="x"/>
    AttributeLookups()
    {
        m_element.appendAttribute("WAI", "2.0");
        m_element.appendAttribute("comment", "");
        m_element.appendAttribute("Ärger", "x");
    }
    quorvel::xml::Document m_elementDocument;
    Node& m_element = *m_elementDocument.top().appendElement("check");
};

TEST_P(AttributeLookups, HasAndReadAttribute)
{
    const AttributeLookup& row = GetParam();
    const QString name = QString::fromUtf8(row.name);
    // Presence and value are checked apart because they can disagree: comment is present with an
    // empty value, yet reading it gives the fallback.
    EXPECT_EQ(hasAttribute(m_element, name), row.present);
    EXPECT_EQ(readAttribute(m_element, name, "default"), QString::fromUtf8(row.readValue));
}

// For äRGER hasAttribute() finds the stored Ärger, while readAttribute(), which folds ASCII
// letters alone, still returns the fallback.
INSTANTIATE_TEST_SUITE_P(
    Rows, AttributeLookups,
    testing::Values(AttributeLookup{"same_case", "WAI", true, "2.0"},
                    AttributeLookup{"other_case", "wai", true, "2.0"},
                    AttributeLookup{"empty_value_is_present_but_reads_as_default", "comment", true,
                                    "default"},
                    AttributeLookup{"missing_reads_as_default", "name", false, "default"},
                    AttributeLookup{"umlaut_name_in_other_case_is_present_but_read_folds_ascii_only", "äRGER",
                                    true, "default"}),
    [](const auto& row) { return std::string(row.param.rowName); });

struct AttributeWrite {
    const char* rowName;
    const char* name;
    const char* value;
    std::vector<std::pair<QString, QString>> expected;
};

class WriteAttribute : public testing::TestWithParam<AttributeWrite> {};

TEST_P(WriteAttribute, ReplacesInPlaceOrAppends)
{
    const AttributeWrite& row = GetParam();
    Document rootDocument;
    Node& root = *rootDocument.top().appendElement("qvldocument");
    root.appendAttribute("WAI", "1.0");
    root.appendAttribute("Ärger", "x");
    root.appendAttribute("name", "Shop");
    writeAttribute(root, QString::fromUtf8(row.name), QString::fromUtf8(row.value));
    // Copied into pairs so that one comparison covers the number, order, spelling and values of
    // the attributes.
    std::vector<std::pair<QString, QString>> actual;
    for (const auto& attribute : root.attributes())
        actual.emplace_back(attribute.name, attribute.value);
    EXPECT_EQ(actual, row.expected);
}

// Writing wai changes the value from 1.0 to 2.0 but leaves the name WAI in first place. Unlike
// reading, writing finds Ärger through äRGER, so no second attribute appears. An empty value is
// stored like any other, for an existing name as for a new one.
INSTANTIATE_TEST_SUITE_P(
    Rows, WriteAttribute,
    testing::Values(AttributeWrite{"other_case_keeps_stored_name_and_place",
                                   "wai",
                                   "2.0",
                                   {{"WAI", "2.0"}, {"Ärger", "x"}, {"name", "Shop"}}},
                    AttributeWrite{"umlaut_name_in_other_case_is_replaced",
                                   "äRGER",
                                   "y",
                                   {{"WAI", "1.0"}, {"Ärger", "y"}, {"name", "Shop"}}},
                    AttributeWrite{"empty_value_is_written_not_removed",
                                   "name",
                                   "",
                                   {{"WAI", "1.0"}, {"Ärger", "x"}, {"name", ""}}},
                    AttributeWrite{"new_name_is_appended_last",
                                   "comment",
                                   "",
                                   {{"WAI", "1.0"}, {"Ärger", "x"}, {"name", "Shop"}, {"comment", ""}}}),
    [](const auto& row) { return std::string(row.param.rowName); });

// --- child texts -------------------------------------------------------------------

/// <page><screenshot>a.png</screenshot><Comment/><!--comment--></page>
class ChildText : public testing::Test {
protected:
    ChildText()
    {
        m_page.appendElement("screenshot")->setText("a.png");
        m_page.appendElement("Comment");
        // The content of this node equals the name of the element before it except for case, so
        // the tests notice when a child is looked up by content instead of element name.
        m_page.appendNew(NodeKind::Comment, QString(), "comment");
    }
    quorvel::xml::Document m_pageDocument;
    Node& m_page = *m_pageDocument.top().appendElement("page");
};

TEST_F(ChildText, ReadGivesTextOfExistingChildEvenWhenEmpty)
{
    EXPECT_EQ(readChildText(m_page, u"SCREENSHOT", "default"), "a.png");
    // An existing child without text gives an empty string, not the fallback; readAttribute()
    // treats an empty value the other way round.
    const QString empty = readChildText(m_page, u"comment", "default");
    EXPECT_TRUE(empty.isEmpty()) << empty.toStdString();
}

TEST_F(ChildText, ReadGivesDefaultWhenNoSuchChildElement)
{
    EXPECT_EQ(readChildText(m_page, u"check", "default"), "default");
}

TEST_F(ChildText, WriteReplacesTextOfExistingChild)
{
    // The lower-case name must reach the existing Comment element, and the empty text must clear
    // screenshot without removing it; the count of three shows that neither call appended a child.
    writeChildText(m_page, "comment", "Fine & well");
    writeChildText(m_page, "screenshot", "");
    ASSERT_EQ(childCount(m_page), 3u);
    EXPECT_EQ(elementName(*childAt(m_page, 1)), "Comment");
    EXPECT_EQ(elementText(*childAt(m_page, 1)), "Fine & well");
    EXPECT_EQ(elementName(*childAt(m_page, 0)), "screenshot");
    EXPECT_TRUE(elementText(*childAt(m_page, 0)).isEmpty());
}

TEST_F(ChildText, WriteAppendsMissingChild)
{
    // The page already holds three nodes, the comment among them, so the new element lands at
    // index 3.
    writeChildText(m_page, "note", "later");
    ASSERT_EQ(childCount(m_page), 4u);
    EXPECT_EQ(elementName(*childAt(m_page, 3)), "note");
    EXPECT_EQ(elementText(*childAt(m_page, 3)), "later");
}

}  // namespace
