/*
 * Checks that EntryList keeps text, XML element and selection together while entries are added,
 * sorted, renamed, found and removed. Most tests are driven by tables: a row fills a fresh list in
 * append order, runs one operation or query, and the outcome is compared as a readable string or
 * an index. Elements are nodes of small in-memory documents that live beside the list, or null
 * where only the text matters. Sorting is repeated under several default locales, a process-wide
 * setting that must be in place before the sort and put back afterwards.
 */
#include "editing/EntryList.h"

#include "editing/MiniHtml.h"
#include "xml/Document.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using quorvel::editing::EntryList;
using quorvel::editing::entryTextLess;
using quorvel::xml::Node;
using quorvel::xml::NodeKind;

namespace {

// Spelled out here instead of being taken from quorvel::editing, so the rows depend on this exact
// text. The two marks differ only in the digit after "idx:", and since 0 sorts before 1, complete
// entries come above incomplete ones.
const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

QString q(const std::string& text) { return QString::fromStdString(text); }

// The separator is added only once out has content: {"a", "b"} gives "a | b", while an empty part
// at the front leaves no trace, so {"", "a"} gives just "a". Comparing one string lets a failure
// show the whole list.
std::string joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : " | ") + part;
    return out;
}

/// Test names from the rows' names, so a failing row names itself.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// ---------------------------------------------------------------------------
// Operations: order, elements and selection
// ---------------------------------------------------------------------------

/// A list whose entries start with the texts given; each entry's element is
/// a node named after its starting text, so that a row can tell whether an
/// operation kept text, element and selection together.
class ListWithElements {
public:
    explicit ListWithElements(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            list.Append(q(text), element(text));
    }

    // Gives the same node for the same name. operator[] creates a null slot for a new name, and
    // because node is a reference to that slot, the assignment stores the new element in the map.
    // Starting texts that repeat would therefore share one element.
    Node* element(const std::string& name)
    {
        Node*& node = m_nodes[name];
        if (!node)
            node = m_document.top().appendElement(q(name));
        return node;
    }

    /// "text@element" per entry, top to bottom.
    std::string entries() const
    {
        // The node keeps the name it was created with, so the two halves differ after SetText:
        // entry 0 of {a, b, c} set to "z" reads "z@a". That shows the text changed while the
        // element stayed in place.
        std::vector<std::string> parts;
        for (int index = 0; index < list.Count(); ++index)
            parts.push_back(list.Text(index).toStdString() + "@" + list.Element(index)->name().toStdString());
        return joined(parts);
    }

    /// The selected entry as "text@element", or "none".
    std::string selection() const
    {
        // With no index selected, the element has to be null too. A list that dropped the index
        // but still handed out an element yields a string that no row expects.
        const int selected = list.Selected();
        if (selected < 0)
            return list.SelectedElement() == nullptr ? "none" : "none, yet an element";
        return list.Text(selected).toStdString() + "@" + list.SelectedElement()->name().toStdString();
    }

    EntryList list;

private:
    quorvel::xml::Document m_document;
    std::map<std::string, Node*> m_nodes;
};

struct OperationRow {
    const char* rowName;
    std::vector<std::string> texts;
    // Index into texts, or -1 for no selection.
    int selectedBefore;
    // Takes the whole fixture rather than the list, so that an operation can also create the
    // element for an entry it appends.
    std::function<void(ListWithElements&)> operation;
    std::string entriesAfter;
    std::string selectionAfter;
};

void PrintTo(const OperationRow& row, std::ostream* out) { *out << row.rowName; }

class EntryListOperation : public testing::TestWithParam<OperationRow> {};

TEST_P(EntryListOperation, LeavesOrderElementsAndSelectionAsStated)
{
    const OperationRow& row = GetParam();
    ListWithElements fixture(row.texts);
    // Comes after the constructor has appended all texts, since the index refers to the filled
    // list.
    fixture.list.Select(row.selectedBefore);

    row.operation(fixture);

    EXPECT_EQ(fixture.entries(), row.entriesAfter);
    EXPECT_EQ(fixture.selection(), row.selectionAfter);
}

