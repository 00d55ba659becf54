/*
 * Checks that a Qt item model showing an EntryList tells its views what happened to the list, and
 * that its rows can be read back through the model's roles. Most tests fill a list, attach a model
 * with setList, then start a ReportedChanges recorder, so that the setup leaves no trace in the
 * record. They then work on the list itself, not on the model, and compare the recorded lines with
 * the expected ones. Others run the completion check on real page nodes, put the model under Qt's
 * own model tester, or destroy, copy and share the list to pin down how the two let go of each
 * other.
 */
#include "editing/EntryListModel.h"
#include "support/PrintQString.h"

#include "editing/CompletionCheck.h"
#include "editing/EntryList.h"
#include "editing/MiniHtml.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPersistentModelIndex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using quorvel::editing::EntryList;
using quorvel::editing::EntryListModel;
using quorvel::editing::entryTextOfName;
using quorvel::editing::StripMark;
using quorvel::editing::UpdatePageMarks;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;
using quorvel::xml::Node;

namespace {

// Expected texts are built by putting these in front of a name and are compared as whole strings,
// so they must match character for character what UpdatePageMarks writes.
const QString kCompleteMark = QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)");
const QString kIncompleteMark = QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)");

/// Test names from the rows' names, so a failing row names itself.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// The changes a model reports, one line each: "inserted 3-3", "removed 1-1",
/// "changed 0-2", "layout" or "reset".
class ReportedChanges {
public:
    // Recording starts here, so construct it after the list is filled and attached; earlier
    // inserts or resets would otherwise appear in the lines.
    explicit ReportedChanges(const EntryListModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](const QModelIndex&, int first, int last) { add("inserted", first, last); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](const QModelIndex&, int first, int last) { add("removed", first, last); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             // Rows alone are recorded; a change's columns and roles are left out
                             // of the comparison.
                             add("changed", topLeft.row(), bottomRight.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &m_context,
                         [this] { m_lines.push_back("layout"); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context,
                         [this] { m_lines.push_back("reset"); });
    }

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    void add(const char* what, int first, int last)
    {
        m_lines.push_back(std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last));
    }

    // Serves as the context of each connection. When it is destroyed Qt drops the connections, so
    // the lambdas, which hold this, cannot run on a dead recorder if the model lives longer.
    QObject m_context;
    std::vector<std::string> m_lines;
};

/// Every warning and error Qt reports while it lives; the model tester reports
/// each broken rule of the item-model contract as one.
class QtWarnings {
public:
    // Keep one instance alive at a time: a second would overwrite s_previous with record itself,
    // and the original handler would be lost.
    QtWarnings() { s_previous = qInstallMessageHandler(&QtWarnings::record); }
    ~QtWarnings()
    {
        // The messages are static, so they are cleared here to keep one test's warnings out of the
        // next one's.
        qInstallMessageHandler(s_previous);
        s_messages.clear();
    }

    static const std::vector<std::string>& messages() { return s_messages; }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Critical and fatal messages are kept along with warnings; debug and info output would
        // make a test fail for no reason.
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_messages.push_back(message.toStdString());
    }

    // Qt takes a plain function pointer as handler, with no place for an object, so the state
    // record needs has to be static.
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<std::string> s_messages;
};

// Reads the rows as a view would, through rowCount, index and the display role, so comparing the
// result with texts() shows whether model and list agree.
std::vector<QString> displayed(const EntryListModel& model)
{
    std::vector<QString> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.push_back(model.index(row, 0).data(Qt::DisplayRole).toString());
    return rows;
}

std::vector<QString> texts(const EntryList& list)
{
    std::vector<QString> rows;
    for (const EntryList::Entry& entry : list.entries())
        rows.push_back(entry.text);
    return rows;
}

/// Does what the completion check does to a list: every entry's text is set
/// again, with the mark given for it (empty: none).
void setMarks(EntryList& list, const std::vector<QString>& marks)
{
    // The old mark is stripped before the new one goes in front; otherwise marks would pile up
    // with each call. The vector needs at least one mark per entry, as it is indexed without a
    // check.
    for (int index = 0; index < list.Count(); ++index)
        list.SetText(index, marks[static_cast<std::size_t>(index)] + StripMark(list.Text(index)));
}

