/*
 * Checks that PageChecks, which reads a page once and then answers by checkpoint index, gives the
 * same check and verdict as looking up each id with checkElement. Hand-written pages cover
 * document order, duplicates, letter case and nesting, and each also names one expected text, so
 * that two equal but wrong answers are caught. Generated pages then repeat the comparison on
 * random trees. The catalogue built from kIds is shared by both, and a checkpoint's index is its
 * position in that list. Answers belong to the page read last, so read must come before check and
 * verdict.
 */
#include "survey/PageChecks.h"
#include "support/PrintQString.h"

#include "survey/Conformance.h"
#include "guideline/GuidelineCatalogue.h"
#include "support/TestCatalogues.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using quorvel::survey::checkElement;
using quorvel::survey::CheckView;
using quorvel::survey::PageChecks;
using quorvel::survey::Verdict;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;
using quorvel::xml::Node;

namespace {

const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

// Ids that are equal with letter case ignored stand more than once, one of
// them only by Unicode folding (U+212A KELVIN SIGN is "k"), and one outside
// the basic plane.
const std::vector<std::string> kIds = {"1.1.1",         "1.2.1",        "img-\xC3\x84",       "1.1.1",
                                       "k-1",           "IMG-\xC3\xA4", "\xF0\x9D\x90\x80-1", "1.3.1",
                                       "\xE2\x84\xAA-1"};

// Turns kIds into checkpoints in list order, repeated ids included: "1.1.1" is both 0 and 3, and
// "1.3.1" is 7. The ids are pasted into the XML unescaped, so a new one must not contain a quote,
// "<" or "&".
void loadCatalogue(GuidelineCatalogue& catalogue)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><wai version=\"2.2\">";
    for (const std::string& id : kIds)
        xml += "<checkpoint id=\"" + id + "\" priority=\"A\" name=\"x.html\">Text</checkpoint>";
    quorvel::testing::loadCatalogueXml(catalogue, QByteArray::fromStdString(xml + "</wai>"));
}

// The caller must hold on to the returned document for as long as it uses nodes from it.
std::unique_ptr<Document> parsed(const std::string& xml)
{
    auto document = std::make_unique<Document>();
    document->parse(QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml));
    return document;
}

/// read() of \a page must give checkElement's answer for every checkpoint.
void expectFindCheckForEveryCheckpoint(PageChecks& checks, const Node& page,
                                       const GuidelineCatalogue& catalogue)
{
    checks.read(page);
    for (int index = 0; index < catalogue.CheckpointCount(); ++index) {
        const QString id = catalogue.CheckpointId(index);
        const Node* expected = checkElement(page, id);
        // Compares node addresses, not texts, so picking the second of two checks with equal
        // content still fails.
        EXPECT_EQ(checks.check(index), expected) << "checkpoint " << index << " " << id.toStdString();
        // The expected node may be null, so the verdict of a checkpoint without a check is
        // compared as well.
        EXPECT_EQ(checks.verdict(index), CheckView(expected).verdict()) << "checkpoint " << index;
    }
}

struct PageRow {
    const char* rowName;
    std::string page;        // a `page` element
    // An index into kIds. NestedBeforeLater uses 3, the second "1.1.1", to show that a repeated id
    // gets the same answer as its first occurrence.
    int firstCheckpoint;     // a checkpoint whose answer the row is about
    const char* firstValue;  // the text of the check checkElement gives for it; nullptr for none
};

// Found by GoogleTest through the type's namespace; without it a failing row would be printed as
// raw bytes instead of its name.
void PrintTo(const PageRow& row, std::ostream* os) { *os << row.rowName; }

class PageChecksRead : public ::testing::TestWithParam<PageRow> {};

TEST_P(PageChecksRead, AnswersAsFindCheckForEveryCheckpoint)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    const auto document = parsed(GetParam().page);
    const Node& page = *document->rootElement();
    PageChecks checks(catalogue);
    expectFindCheckForEveryCheckpoint(checks, page, catalogue);

    // The row's own expectation, so that the comparison is not with itself only.
    const Node* check = checks.check(GetParam().firstCheckpoint);
    // A row that expects a check must stop here if none is found, because the comparison below is
    // skipped for null.
    if (GetParam().firstValue) {
        ASSERT_NE(check, nullptr) << "no check found";
    }
    // Also catches the opposite case: if the row expects no check but one is found, its text is
    // compared with "(none expected)" and fails.
    if (check) {
        EXPECT_EQ(check->text().toStdString(),
                  GetParam().firstValue ? GetParam().firstValue : "(none expected)");
    }
}