// The rows fix what happens to the selection: Clear, Sort and removal of the selected entry drop
// it, while Append and SetText leave it alone. Selection belongs to the entry, not to the
// position: with {a, b, c} and index 2 selected, Remove(0) must move the index to 1 so that c
// stays selected. Sort drops the selection even if the order does not change.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListOperation,
    testing::Values(
        OperationRow{
            "clear_empties_and_selects_nothing", {"a", "b"}, 1, [](auto& f) { f.list.Clear(); }, "", "none"},
        OperationRow{"append_goes_last_even_out_of_order",
                     {"a", "c"},
                     1,
                     [](auto& f) { f.list.Append("b", f.element("b")); },
                     "a@a | c@c | b@b",
                     "c@c"},
        OperationRow{"append_to_empty_list_selects_nothing",
                     {},
                     -1,
                     [](auto& f) { f.list.Append("a", f.element("a")); },
                     "a@a",
                     "none"},
        OperationRow{"sort_orders_and_selects_nothing",
                     {"c", "a", "b"},
                     1,
                     [](auto& f) { f.list.Sort(); },
                     "a@a | b@b | c@c",
                     "none"},
        OperationRow{"sort_of_ordered_list_still_selects_nothing",
                     {"a", "b"},
                     0,
                     [](auto& f) { f.list.Sort(); },
                     "a@a | b@b",
                     "none"},
        OperationRow{"sort_after_append_to_sorted_list_orders_again",
                     {"b", "d"},
                     -1,
                     [](auto& f) {
                         // The second Sort meets b, d, c, a and must order all four, so a list may
                         // not go on treating itself as sorted after an Append.
                         f.list.Sort();
                         f.list.Append("c", f.element("c"));
                         f.list.Append("a", f.element("a"));
                         f.list.Sort();
                     },
                     "a@a | b@b | c@c | d@d",
                     "none"},
        OperationRow{"set_text_above_selection_keeps_place_and_element",
                     {"a", "b", "c"},
                     1,
                     [](auto& f) { f.list.SetText(0, "z"); },
                     "z@a | b@b | c@c",
                     "b@b"},
        OperationRow{"set_text_of_selected_keeps_it_selected",
                     {"a", "b", "c"},
                     1,
                     [](auto& f) { f.list.SetText(1, kCompleteMark + "b"); },
                     "a@a | " + (kCompleteMark + "b").toStdString() + "@b | c@c",
                     (kCompleteMark + "b").toStdString() + "@b"},
        OperationRow{"set_text_out_of_range_changes_nothing",
                     {"a"},
                     0,
                     [](auto& f) { f.list.SetText(1, "z"); },
                     "a@a",
                     "a@a"},
        OperationRow{"remove_selected_selects_nothing",
                     {"a", "b", "c"},
                     1,
                     [](auto& f) { f.list.Remove(1); },
                     "a@a | c@c",
                     "none"},
        OperationRow{"remove_above_selected_moves_selection_up_with_its_entry",
                     {"a", "b", "c"},
                     2,
                     [](auto& f) { f.list.Remove(0); },
                     "b@b | c@c",
                     "c@c"},
        OperationRow{"remove_below_selected_keeps_selection",
                     {"a", "b", "c"},
                     0,
                     [](auto& f) { f.list.Remove(2); },
                     "a@a | b@b",
                     "a@a"},
        OperationRow{"remove_with_nothing_selected_selects_nothing",
                     {"a", "b"},
                     -1,
                     [](auto& f) { f.list.Remove(0); },
                     "b@b",
                     "none"},
        OperationRow{"remove_out_of_range_changes_nothing",
                     {"a", "b"},
                     1,
                     [](auto& f) {
                         // With two entries the valid indices are 0 and 1, so -1 and 2 are the
                         // nearest misses on either side.
                         f.list.Remove(-1);
                         f.list.Remove(2);
                     },
                     "a@a | b@b",
                     "b@b"},
        OperationRow{"select_index_selects_that_entry",
                     {"a", "b"},
                     -1,
                     [](auto& f) { f.list.Select(1); },
                     "a@a | b@b",
                     "b@b"},
        OperationRow{"select_minus_one_selects_nothing",
                     {"a", "b"},
                     1,
                     [](auto& f) { f.list.Select(-1); },
                     "a@a | b@b",
                     "none"},
        OperationRow{"select_past_the_end_selects_nothing",
                     {"a", "b"},
                     0,
                     [](auto& f) { f.list.Select(2); },
                     "a@a | b@b",
                     "none"}),
    kRowName);

// ---------------------------------------------------------------------------
// Find
// ---------------------------------------------------------------------------