// ---------------------------------------------------------------------------
// Operations and the changes they report
// ---------------------------------------------------------------------------

struct ReportRow {
    // Becomes part of the GoogleTest test name through kRowName, so it must be unique in the table
    // and use letters, digits and underscores.
    const char* rowName;
    std::vector<QString> texts;
    std::function<void(EntryList&)> operation;
    std::vector<std::string> reported;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const ReportRow& row, std::ostream* out) { *out << row.rowName; }

class EntryListModelReports : public testing::TestWithParam<ReportRow> {};

// Each row is checked twice: the signals must be exactly the expected lines in that order, and the
// model must afterwards show the same texts as the list. The second check catches a correct signal
// with stale data behind it.
TEST_P(EntryListModelReports, ExactlyTheRowsThatChanged)
{
    const ReportRow& row = GetParam();
    EntryList list;
    for (const QString& text : row.texts)
        list.Append(text, nullptr);
    EntryListModel model;
    model.setList(&list);
    const ReportedChanges reported(model);

    row.operation(list);

    EXPECT_EQ(reported.lines(), row.reported);
    EXPECT_EQ(displayed(model), texts(list));
}

// The two differ in the place of "alpha", and kSorted is in order only if case is ignored: by
// character code "Beta" and "Gamma" would both come before "alpha".
const std::vector<QString> kUnsorted{"Beta", "alpha", "Gamma"};
const std::vector<QString> kSorted{"alpha", "Beta", "Gamma"};

// Row numbers count from 0, so three starting entries fill rows 0 to 2: an append reports
// "inserted 3-3", and Remove(3) is the first index out of range. An empty list of lines demands
// silence, which matters because a needless signal makes views do work for nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryListModelReports,
    testing::Values(
        ReportRow{"append_inserts_the_last_row",
                  kUnsorted,
                  [](EntryList& l) { l.Append("Delta", nullptr); },
                  {"inserted 3-3"}},
        ReportRow{"append_to_empty_list_inserts_row_0",
                  {},
                  [](EntryList& l) { l.Append("Delta", nullptr); },
                  {"inserted 0-0"}},
        ReportRow{"remove_removes_that_row", kUnsorted, [](EntryList& l) { l.Remove(1); }, {"removed 1-1"}},
        ReportRow{"remove_out_of_range_reports_nothing", kUnsorted, [](EntryList& l) { l.Remove(3); }, {}},
        ReportRow{"set_text_changes_that_row",
                  kUnsorted,
                  [](EntryList& l) { l.SetText(2, kCompleteMark + "Gamma"); },
                  {"changed 2-2"}},
        ReportRow{"set_text_to_the_same_text_reports_nothing",
                  kUnsorted,
                  [](EntryList& l) { l.SetText(2, "Gamma"); },
                  {}},
        ReportRow{
            "set_text_out_of_range_reports_nothing", kUnsorted, [](EntryList& l) { l.SetText(-1, "X"); }, {}},
        ReportRow{"marks_set_where_there_were_none_change_every_row",
                  kSorted,
                  [](EntryList& l) {
                      // There is no mark to strip yet, so all three texts change. Each SetText
                      // reports for itself, which gives three lines and not one "changed 0-2".
                      setMarks(l, {kCompleteMark, kIncompleteMark, kCompleteMark});
                  },
                  {"changed 0-0", "changed 1-1", "changed 2-2"}},
        ReportRow{"check_changing_one_mark_changes_only_that_row",
                  {kCompleteMark + "alpha", kIncompleteMark + "Beta", kCompleteMark + "Gamma"},
                  [](EntryList& l) {
                      // Rows 0 and 2 are given the text they already have and stay silent; row 1
                      // goes from the incomplete to the complete mark.
                      setMarks(l, {kCompleteMark, kCompleteMark, kCompleteMark});
                  },
                  {"changed 1-1"}},
        ReportRow{"check_changing_no_mark_reports_nothing",
                  {kCompleteMark + "alpha", kIncompleteMark + "Beta", kCompleteMark + "Gamma"},
                  [](EntryList& l) {
                      // Stripping each mark and putting the same one back yields an equal string,
                      // so each SetText finds nothing to report.
                      setMarks(l, {kCompleteMark, kIncompleteMark, kCompleteMark});
                  },
                  {}},
        ReportRow{"sort_changes_the_layout", kUnsorted, [](EntryList& l) { l.Sort(); }, {"layout"}},
        ReportRow{"sort_of_a_sorted_list_reports_nothing", kSorted, [](EntryList& l) { l.Sort(); }, {}},
        ReportRow{"clear_resets", kUnsorted, [](EntryList& l) { l.Clear(); }, {"reset"}},
        ReportRow{"clear_of_an_empty_list_reports_nothing", {}, [](EntryList& l) { l.Clear(); }, {}},
        ReportRow{"select_reports_nothing",
                  kUnsorted,
                  [](EntryList& l) {
                      // Selecting alters no entry's text or position, so the model has nothing to
                      // announce, whether the index names a row or is -1.
                      l.Select(1);
                      l.Select(-1);
                  },
                  {}},
        ReportRow{
            "assigning_another_list_resets", kUnsorted, [](EntryList& l) { l = EntryList(); }, {"reset"}},
        ReportRow{"refilling_the_list_resets_inserts_and_sorts",
                  kSorted,
                  [](EntryList& l) {
                      // After the reset the appends count from row 0 again. The refilled order is
                      // Beta, alpha, Gamma, so the sort has something to move and adds "layout" at
                      // the end.
                      l.Clear();
                      for (const QString& text : kUnsorted)
                          l.Append(text, nullptr);
                      l.Sort();
                  },
                  {"reset", "inserted 0-0", "inserted 1-1", "inserted 2-2", "layout"}}),
    kRowName);