// The first match in document order wins, with a parent before its children: the outer of two
// nested checks counts, but a nested one beats a later flat one. In OnlyTheFirstIdAttributeCounts
// the first check is known as "other", so its second attribute, Id="1.1.1", is ignored and "real"
// is found.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageChecksRead,
    ::testing::Values(
        PageRow{"Empty", "<page/>", 0, nullptr},
        PageRow{
            "InCatalogueOrder",
            R"(<page><check id="1.1.1">0</check><check id="1.2.1">1</check><check id="1.3.1">2</check></page>)",
            7, "2"},
        PageRow{
            "InReverseOrder",
            R"(<page><check id="1.3.1">2</check><check id="1.2.1">1</check><check id="1.1.1">0</check></page>)",
            0, "0"},
        PageRow{
            "NestedBeforeLater",
            R"(<page><div><p><check id="1.1.1">nested</check></p></div><check id="1.1.1">flat</check></page>)",
            3, "nested"},
        PageRow{"DuplicatesTheFirstCounts",
                R"(<page><check id="1.2.1">first</check><check id="1.2.1">second</check></page>)", 1,
                "first"},
        PageRow{"IdInOtherCase",
                R"(<page><check id="IMG-Ä">upper</check><check id="img-ä">lower</check></page>)", 2, "upper"},
        PageRow{"KelvinSignEqualsK",
                "<page><check id=\"\xE2\x84\xAA-1\">kelvin</check><check id=\"K-1\">k</check></page>", 4,
                "kelvin"},
        PageRow{"OutsideTheBasicPlane", "<page><check id=\"\xF0\x9D\x90\x80-1\">wide</check></page>", 6,
                "wide"},
        PageRow{"CheckNamedInCapitals",
                R"(<page><CHECK id="1.2.1">caps</CHECK><check id="1.2.1">lower</check></page>)", 1, "caps"},
        PageRow{"AttributeNamedInCapitals", R"(<page><check ID="1.3.1">caps</check></page>)", 7, "caps"},
        PageRow{
            "OnlyTheFirstIdAttributeCounts",
            R"(<page><check id="other" Id="1.1.1">second id</check><check id="1.1.1">real</check></page>)", 0,
            "real"},
        PageRow{"OtherElementsWithIdsDoNotCount",
                R"(<page><item id="1.1.1">item</item><checks id="1.1.1">plural</checks></page>)", 0, nullptr},
        PageRow{"CheckInsideACheck",
                R"(<page><check id="unknown">outer<check id="1.1.1">inner</check></check></page>)", 0,
                "inner"},
        PageRow{"OuterCheckBeforeItsInner",
                R"(<page><check id="1.2.1">outer<check id="1.2.1">inner</check></check></page>)", 1, "outer"},
        PageRow{
            "PagesInsidePages",
            R"(<page><page url="inner"><check id="1.3.1">inner page</check></page><check id="1.3.1">outer</check></page>)",
            7, "inner page"},
        PageRow{
            "TextAndCommentsAround",
            R"(<page>text<!-- <check id="1.1.1">0</check> --><![CDATA[<check id="1.1.1"/>]]><check id="1.1.1">0</check></page>)",
            0, "0"},
        PageRow{"NoIdAttribute", R"(<page><check>9</check><check url="1.1.1">8</check></page>)", 0, nullptr}),
    kRowName);

// Another page read with the same object must not keep anything of the last.
TEST(PageChecksRead, ForgetsThePreviousPage)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    const auto first = parsed(R"(<page><check id="1.1.1">0</check><check id="1.2.1">1</check></page>)");
    const auto second = parsed(R"(<page><check id="1.2.1">2</check></page>)");
    PageChecks checks(catalogue);
    checks.read(*first->rootElement());
    EXPECT_EQ(checks.verdict(0), Verdict::Passed);
    checks.read(*second->rootElement());
    // Checkpoint 0 was answered on the first page only, so anything but null here is left over
    // from it.
    EXPECT_EQ(checks.check(0), nullptr);
    // The same checkpoint read 1 on the first page and 2 on this one, so the verdict shows which
    // page it came from.
    EXPECT_EQ(checks.verdict(1), Verdict::NotApplicable);
}