struct FindRow {
    const char* rowName;
    std::vector<QString> texts;
    QString needle;
    // Lowest matching index, or -1 when nothing matches.
    int expected;
};

void PrintTo(const FindRow& row, std::ostream* out) { *out << row.rowName; }

class EntryListFind : public testing::TestWithParam<FindRow> {};

TEST_P(EntryListFind, GivesFirstIndexEqualIgnoringCase)
{
    EntryList list;
    for (const QString& text : GetParam().texts)
        list.Append(text, nullptr);
    EXPECT_EQ(list.Find(GetParam().needle), GetParam().expected);
}

// Find compares the entire entry text, mark and blanks included, and ignores only case. A caller
// that holds a bare name must put the right mark in front of it: "beta" misses an entry marked
// complete, and so does "beta" with the incomplete mark.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListFind,
    testing::Values(
        FindRow{"exact_text", {"alpha", "beta"}, "beta", 1},
        FindRow{"ascii_case_ignored", {"alpha", "beta"}, "BeTa", 1},
        FindRow{"non_ascii_case_ignored",
                {"alpha", QStringLiteral("\u00e4rger")},
                QStringLiteral("\u00c4RGER"),
                1},
        FindRow{"first_of_two_equal_ignoring_case", {"x", "Beta", "beta"}, "beta", 1},
        FindRow{
            "marked_text_found_with_its_mark", {"a", kIncompleteMark + "beta"}, kIncompleteMark + "BETA", 1},
        FindRow{"bare_name_misses_marked_entry", {kCompleteMark + "beta"}, "beta", -1},
        FindRow{"other_mark_misses", {kCompleteMark + "beta"}, kIncompleteMark + "beta", -1},
        FindRow{"prefix_is_no_match", {"alphabet"}, "alpha", -1}, FindRow{"blanks_count", {"a "}, "a", -1},
        FindRow{"three_blanks", {"a", "   "}, "   ", 1}, FindRow{"empty_list", {}, "a", -1}),
    kRowName);

// An exact match gets no preference. Sort puts lower case first, giving "alpha", "Alpha", and a
// search for "Alpha" stops at index 0 although the identical text stands at index 1. Changing the
// tie rule of the sort would therefore change which entry is found.
TEST(EntryListFindAfterSort, PicksTheUpperOfTwoNamesDifferingOnlyInCase)
{
    EntryList list;
    list.Append("Alpha", nullptr);
    list.Append("alpha", nullptr);
    list.Select(0);
    list.Sort();

    EXPECT_EQ(list.Text(0), "alpha");
    EXPECT_EQ(list.Find("Alpha"), 0);
}

// ---------------------------------------------------------------------------
// Collation
// ---------------------------------------------------------------------------

/// The locale the collation rows run in: the process's own (as the
/// environment set it), or one put in place with QLocale::setDefault.
struct LocaleCase {
    const char* name;
    // When true, SetUp leaves the default locale as it is and the locale field is not used.
    bool useProcessLocale;
    QLocale locale;
};

void PrintTo(const LocaleCase& row, std::ostream* out) { *out << row.name; }

struct CollationRow {
    const char* rowName;
    std::vector<QString> input;
    std::vector<QString> sorted;
};

void PrintTo(const CollationRow& row, std::ostream* out) { *out << row.rowName; }

// The brackets make blanks visible in a failure message, so three blanks print as "[   ]". They
// also keep an empty text from vanishing in joined().
std::string describe(const std::vector<QString>& texts)
{
    std::vector<std::string> parts;
    for (const QString& text : texts)
        parts.push_back("[" + text.toStdString() + "]");
    return joined(parts);
}