// Rows 0 and 2 hold pages inside the site and row 1 belongs to another item. Going from the
// bottom, removing row 2 leaves row 0's number valid, hence "removed 2-2" and then "removed 0-0";
// from the top the second line would read "removed 1-1".
TEST(EntryListModelReports, RemovingAnElementsEntriesRemovesEachRowFromTheBottomUp)
{
    quorvel::xml::Document document;
    Node& site = *document.top().appendElement(QStringLiteral("item"));
    Node* first = site.appendElement(QStringLiteral("page"));
    Node* second = site.appendElement(QStringLiteral("page"));
    Node& other = *document.top().appendElement(QStringLiteral("item"));
    EntryList list;
    list.Append("a", first);
    list.Append("b", &other);
    list.Append("c", second);
    EntryListModel model;
    model.setList(&list);
    const ReportedChanges reported(model);

    list.removeEntriesWithin(&site);

    EXPECT_EQ(reported.lines(), (std::vector<std::string>{"removed 2-2", "removed 0-0"}));
    EXPECT_EQ(displayed(model), std::vector<QString>{"b"});
}

// ---------------------------------------------------------------------------
// The completion check, as Autocheck runs it after every keystroke
// ---------------------------------------------------------------------------

/// Two pages of a site under a catalogue of one checkpoint, both answered:
/// "/a" without a screenshot (incomplete), "/b" with one (complete).
class CheckedPages : public testing::Test {
protected:
    CheckedPages()
    {
        const QString path = m_folder.filePath(QStringLiteral("test.dnfg"));
        QFile file(path);
        const QByteArray catalogue =
            R"(<?xml version="1.0" encoding="UTF-8"?><wai version="2.2">)"
            R"(<checkpoint id="1.1.1" priority="A" name="x.html">Text</checkpoint></wai>)";
        // Throws because GoogleTest's fatal assertions cannot be used in a constructor.
        if (!file.open(QIODevice::WriteOnly) || file.write(catalogue) != catalogue.size())
            throw std::runtime_error("cannot write the test catalogue");
        // Closing writes out the buffered bytes; the catalogue is then read back by path, so this
        // has to come first.
        file.close();
        m_catalogue.LoadGuidelineFile(path);
        m_document.parse(
            R"(<?xml version="1.0" encoding="UTF-8"?><item name="Shop">)"
            R"(<page url="/a"><check id="1.1.1" comment="">0</check><screenshot/></page>)"
            R"(<page url="/b"><check id="1.1.1" comment="">0</check><screenshot>b.png</screenshot>)"
            R"(</page></item>)");
        // Each entry carries its page's node, which points into m_document, so the document must
        // stay loaded while the entries are in use.
        for (Node* page : m_document.rootElement()->children())
            pages.Append(entryTextOfName(quorvel::survey::readAttribute(*page, u"url")), page);
        // The marks are set before the model is attached, so each test starts from marked rows and
        // a repeated check has something to compare with.
        UpdatePageMarks(pages, m_catalogue);
        model.setList(&pages);
    }