// ---------------------------------------------------------------------------
// Generated trees
// ---------------------------------------------------------------------------

/// Pages of random shape whose names and ids are drawn from pools that hit
/// every case above more often than real surveys do.
class PageGenerator {
public:
    // A fixed seed repeats the same pages on each run with the same standard library; the
    // distribution's results may differ between libraries.
    explicit PageGenerator(unsigned seed) : m_random(seed) {}

    void fill(Node& page)
    {
        // Elements that may still get children, with their depth; the page itself is 0. Parents
        // are drawn from the whole list, so a node made late can stand early in document order.
        std::vector<std::pair<Node*, int>> open{{&page, 0}};
        // Gives 0 to 59 nodes, so an empty page can occur too.
        const int nodes = pick(60);
        for (int made = 0; made < nodes; ++made) {
            auto [parent, depth] = open[std::size_t(pick(int(open.size())))];
            if (pick(8) == 0) {
                parent->appendNew(quorvel::xml::NodeKind::Text, {}, QStringLiteral("text"));
                continue;
            }
            Node* element = parent->appendElement(drawName());
            addIds(*element);
            // Gives -1 to 3, so the verdicts are also compared for numbers just outside 0 to 2.
            element->setText(QString::number(pick(5) - 1));
            // Limits nesting: an element made under a parent of depth 6 is added to the page but
            // never becomes a parent itself.
            if (depth < 6)
                open.push_back({element, depth + 1});
        }
    }

private:
    // Gives 0 to below - 1, so below must be at least 1. The list of open elements meets this
    // because the page is never removed from it.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    QString drawName()
    {
        // Five of the eight entries are spellings of "check", so matches are frequent; "checks" is
        // a near miss. The count must agree with the argument of pick.
        static const char* const names[] = {"check", "check", "check", "CHECK",
                                            "Check", "page",  "div",   "checks"};
        return QString::fromUtf8(names[pick(8)]);
    }

    QString drawId()
    {
        // Near misses and other spellings: "1.1.1 " has a trailing blank, and the last entry
        // begins with the Kelvin sign. They make up about a quarter of the ids drawn.
        static const char* const extra[] = {"unknown", "", "1.1.1 ", "K-1", "img-\xC3\xA4", "\xE2\x84\xAA-1"};
        if (pick(4) == 0)
            return QString::fromUtf8(extra[pick(6)]);
        QString id = QString::fromStdString(kIds[std::size_t(pick(int(kIds.size())))]);
        return pick(2) == 0 ? id.toUpper() : id;
    }

    void addIds(Node& element)
    {
        // With 0 to 3 attributes an element may have no id at all or, for instance, both "ID" and
        // "Id" with different values, where the first has to count.
        const int attributes = pick(4);
        for (int index = 0; index < attributes; ++index) {
            static const char* const names[] = {"id", "ID", "Id", "comment"};
            element.appendAttribute(QString::fromUtf8(names[pick(4)]), drawId());
        }
    }

    // Every draw advances this state, so one additional call of pick changes everything generated
    // after it.
    std::mt19937 m_random;
};

TEST(PageChecksRead, AnswersAsFindCheckOnGeneratedPages)
{
    GuidelineCatalogue catalogue;
    loadCatalogue(catalogue);
    PageGenerator generator(13);
    PageChecks checks(catalogue);  // one object for every page, as in a run
    int answered = 0;
    for (int round = 0; round < 400; ++round) {
        Document document;
        Node& page = *document.top().appendElement(QStringLiteral("page"));
        generator.fill(page);
        expectFindCheckForEveryCheckpoint(checks, page, catalogue);
        for (int index = 0; index < catalogue.CheckpointCount(); ++index)
            answered += checks.check(index) != nullptr;
        // Stops at the first bad page and names its round, instead of repeating similar failures
        // for the rest.
        if (HasFailure())
            FAIL() << "round " << round;
    }
    // The pools must produce both found and missing checks in quantity.
    EXPECT_GT(answered, 400);
    // With the nine ids of kIds the bound is 3600, so at least one checkpoint must have stayed
    // without a check.
    EXPECT_LT(answered, 400 * catalogue.CheckpointCount());
}

}  // namespace