class EntryListCollation : public testing::TestWithParam<std::tuple<LocaleCase, CollationRow>> {
protected:
    void SetUp() override
    {
        const LocaleCase& locale = std::get<0>(GetParam());
        if (!locale.useProcessLocale)
            QLocale::setDefault(locale.locale);
    }
    // The default locale belongs to the whole process, so without this step the last row's choice
    // would leak into whatever test runs next.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(EntryListCollation, SortGivesTheLinguisticOrder)
{
    // The expected order is the same for all four locales, so a row fails if collation starts to
    // vary with the default locale.
    const CollationRow& row = std::get<1>(GetParam());
    EntryList list;
    for (const QString& text : row.input)
        list.Append(text, nullptr);

    list.Sort();

    std::vector<QString> actual;
    for (int index = 0; index < list.Count(); ++index)
        actual.push_back(list.Text(index));
    EXPECT_EQ(describe(actual), describe(row.sorted)) << "default locale: " << QLocale().name().toStdString();
}

// Checks the comparison itself, without a list in between. A function that called "a" and "A"
// equal would fail the first expectation, whatever order a sort happened to leave them in. The
// last expectation demands that no text is less than itself, which standard sorting algorithms
// require of a comparison.
TEST_P(EntryListCollation, EntryTextLessAgreesWithEachNeighbourPair)
{
    const std::vector<QString>& sorted = std::get<1>(GetParam()).sorted;
    // Starts at 1 so that index - 1 is valid; the loop does nothing for fewer than two texts.
    for (std::size_t index = 1; index < sorted.size(); ++index) {
        const QString& lower = sorted[index - 1];
        const QString& higher = sorted[index];
        EXPECT_TRUE(entryTextLess(lower, higher)) << lower.toStdString() << " < " << higher.toStdString();
        EXPECT_FALSE(entryTextLess(higher, lower)) << higher.toStdString() << " < " << lower.toStdString();
        EXPECT_FALSE(entryTextLess(lower, lower)) << lower.toStdString();
    }
}

// Written as escapes, so the expected characters do not depend on the encoding the source file is
// saved in.
const QString kAUmlaut = QStringLiteral("\u00e4");
const QString kCapitalAUmlaut = QStringLiteral("\u00c4");
const QString kEAcute = QStringLiteral("\u00e9");

// Each locale is combined with each row. Letters decide first and case only breaks ties, at the
// first place where it differs: "aB" comes before "Ab" because the lower-case a wins at the first
// letter. Plain code point order would fail, for it puts "Zebra" above "apple". Marks count as
// ordinary text, and because "<" sorts before digits and letters, marked entries stand above "7"
// and "Gamma".
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListCollation,
    testing::Combine(
        testing::Values(LocaleCase{"process_locale", true, QLocale()},
                        LocaleCase{"c_locale_falls_back_to_english", false, QLocale::c()},
                        LocaleCase{"english_us", false, QLocale(QLocale::English, QLocale::UnitedStates)},
                        LocaleCase{"german", false, QLocale(QLocale::German, QLocale::Germany)}),
        testing::Values(
            CollationRow{"case_only_breaks_ties_lower_first", {"b", "A", "a"}, {"a", "A", "b"}},
            CollationRow{"letters_decide_before_case", {"Zebra", "apple", "Bee"}, {"apple", "Bee", "Zebra"}},
            CollationRow{
                "first_case_difference_decides_tie", {"AB", "Ab", "aB", "ab"}, {"ab", "aB", "Ab", "AB"}},
            CollationRow{"symbols_before_digits_before_letters",
                         {"a", "9", "_x", "1", "#", "Z", "!"},
                         {"_x", "!", "#", "1", "9", "a", "Z"}},
            CollationRow{
                "three_blanks_before_symbols_and_letters", {"b", "   ", "!", "a"}, {"   ", "!", "a", "b"}},
            CollationRow{"umlaut_next_to_its_base_letter",
                         {"b", kCapitalAUmlaut, "az", kAUmlaut, "a"},
                         {"a", kAUmlaut, kCapitalAUmlaut, "az", "b"}},
            CollationRow{"accent_next_to_its_base_letter", {"f", kEAcute, "e"}, {"e", kEAcute, "f"}},
            CollationRow{"markup_is_part_of_the_key", {"alpha", "<b>Zeta</b>"}, {"<b>Zeta</b>", "alpha"}},
            CollationRow{"marked_first_complete_before_incomplete_each_by_name",
                         {"Gamma", kIncompleteMark + "beta", kCompleteMark + "delta", "7",
                          kIncompleteMark + "Alpha", kCompleteMark + "alpha"},
                         {kCompleteMark + "alpha", kCompleteMark + "delta", kIncompleteMark + "Alpha",
                          kIncompleteMark + "beta", "7", "Gamma"}})),
    [](const testing::TestParamInfo<std::tuple<LocaleCase, CollationRow>>& row) {
        // Joins both names, as in "german__accent_next_to_its_base_letter", because a row name
        // alone would occur once per locale and test names must be unique.
        return std::string(std::get<0>(row.param).name) + "__" + std::get<1>(row.param).rowName;
    });