    void check() { UpdatePageMarks(pages, m_catalogue); }

    EntryList pages;
    EntryListModel model;

private:
    QTemporaryDir m_folder;
    GuidelineCatalogue m_catalogue;
    Document m_document;
};

// The first assertion makes the silence meaningful: both marks are already in place, so the second
// check rewrites each text with an equal one.
TEST_F(CheckedPages, ACheckThatChangesNoMarkReportsNothing)
{
    ASSERT_EQ(texts(pages), (std::vector<QString>{kIncompleteMark + "/a", kCompleteMark + "/b"}));
    const ReportedChanges reported(model);
    check();
    EXPECT_EQ(reported.lines(), std::vector<std::string>{});
}

TEST_F(CheckedPages, ACheckThatChangesOneMarkReportsThatRowOnly)
{
    const ReportedChanges reported(model);
    // Fills in the screenshot that "/a" lacked, which turns its mark to complete; "/b" gets its
    // old text again and must not be reported.
    quorvel::survey::writeChildText(*pages.Element(0), QStringLiteral("screenshot"), QStringLiteral("a.png"));
    check();
    EXPECT_EQ(reported.lines(), std::vector<std::string>{"changed 0-0"});
    EXPECT_EQ(displayed(model), (std::vector<QString>{kCompleteMark + "/a", kCompleteMark + "/b"}));
}

// ---------------------------------------------------------------------------
// The item-model contract
// ---------------------------------------------------------------------------

TEST(EntryListModelContract, HoldsThroughEveryOperation)
{
    // Declared before the tester so that the handler is in place when the tester first examines
    // the model and is still there when the tester goes.
    const QtWarnings warnings;
    EntryList list;
    list.Append("Gamma", nullptr);
    EntryListModel model;
    model.setList(&list);
    // Warning mode sends a broken rule through Qt's message handler, where the recorder collects
    // it for the final comparison.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    for (const char* text : {"Beta", "alpha", "Delta", "epsilon"})
        list.Append(QString::fromUtf8(text), nullptr);
    // Gives alpha, Beta, Delta, epsilon, Gamma, so the SetText that follows puts the mark on row
    // 1's own text.
    list.Sort();
    list.SetText(1, kCompleteMark + "Beta");
    list.Sort();
    list.Remove(0);
    list.Remove(list.Count() - 1);
    list.Select(1);
    list.Clear();
    list.Append("Omega", nullptr);
    // Detaching and attaching again happen while the list holds a row, so the tester sees the
    // model both lose and gain content.
    model.setList(nullptr);
    model.setList(&list);

    EXPECT_EQ(warnings.messages(), std::vector<std::string>{});
}