// ---------------------------------------------------------------------------
// Names that look like markup: sorted and found as typed
// ---------------------------------------------------------------------------

struct TypedNamesRow {
    const char* rowName;
    std::vector<QString> names;   // as typed, in the order they are appended
    std::vector<QString> sorted;  // as typed, in the order Sort gives
};

void PrintTo(const TypedNamesRow& row, std::ostream* out) { *out << row.rowName; }

class EntryListTypedNames : public testing::TestWithParam<TypedNamesRow> {};

// Each name is turned into entry text on the way in and parsed back on the way out, so the row
// holds typed names on both sides. The test fails if the order follows the stored form instead of
// the typed one, or if a name does not survive the round trip.
TEST_P(EntryListTypedNames, SortOrdersByTheNamesAsTyped)
{
    EntryList list;
    for (const QString& name : GetParam().names)
        list.Append(quorvel::editing::entryTextOfName(name), nullptr);
    list.Sort();
    std::vector<QString> sorted;
    for (int index = 0; index < list.Count(); ++index)
        sorted.push_back(quorvel::editing::parseEntryText(list.Text(index)).name);
    EXPECT_EQ(sorted, GetParam().sorted);
}

TEST_P(EntryListTypedNames, FindsEveryNameByItsEntryTextIgnoringCase)
{
    EntryList list;
    for (const QString& name : GetParam().names)
        list.Append(kIncompleteMark + quorvel::editing::entryTextOfName(name), nullptr);
    for (std::size_t index = 0; index < GetParam().names.size(); ++index) {
        // The name is upper-cased before it becomes entry text, so the mark and any markup added
        // by the conversion keep their case and only the typed name differs.
        const QString text =
            kIncompleteMark + quorvel::editing::entryTextOfName(GetParam().names[index].toUpper());
        // Each name has to be found at its own position, so the names within a row must differ by
        // more than case.
        EXPECT_EQ(list.Find(text), int(index)) << GetParam().names[index].toStdString();
    }
}

// In the last row, a name that begins with the text of a mark has to come back whole, not as a
// marked entry called "a". It sorts after "<b>a</b>" because both start with "<" and then b comes
// before i.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListTypedNames,
    testing::Values(TypedNamesRow{"angle_bracket_after_hash_as_typed", {"<x", "#x"}, {"#x", "<x"}},
                    TypedNamesRow{"greater_than_after_equals_as_typed", {"x>", "x="}, {"x=", "x>"}},
                    TypedNamesRow{"markup_and_marks_as_names",
                                  {"b", kCompleteMark + "a", "<b>a</b>", "Caf&nbsp;Royal"},
                                  {"<b>a</b>", kCompleteMark + "a", "b", "Caf&nbsp;Royal"}}),
    kRowName);

// ---------------------------------------------------------------------------
// removeEntriesWithin
// ---------------------------------------------------------------------------

/// sites
///   item "S1"
///     page "P1"
///       page "P1a"
///         page "P1a1"
///     page "P2"
///   item "S2"
///     page "P3"
class SurveyTree {
public:
    // add returns the new child, so nested calls build a chain: the inner call hangs P1a below P1
    // and the outer one hangs P1a1 below P1a.
    SurveyTree()
    {
        Node* s1 = add(&m_root, "S1");
        Node* p1 = add(s1, "P1");
        add(add(p1, "P1a"), "P1a1");
        add(s1, "P2");
        add(add(&m_root, "S2"), "P3");
    }

    // at() throws for an unknown label, so a misspelt label in a row fails the test instead of
    // passing a null element on.
    Node* node(const std::string& label) const { return m_byLabel.at(label); }

    // Searches by pointer. A node outside the tree, or null, gives "?", which is no label of the
    // tree and so cannot match an entry's text by accident.
    std::string labelOf(const Node* node) const
    {
        for (const auto& [label, candidate] : m_byLabel) {
            if (candidate == node)
                return label;
        }
        return "?";
    }

private:
    Node* add(Node* parent, const std::string& label)
    {
        Node* child = parent->appendElement(parent == &m_root ? "item" : "page");
        m_byLabel[label] = child;
        return child;
    }

    quorvel::xml::Document m_document;
    // Initialised from m_document, so it has to stay declared after it; members are initialised in
    // the order of their declaration.
    Node& m_root = *m_document.top().appendElement(QStringLiteral("sites"));
    std::map<std::string, Node*> m_byLabel;
};

struct WithinRow {
    const char* rowName;
    // No label may occur twice in a row, since the test picks the entry to select by comparing
    // labels.
    std::vector<std::string> listed;  // labels of the tree nodes, one entry each, in list order
    std::string selectedBefore;       // a label, or "" for none
    std::string removedElement;
    std::vector<std::string> remaining;
    std::string selectedAfter;  // a label, or "" for none
};

void PrintTo(const WithinRow& row, std::ostream* out) { *out << row.rowName; }

class EntryListRemoveWithin : public testing::TestWithParam<WithinRow> {};

TEST_P(EntryListRemoveWithin, RemovesEntriesOfTheElementAndEverythingBelowIt)
{
    const WithinRow& row = GetParam();
    const SurveyTree tree;
    EntryList list;
    for (const std::string& label : row.listed) {
        list.Append(q(label), tree.node(label));
        // Selects the entry just appended, at Count() - 1, and relies on later appends leaving the
        // selection alone. An empty selectedBefore equals no label, so nothing gets selected.
        if (label == row.selectedBefore)
            list.Select(list.Count() - 1);
    }

    list.removeEntriesWithin(tree.node(row.removedElement));

    std::vector<std::string> remaining;
    for (int index = 0; index < list.Count(); ++index) {
        // Every entry was given its node's label as text, so a mismatch means that a removal
        // shifted texts and elements differently.
        EXPECT_EQ(tree.labelOf(list.Element(index)), list.Text(index).toStdString())
            << "text and element parted";
        remaining.push_back(list.Text(index).toStdString());
    }
    EXPECT_EQ(joined(remaining), joined(row.remaining));
    // Compares the element rather than the index, because the index may move. In the first row P2
    // goes from index 3 to 0 once the three entries above it are gone, and must still be the
    // selected one.
    EXPECT_EQ(list.SelectedElement() ? tree.labelOf(list.SelectedElement()) : "", row.selectedAfter);
}

// What goes is decided by ancestry in the tree, not by place in the list. Removing P1 from {P1a1,
// P2, P1, P3, P1a} takes entries 0, 2 and 4, at any depth below P1 and on either side of it, and
// leaves P2 and P3. Parents and siblings stay, and an element that has no entry of its own or
// below it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListRemoveWithin,
    testing::Values(
        WithinRow{"page_takes_nested_pages_with_it",
                  {"P1", "P1a", "P1a1", "P2", "P3"},
                  "P2",
                  "P1",
                  {"P2", "P3"},
                  "P2"},
        WithinRow{"nested_pages_found_in_any_list_order",
                  {"P1a1", "P2", "P1", "P3", "P1a"},
                  "P3",
                  "P1",
                  {"P2", "P3"},
                  "P3"},
        WithinRow{"innermost_page_takes_only_itself",
                  {"P1", "P1a", "P1a1", "P2"},
                  "P1",
                  "P1a1",
                  {"P1", "P1a", "P2"},
                  "P1"},
        WithinRow{"middle_page_spares_its_parent", {"P1", "P1a", "P1a1", "P2"}, "", "P1a", {"P1", "P2"}, ""},
        WithinRow{"selected_nested_page_leaves_nothing_selected",
                  {"P1", "P1a", "P1a1", "P2"},
                  "P1a1",
                  "P1",
                  {"P2"},
                  ""},
        WithinRow{"site_takes_its_pages_and_itself",
                  {"S2", "P1", "S1", "P3", "P1a1"},
                  "P3",
                  "S1",
                  {"S2", "P3"},
                  "P3"},
        WithinRow{"sibling_site_is_untouched", {"S1", "S2", "P1a1"}, "S1", "S2", {"S1", "P1a1"}, "S1"},
        WithinRow{"element_without_entries_changes_nothing", {"P1", "P3"}, "P3", "P2", {"P1", "P3"}, "P3"}),
    kRowName);

// An entry without an element holds a null pointer, which a plain comparison would match with the
// null argument. Null has to mean that nothing is removed, and the selection has to stay as well.
TEST(EntryListRemoveWithinNothing, KeepsEntriesWithoutElement)
{
    EntryList list;
    list.Append("no element", nullptr);
    list.Select(0);

    list.removeEntriesWithin(nullptr);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Selected(), 0);
}

}  // namespace