TEST(EntryListModelContract, RowsGiveTheEntryTextAndThePlainTextForScreenReaders)
{
    EntryList list;
    list.Append(kCompleteMark + "Home", nullptr);
    list.Append(entryTextOfName("<b>Big</b> & small"), nullptr);
    EntryListModel model;
    model.setList(&list);

    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex marked = model.index(0, 0);
    EXPECT_EQ(marked.data(Qt::DisplayRole).toString(), kCompleteMark + "Home");
    EXPECT_EQ(marked.data(Qt::AccessibleTextRole).toString(), "complete Home");
    // The tags and the ampersand belong to the name here, so they must come back as written and
    // not be taken for markup.
    EXPECT_EQ(model.index(1, 0).data(Qt::AccessibleTextRole).toString(), "<b>Big</b> & small");
    // The mark's picture is part of the display text, so the model offers no separate icon; an
    // invalid variant tells the view that the role has no data.
    EXPECT_FALSE(marked.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(marked.data(Qt::ToolTipRole).isValid());
    EXPECT_TRUE(model.flags(marked).testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(model.flags(marked).testFlag(Qt::ItemIsEnabled));
    EXPECT_FALSE(model.flags(marked).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(marked).testFlag(Qt::ItemIsDropEnabled));
}

TEST(EntryListModelContract, ChangedTextIsReadAgainForScreenReaders)
{
    EntryList list;
    list.Append("Home", nullptr);
    EntryListModel model;
    model.setList(&list);
    list.SetText(0, kIncompleteMark + "Home");
    EXPECT_EQ(model.index(0, 0).data(Qt::AccessibleTextRole).toString(), "incomplete Home");
}

// Views keep selection and current row in persistent indexes, which the model has to move itself
// when the layout changes. Here alpha goes from row 1 to row 0 while Gamma stays at 2; an index
// left at row 1 would read "Beta".
TEST(EntryListModelContract, AViewsRowFollowsItsEntryThroughSort)
{
    EntryList list;
    for (const QString& text : kUnsorted)
        list.Append(text, nullptr);
    EntryListModel model;
    model.setList(&list);
    const QPersistentModelIndex gamma(model.index(2, 0));
    const QPersistentModelIndex alpha(model.index(1, 0));

    list.Sort();

    EXPECT_EQ(gamma.row(), 2);
    EXPECT_EQ(alpha.row(), 0);
    EXPECT_EQ(alpha.data().toString(), "alpha");
}

// ---------------------------------------------------------------------------
// Lifetimes: a list and its model may go in either order
// ---------------------------------------------------------------------------

TEST(EntryListModelLifetime, AListThatGoesEmptiesItsModel)
{
    EntryListModel model;
    auto list = std::make_unique<EntryList>();
    list->Append("Home", nullptr);
    model.setList(list.get());
    const ReportedChanges reported(model);

    // Destroys the list while the model is still attached. The model must let go of its pointer
    // and report a reset, so that views drop the rows they were showing.
    list.reset();

    EXPECT_EQ(model.list(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(reported.lines(), std::vector<std::string>{"reset"});
}

// The inner block ends the model first. The calls after it are ones that would normally notify a
// model, so a pointer left in the list would be used after its target is gone. Sorting gives
// alpha, Beta; row 0 becomes "Alpha" and row 1 is removed.
TEST(EntryListModelLifetime, AListOutlivesItsModelAndWorksOnWithoutIt)
{
    EntryList list;
    {
        EntryListModel model;
        model.setList(&list);
    }
    list.Append("Beta", nullptr);
    list.Append("alpha", nullptr);
    list.Sort();
    list.SetText(0, "Alpha");
    list.Remove(1);
    EXPECT_EQ(texts(list), std::vector<QString>{"Alpha"});
}

// A list reports to one model at a time. Attaching the second detaches the first, which ends up
// empty instead of showing rows it would get no news about.
TEST(EntryListModelLifetime, ASecondModelTakesTheListOver)
{
    EntryList list;
    list.Append("Home", nullptr);
    EntryListModel first;
    first.setList(&list);
    EntryListModel second;
    second.setList(&list);

    list.Append("Shop", nullptr);

    EXPECT_EQ(first.list(), nullptr);
    EXPECT_EQ(first.rowCount(), 0);
    EXPECT_EQ(displayed(second), (std::vector<QString>{"Home", "Shop"}));
}

// Copying takes the entries but not the tie to the model: changes to the copy must leave the model
// silent and the original's rows and selection as they were.
TEST(EntryListModelLifetime, ACopyOfAShownListIsNotShown)
{
    EntryList list;
    list.Append("Home", nullptr);
    list.Select(0);
    EntryListModel model;
    model.setList(&list);
    const ReportedChanges reported(model);

    EntryList copy(list);
    copy.Append("Shop", nullptr);
    copy.Clear();

    EXPECT_EQ(reported.lines(), std::vector<std::string>{});
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(displayed(model), std::vector<QString>{"Home"});
}

}  // namespace
