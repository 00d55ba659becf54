/*
 * Checks the rules that call a page or a site complete, and the marks that show the answer in
 * front of the names in a list. Tables of small XML pages pin down single rules; generated pages,
 * nested ones included, are then compared with a plain search that serves as the reference for the
 * indexed one. The later tests mark EntryList objects whose entries point into a parsed survey,
 * and check that marking replaces old marks, keeps selection and elements, and leaves the XML
 * alone. A full-size survey with one spoilt verdict closes the set.
 */
#include "editing/CompletionCheck.h"
#include "support/PrintQString.h"

#include "editing/EntryList.h"
#include "editing/MiniHtml.h"
#include "guideline/GuidelineCatalogue.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"
#include "xml/Node.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using quorvel::editing::CompletionCheck;
using quorvel::editing::EntryList;
using quorvel::editing::IsPageComplete;
using quorvel::editing::IsSiteComplete;
using quorvel::editing::kCompleteMark;
using quorvel::editing::kIncompleteMark;
using quorvel::editing::StripMark;
using quorvel::editing::UpdatePageMarks;
using quorvel::editing::UpdateSiteMarks;
using quorvel::guideline::GuidelineCatalogue;
using quorvel::xml::Document;
using quorvel::xml::Node;

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

/// Test names from the rows' names, so a failing row names itself.
const auto kRowName = [](const auto& row) { return std::string(row.param.rowName); };

/// `<checkpoint id="...">` elements for \a ids, in order.
std::string checkpoints(const std::vector<std::string>& ids)
{
    std::string xml;
    for (const std::string& id : ids)
        xml += "<checkpoint id=\"" + id + "\" priority=\"A\" name=\"x.html\">Text</checkpoint>";
    return xml;
}

/// A guideline file whose root holds \a children, written to a folder of its
/// own and loaded.
class Catalogue {
public:
    // Goes through a real file because LoadGuidelineFile takes a path. The markup in children is
    // inserted as it stands, so a test can also put a comment node or a bare element under the
    // root.
    explicit Catalogue(const std::string& children)
    {
        const QString path = m_folder.filePath(QStringLiteral("test.dnfg"));
        QFile file(path);
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><wai version=\"2.2\">" + children + "</wai>";
        // A failed open or a short write throws, so a test stops there and does not go on with an
        // incomplete guideline file.
        if (!file.open(QIODevice::WriteOnly)
            || file.write(xml.data(), qint64(xml.size())) != qint64(xml.size()))
            throw std::runtime_error("cannot write the test catalogue");
        // Closing writes out what QFile still buffers; loading before that could read a shortened
        // file.
        file.close();
        m_catalogue.LoadGuidelineFile(path);
    }

    const GuidelineCatalogue& get() const { return m_catalogue; }

private:
    // Keeps the folder for as long as the object lives; QTemporaryDir removes it with its contents
    // on destruction.
    QTemporaryDir m_folder;
    GuidelineCatalogue m_catalogue;
};

/// A document parsed from \a xml (UTF-8); its root element is the element under test.
std::unique_ptr<Document> parsed(const std::string& xml)
{
    // The nodes belong to the document, so a caller must hold the returned pointer for as long as
    // it uses rootElement() or anything below it.
    auto document = std::make_unique<Document>();
    document->parse(QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml));
    return document;
}

// ---------------------------------------------------------------------------
// Page completeness
// ---------------------------------------------------------------------------

const std::vector<std::string> kThreeIds{"1.1.1", "1.2.1", "4.1.2"};

// One page and the catalogue it is judged by. Both texts are child markup without their parent
// element, which the test adds.
struct PageRow {
    const char* rowName;
    std::string catalogue;  // children of the catalogue's root
    std::string pageBody;   // children of the page element
    bool complete;
};

void PrintTo(const PageRow& row, std::ostream* os) { *os << row.rowName; }

class PageCompleteness : public ::testing::TestWithParam<PageRow> {};

TEST_P(PageCompleteness, FollowsTheCompletenessRules)
{
    const Catalogue catalogue(GetParam().catalogue);
    const auto document = parsed("<page url=\"/index.html\">" + GetParam().pageBody + "</page>");
    EXPECT_EQ(IsPageComplete(document->rootElement(), catalogue.get()), GetParam().complete);
}

// The screenshot a page needs besides its verdicts. Rows that test the screenshot rule leave it
// out or write their own.
const std::string kShot = "<screenshot>index.png</screenshot>";

// For each checkpoint the first check in document order with an equal id decides alone, a parent
// coming before what is nested in it. So -1 inside a group followed by 0 makes the page
// incomplete, while 0 followed by -1 leaves it complete. Ids are equal under Unicode case rules:
// the Kelvin sign U+212A matches "k", and a match by that spelling takes part in the order like
// any other. An index that files ASCII and other spellings separately must still compare their
// positions.
INSTANTIATE_TEST_SUITE_P(
    Rules, PageCompleteness,
    ::testing::Values(
        PageRow{"AllThreeVerdictKindsCount", checkpoints(kThreeIds),
                kShot
                    + R"(<check id="1.1.1" comment="">0</check><check id="1.2.1" comment="">1</check>)"
                      R"(<check id="4.1.2" comment="">2</check>)",
                true},
        PageRow{"EveryVerdictNotFulfilledIsComplete", checkpoints(kThreeIds),
                kShot
                    + R"(<check id="1.1.1">1</check><check id="1.2.1">1</check><check id="4.1.2">1</check>)",
                true},
        PageRow{"ChecksInAnyOrderMixedWithOtherChildren", checkpoints(kThreeIds),
                R"(<check id="4.1.2">2</check><comment>c</comment><check id="1.1.1">0</check>)" + kShot
                    + R"(<check id="1.2.1">0</check>)",
                true},
        PageRow{"MissingScreenshotChild", checkpoints(kThreeIds),
                R"(<check id="1.1.1">0</check><check id="1.2.1">1</check><check id="4.1.2">2</check>)",
                false},
        PageRow{"EmptyScreenshotName", checkpoints(kThreeIds),
                R"(<screenshot></screenshot><check id="1.1.1">0</check><check id="1.2.1">1</check>)"
                R"(<check id="4.1.2">2</check>)",
                false},
        PageRow{"OnlyTheFirstScreenshotChildCounts", checkpoints({"1.1.1"}),
                R"(<screenshot/><screenshot>late.png</screenshot><check id="1.1.1">0</check>)", false},
        PageRow{"ScreenshotBelowAChildDoesNotCount", checkpoints({"1.1.1"}),
                R"(<group><screenshot>a.png</screenshot></group><check id="1.1.1">0</check>)", false},
        PageRow{"OneCheckpointWithoutCheck", checkpoints(kThreeIds),
                kShot + R"(<check id="1.1.1">0</check><check id="4.1.2">2</check>)", false},
        PageRow{"CheckWithoutIdAttribute", checkpoints({"1.1.1"}),
                kShot + R"(<check comment="1.1.1">0</check>)", false},
        PageRow{"CheckWithUnknownIdIgnored", checkpoints({"1.1.1"}),
                kShot + R"(<check id="9.9.9">abc</check><check id="1.1.1">0</check>)", true},
        PageRow{"IdValueComparedIgnoringCase", checkpoints({"aria-1", "G94"}),
                kShot + R"(<check id="ARIA-1">0</check><check id="g94">1</check>)", true},
        PageRow{"ElementAndAttributeNamesComparedIgnoringCase", checkpoints({"1.1.1"}),
                kShot + R"(<CHECK ID="1.1.1">2</CHECK>)", true},
        PageRow{"NestedCheckFound", checkpoints({"1.1.1", "1.2.1"}),
                kShot
                    + R"(<check id="1.1.1">0</check><group><part><check id="1.2.1">1</check></part></group>)",
                true},
        PageRow{"FirstInDocumentOrderDecidesWhenItIsBad", checkpoints({"1.1.1", "1.2.1"}),
                kShot
                    + R"(<group><check id="1.1.1">-1</check></group><check id="1.1.1">0</check>)"
                      R"(<check id="1.2.1">0</check>)",
                false},
        PageRow{"FirstInDocumentOrderDecidesWhenItIsGood", checkpoints({"1.1.1"}),
                kShot + R"(<check id="1.1.1">0</check><check id="1.1.1">-1</check>)", true},
        PageRow{"CheckInsideACheckForAnotherIdFound", checkpoints({"1.1.1"}),
                kShot + R"(<check id="9.9.9">0<check id="1.1.1">2</check></check>)", true},
        PageRow{"ParentCheckComesBeforeTheCheckInside", checkpoints({"1.1.1"}),
                kShot + R"(<check id="1.1.1">abc<check id="1.1.1">0</check></check>)", false},
        PageRow{"FirstMatchIgnoringCaseDecides", checkpoints({"g94"}),
                kShot + R"(<check id="G94">7</check><check id="g94">0</check>)", false},
        PageRow{"KelvinSignEqualsLetterK", checkpoints({"k1"}), kShot + "<check id=\"\u212A1\">0</check>",
                true},
        PageRow{"BadKelvinSpellingBeforeGoodAsciiDecides", checkpoints({"k1"}),
                kShot + "<check id=\"\u212A1\">abc</check><check id=\"K1\">0</check>", false},
        PageRow{"GoodAsciiBeforeBadKelvinSpellingDecides", checkpoints({"k1"}),
                kShot + "<check id=\"k1\">0</check><check id=\"\u212A1\">abc</check>", true},
        PageRow{"NonAsciiIdComparedIgnoringCase", checkpoints({"\u00E41"}),
                kShot + "<check id=\"\u00C41\">0</check>", true},
        PageRow{"NonAsciiIdFirstMatchDecides", checkpoints({"\u00E41", "1.1.1"}),
                kShot
                    + "<g><check id=\"\u00C41\">3</check></g><check id=\"\u00E41\">0</check>"
                      "<check id=\"1.1.1\">0</check>",
                false},
        PageRow{"SameIdTwiceInTheCatalogue", checkpoints({"a1", "A1", "1.1.1"}),
                kShot + R"(<check id="a1">0</check><check id="1.1.1">2</check>)", true},
        PageRow{"NoCheckpointsScreenshotMakesComplete", "", kShot, true},
        PageRow{"NoCheckpointsNoScreenshot", "", R"(<check id="1.1.1">0</check>)", false},
        // Every child node of the catalogue's root is a checkpoint; one that
        // is no element has no id, so only a check with an empty id answers it.
        PageRow{"CheckpointWithoutIdNeedsCheckWithEmptyId", checkpoints({"1.1.1"}) + "<!-- note -->",
                kShot + R"(<check id="1.1.1">0</check><check id="">2</check>)", true},
        PageRow{"CheckpointWithoutIdNotAnsweredByCheckWithoutId", checkpoints({"1.1.1"}) + "<!-- note -->",
                kShot + R"(<check id="1.1.1">0</check><check>2</check>)", false}),
    kRowName);

TEST(PageCompletenessOfNothing, NullPageIsIncomplete)
{
    // With no checkpoints to answer, false has to come from the missing page itself.
    const Catalogue catalogue("");
    EXPECT_FALSE(IsPageComplete(nullptr, catalogue.get()));
}

// ---------------------------------------------------------------------------
// Verdict texts
// ---------------------------------------------------------------------------

struct VerdictRow {
    const char* rowName;
    const char* text;
    bool complete;
};

void PrintTo(const VerdictRow& row, std::ostream* os) { *os << row.rowName; }

class VerdictText : public ::testing::TestWithParam<VerdictRow> {};

TEST_P(VerdictText, CountsOnlyForAWholeNumberFromZeroToTwo)
{
    const Catalogue catalogue(checkpoints({"1.1.1"}));
    // The page lacks nothing but the text of its one check, so the row's text alone decides the
    // answer.
    const auto document = parsed(R"(<page url="/"><screenshot>a.png</screenshot><check id="1.1.1"/></page>)");
    Node* check = quorvel::survey::findChild(*document->rootElement(), u"check");
    // Set on the node directly, so the text reaches the rule exactly as written in the row, blanks
    // included, without passing through the parser.
    check->setText(q(GetParam().text));
    EXPECT_EQ(IsPageComplete(document->rootElement(), catalogue.get()), GetParam().complete);
}

// A text counts when it reads as an integer and the integer lies between 0 and 2. A leading blank
// is skipped, but a trailing one makes "2 " no number. "$3" reads well and fails on the range.
// 4294967297 is 2 to the power of 32 plus 1, so a reading cut to 32 bits would give 1 and wrongly
// count as a verdict.
INSTANTIATE_TEST_SUITE_P(
    Texts, VerdictText,
    ::testing::Values(VerdictRow{"Zero", "0", true}, VerdictRow{"One", "1", true},
                      VerdictRow{"Two", "2", true}, VerdictRow{"TwoAfterLeadingBlank", " 2", true},
                      VerdictRow{"TwoBeforeTrailingBlank", "2 ", false}, VerdictRow{"Three", "3", false},
                      VerdictRow{"MinusOneForNoAnswer", "-1", false}, VerdictRow{"Empty", "", false},
                      VerdictRow{"Letters", "abc", false},
                      // The integer reading accepts hexadecimal after "$",
                      // so "$1" is the verdict 1.
                      VerdictRow{"HexadecimalOne", "$1", true}, VerdictRow{"HexadecimalThree", "$3", false},
                      VerdictRow{"PastThirtyTwoBits", "4294967297", false}),
    kRowName);

// ---------------------------------------------------------------------------
// Site completeness
// ---------------------------------------------------------------------------

const std::string kCompletePage =
    R"(<page url="/done"><screenshot>d.png</screenshot><check id="1.1.1">1</check></page>)";
// Has its screenshot and lacks just the check for 1.1.1, so nothing but the missing verdict makes
// it incomplete.
const std::string kIncompletePage = R"(<page url="/open"><screenshot>o.png</screenshot></page>)";

// The site body is the markup inside the item element, judged against a catalogue with the single
// checkpoint 1.1.1.
struct SiteRow {
    const char* rowName;
    std::string siteBody;
    bool complete;
};

void PrintTo(const SiteRow& row, std::ostream* os) { *os << row.rowName; }

class SiteCompleteness : public ::testing::TestWithParam<SiteRow> {};

TEST_P(SiteCompleteness, NeedsPagesAndAllOfThemComplete)
{
    const Catalogue catalogue(checkpoints({"1.1.1"}));
    const auto document = parsed("<item name=\"Shop\">" + GetParam().siteBody + "</item>");
    EXPECT_EQ(IsSiteComplete(document->rootElement(), catalogue.get()), GetParam().complete);
}

// A site without pages is incomplete, although "all pages are complete" would hold for an empty
// set. Pages count at any depth, so an incomplete one inside a group spoils the site, and a
// complete one inside a group is enough to make it complete.
INSTANTIATE_TEST_SUITE_P(
    Rules, SiteCompleteness,
    ::testing::Values(
        SiteRow{"NoPages", "", false}, SiteRow{"OnlyOtherElements", "<comment>x</comment>", false},
        SiteRow{"OneCompletePage", kCompletePage, true},
        SiteRow{"TwoCompletePages", kCompletePage + kCompletePage, true},
        SiteRow{"CompleteThenIncomplete", kCompletePage + kIncompletePage, false},
        SiteRow{"IncompleteThenComplete", kIncompletePage + kCompletePage, false},
        SiteRow{"NestedIncompletePageCounted", kCompletePage + "<group>" + kIncompletePage + "</group>",
                false},
        SiteRow{"NestedCompletePageCounted", "<group>" + kCompletePage + "</group>", true},
        SiteRow{"PageNameComparedIgnoringCase",
                R"(<PAGE url="/"><screenshot>p.png</screenshot><check id="1.1.1">0</check></PAGE>)", true}),
    kRowName);

TEST(SiteCompletenessOfNothing, NullSiteIsIncomplete)
{
    const Catalogue catalogue(checkpoints({"1.1.1"}));
    EXPECT_FALSE(IsSiteComplete(nullptr, catalogue.get()));
}

TEST(SiteCompletenessWithoutCheckpoints, SiteWithoutPagesStaysIncomplete)
{
    // An empty catalogue asks for no verdicts, yet the site still needs at least one page.
    const Catalogue catalogue("");
    const auto document = parsed(R"(<item name="Empty"/>)");
    EXPECT_FALSE(IsSiteComplete(document->rootElement(), catalogue.get()));
}

// ---------------------------------------------------------------------------
// Agreement with the plain algorithm on generated pages
// ---------------------------------------------------------------------------

/// The completeness rule done the plain way: one search through the page per
/// checkpoint. The index that CompletionCheck builds must give the same answers.
bool plainIsPageComplete(const Node& page, const GuidelineCatalogue& catalogue)
{
    using namespace quorvel::survey;
    // An absent screenshot and an empty one both read as empty text here, so one test covers both.
    if (readChildText(page, u"screenshot").isEmpty())
        return false;
    for (int index = 0; index < catalogue.CheckpointCount(); ++index) {
        // Finds the first match in document order with letter case ignored, the same choice the
        // index has to make. Each checkpoint searches the page again, which is slow but leaves no
        // index to get wrong.
        const Node* check =
            findChildByAttributeValue(page, u"check", u"id", catalogue.CheckpointId(index), true);
        // A missing check becomes -1 and a text that is no integer becomes an empty optional; the
        // condition below turns both down together with numbers above 2.
        const std::optional<int> verdict = check ? readIntegerText(*check) : -1;
        if (!verdict || *verdict < 0 || *verdict > 2)
            return false;
    }
    return true;
}

/// Pages drawn from a small pool of ids spelt in several ways (letter case,
/// KELVIN SIGN for "k", a non-ASCII id), nested at random, with verdict texts
/// that are good more often than not, so that both answers occur often.
class PageGenerator {
public:
    // A fixed seed makes a failing round repeatable with the same standard library. Another
    // library may draw different pages, as the standard does not prescribe how
    // uniform_int_distribution gets its numbers.
    explicit PageGenerator(unsigned seed) : m_random(seed) {}

    void fill(Node& page)
    {
        // About one page in eight goes without a screenshot and is incomplete whatever its checks
        // say.
        if (pick(8) != 0)
            quorvel::survey::writeChildText(page, QStringLiteral("screenshot"), QStringLiteral("p.png"));
        addChecks(page, 0);
    }

private:
    // Adds up to six children and goes down again below about a quarter of them. The depth runs
    // from 0 to 3, so elements lie at most four levels below the page and the recursion always
    // ends.
    void addChecks(Node& parent, int depth)
    {
        const int count = int(pick(7));
        for (int index = 0; index < count; ++index) {
            // A group gets an id and a verdict text just like a check, so an index that looks at
            // the id without the element name would give wrong answers. The capital in "Check"
            // makes each match depend on ignoring the case of element names.
            Node* child =
                parent.appendElement(pick(6) == 0 ? QStringLiteral("group") : QStringLiteral("Check"));
            // One element in ten has no id and must answer no checkpoint; of the others, about a
            // fifth spell the attribute name in capitals.
            if (pick(10) != 0)
                child->appendAttribute(pick(5) == 0 ? QStringLiteral("ID") : QStringLiteral("id"), id());
            // The text is set before any children are added, so setting it cannot affect them.
            child->setText(verdict());
            if (depth < 3 && pick(4) == 0)
                addChecks(*child, depth + 1);
        }
    }

    QString id()
    {
        // Three spellings of k1, two of a2 and two of the id with the umlaut, all asked for by the
        // catalogues of the agreement tests, and "zz", which those catalogues do not contain.
        static const std::vector<QString> spellings{
            QStringLiteral("k1"), QStringLiteral("K1"),      QStringLiteral("\u212A1"), QStringLiteral("a2"),
            QStringLiteral("A2"), QStringLiteral("\u00E43"), QStringLiteral("\u00C43"), QStringLiteral("zz")};
        return spellings[pick(spellings.size())];
    }

    QString verdict()
    {
        // "0" stands twice, so four texts of six are good. With an even share of bad texts,
        // complete pages would become too rare for the comparison.
        static const std::vector<QString> texts{QStringLiteral("0"),  QStringLiteral("1"),
                                                QStringLiteral("2"),  QStringLiteral("0"),
                                                QStringLiteral("-1"), QStringLiteral("x")};
        return texts[pick(texts.size())];
    }

    std::size_t pick(std::size_t count)
    {
        // The bounds are inclusive, hence count - 1. A count of 0 would wrap to the largest
        // size_t, so callers must pass at least 1.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }

    std::mt19937 m_random;
};

TEST(CompletionCheckAgreement, GivesThePlainAnswerOnGeneratedPages)
{
    const Catalogue catalogue(checkpoints({"k1", "A2"}) + "<checkpoint id=\"\u00E43\"/>");
    // One object judges every page of the loop, so anything it keeps from one page must not change
    // its answer for the next.
    CompletionCheck check(catalogue.get());
    PageGenerator generator(20240501);
    int completeCount = 0;
    for (int round = 0; round < 3000; ++round) {
        // A fresh document per round. Its page may land at the address of the one just destroyed,
        // so an answer remembered by address alone could surface here as a mismatch.
        quorvel::xml::Document pageDocument;
        Node& page = *pageDocument.top().appendElement(QStringLiteral("page"));
        generator.fill(page);
        const bool expected = plainIsPageComplete(page, catalogue.get());
        // Stops at the first difference, as the seed and the round number are enough to find that
        // page again.
        ASSERT_EQ(check.IsPageComplete(&page), expected) << "generated page number " << round;
        completeCount += expected ? 1 : 0;
    }
    // Both answers must have been tried often for the agreement to mean something.
    EXPECT_GT(completeCount, 100);
    EXPECT_LT(completeCount, 2900);
}

/// Pages of a site nested in one another and in other elements, as a file
/// may hold them, each filled by \a generator; before or after its own
/// checks a page holds pages of its own, down to \a depth more levels.
void addNestedPages(Node& parent, PageGenerator& generator, std::mt19937& random, int depth)
{
    // Between none and three pages per call, so some sites come out empty and test that case as
    // well.
    const int count = int(random() % 4);
    for (int index = 0; index < count; ++index) {
        // About one page in four sits inside a group of its own, so pages are not always direct
        // children of the site or of the page above.
        Node* holder = random() % 4 == 0 ? parent.appendElement(QStringLiteral("group")) : &parent;
        Node* page =
            holder->appendElement(random() % 5 == 0 ? QStringLiteral("PAGE") : QStringLiteral("page"));
        // The order decides whose check comes first in the document. With inner pages first, an id
        // in an inner page settles that checkpoint for the outer page too, ahead of the outer
        // page's own check; in the other order the outer page's own check wins.
        const bool innerPagesFirst = random() % 2 == 0;
        if (innerPagesFirst && depth > 0)
            addNestedPages(*page, generator, random, depth - 1);
        generator.fill(*page);
        if (!innerPagesFirst && depth > 0)
            addNestedPages(*page, generator, random, depth - 1);
    }
}

TEST(CompletionCheckAgreement, NestedPagesGetThePlainAnswerInAnyListOrder)
{
    const Catalogue catalogue(checkpoints({"k1", "A2"}) + "<checkpoint id=\"\u00E43\"/>");
    PageGenerator generator(20261216);
    // A second engine shapes the nesting and shuffles the list, apart from the generator that
    // fills the pages.
    std::mt19937 random(20261217);
    int pagesSeen = 0, pagesComplete = 0, sitesComplete = 0;
    for (int round = 0; round < 300; ++round) {
        quorvel::xml::Document siteDocument;
        Node& site = *siteDocument.top().appendElement(QStringLiteral("item"));
        // Depth 5 allows up to six levels of pages, one within the other.
        addNestedPages(site, generator, random, 5);
        std::vector<Node*> pages;
        quorvel::survey::findDescendants(site, u"page", pages);
        // Breaks up document order, so an inner page may be judged before or after the pages
        // around it. Results shared between nested pages must not depend on which comes first.
        std::shuffle(pages.begin(), pages.end(), random);
        EntryList list;
        // The position serves as the name, so the text expected later can be built from the index
        // alone.
        for (std::size_t index = 0; index < pages.size(); ++index)
            list.Append(QString::number(index), pages[index]);

        UpdatePageMarks(list, catalogue.get());
        // Starts as false for a site without pages, because such a site counts as incomplete.
        bool allComplete = !pages.empty();
        for (std::size_t index = 0; index < pages.size(); ++index) {
            const bool expected = plainIsPageComplete(*pages[index], catalogue.get());
            ASSERT_EQ(list.Text(int(index)),
                      (expected ? kCompleteMark : kIncompleteMark) + QString::number(index))
                << "round " << round;
            allComplete = allComplete && expected;
            pagesComplete += expected ? 1 : 0;
        }
        pagesSeen += int(pages.size());
        // Asks the same question by the other way in: a new CompletionCheck that finds the pages
        // in the tree itself, without the shuffled list.
        ASSERT_EQ(CompletionCheck(catalogue.get()).IsSiteComplete(&site), allComplete) << "round " << round;
        sitesComplete += allComplete ? 1 : 0;
    }
    // Both answers must have been given often for the agreement to mean something.
    EXPECT_GT(pagesComplete, pagesSeen / 10);
    EXPECT_LT(pagesComplete, pagesSeen - pagesSeen / 10);
    // A site is complete only when each of its nested pages is, which random filling seldom gives,
    // hence the low limit.
    EXPECT_GE(sitesComplete, 3);
}

/// Pages nested as deep as a file may nest them, where only the innermost
/// holds the verdicts: every page sees them below itself.
TEST(CompletionCheckAgreement, PagesNestedToTheReadersLimitShareTheInnermostVerdicts)
{
    const Catalogue catalogue(checkpoints({"1.1.1", "1.2.1"}));
    // 252 page levels, with three elements above them and the check below them, come to a nesting
    // of exactly 256.
    const int pageLevels = 256 - 4;  // below qvldocument, sites and item, above the checks
    std::string pageOpen = "<page url=\"p\"><screenshot>s.png</screenshot>";
    std::string xml = "<qvldocument><sites><item name=\"deep\">";
    for (int level = 0; level < pageLevels; ++level)
        xml += pageOpen;
    xml += R"(<check id="1.1.1">0</check><check id="1.2.1">VERDICT</check>)";
    for (int level = 0; level < pageLevels; ++level)
        xml += "</page>";
    xml += "</item></sites></qvldocument>";

    for (const char* verdict : {"2", "x"}) {
        std::string text = xml;
        // Replaces the seven letters of the placeholder, which occurs once, so the two rounds
        // differ in a single verdict.
        text.replace(text.find("VERDICT"), 7, verdict);
        const std::unique_ptr<Document> document = parsed(text);
        // Goes from the root qvldocument to sites and on to item, each the first child of its
        // parent.
        const Node* site = document->rootElement()->childAt(0)->childAt(0);
        std::vector<Node*> pages;
        quorvel::survey::findDescendants(*site, u"page", pages);
        // Confirms that the whole chain was read; with fewer pages the loop over the marks would
        // prove less than it seems to.
        ASSERT_EQ(pages.size(), std::size_t(pageLevels));
        EntryList list;
        for (auto page = pages.rbegin(); page != pages.rend(); ++page)  // innermost first
            list.Append(QStringLiteral("p"), *page);
        // No page but the innermost has checks of its own, so the one verdict decides all 252: "2"
        // marks every page complete and "x" marks every page incomplete.
        UpdatePageMarks(list, catalogue.get());
        const QString& mark = std::string(verdict) == "2" ? kCompleteMark : kIncompleteMark;
        for (int index = 0; index < list.Count(); ++index)
            ASSERT_EQ(list.Text(index), mark + QStringLiteral("p")) << verdict << " " << index;
        EXPECT_EQ(CompletionCheck(catalogue.get()).IsSiteComplete(site), std::string(verdict) == "2");
    }
}

// ---------------------------------------------------------------------------
// Marks and StripMark
// ---------------------------------------------------------------------------

TEST(StatusMarks, AreTheExactThirtyEightCharacterTexts)
{
    EXPECT_EQ(kCompleteMark, QStringLiteral(R"(<img src="idx:0" align="middle">&nbsp;)"));
    EXPECT_EQ(kIncompleteMark, QStringLiteral(R"(<img src="idx:1" align="middle">&nbsp;)"));
    // The image tag takes 32 characters and "&nbsp;" six, which gives 38.
    EXPECT_EQ(kCompleteMark.size(), 38);
    EXPECT_EQ(kIncompleteMark.size(), 38);
}

TEST(StatusMarks, DrawTheirImageAndOneSpaceBeforeTheName)
{
    using quorvel::editing::MiniHtmlRun;
    using quorvel::editing::parseMiniHtml;
    // The mark is parsed into two runs: an empty text carrying image 0, then the name behind the
    // no-break space that "&nbsp;" stands for.
    const std::vector<MiniHtmlRun> complete{{QString(), 0}, {QStringLiteral("\u00A0Home")}};
    const std::vector<MiniHtmlRun> incomplete{{QString(), 1}, {QStringLiteral("\u00A0Home")}};
    EXPECT_EQ(parseMiniHtml(kCompleteMark + QStringLiteral("Home")), complete);
    EXPECT_EQ(parseMiniHtml(kIncompleteMark + QStringLiteral("Home")), incomplete);
}

struct StripRow {
    const char* rowName;
    QString text;
    QString stripped;
};

void PrintTo(const StripRow& row, std::ostream* os) { *os << row.rowName; }

class StripMarkCases : public ::testing::TestWithParam<StripRow> {};

TEST_P(StripMarkCases, RemovesOnlyALeadingMark)
{
    EXPECT_EQ(StripMark(GetParam().text), GetParam().stripped);
}

// Only an exact mark at the very start goes, and only once. The rows with "&nbsp;" in the name
// rule out a shortcut that cuts at this entity: cutting at the last one would turn the marked
// "Tom&nbsp;Jerry" into "Jerry", and cutting at the first would shorten the unmarked
// "Caf&nbsp;Royal" to "Royal". Since a second mark stays, marking must always strip before it
// adds.
INSTANTIATE_TEST_SUITE_P(
    Texts, StripMarkCases,
    ::testing::Values(
        StripRow{"BareNameStaysWhole", QStringLiteral("Town library"), QStringLiteral("Town library")},
        StripRow{"EmptyText", QString(), QString()},
        StripRow{"CompleteMarkRemoved", kCompleteMark + QStringLiteral("Shop"), QStringLiteral("Shop")},
        StripRow{"IncompleteMarkRemoved", kIncompleteMark + QStringLiteral("/a.html"),
                 QStringLiteral("/a.html")},
        StripRow{"MarkedNameHoldingNbspKeepsIt", kCompleteMark + QStringLiteral("Tom&nbsp;Jerry"),
                 QStringLiteral("Tom&nbsp;Jerry")},
        StripRow{"UnmarkedNameHoldingNbspStaysWhole", QStringLiteral("Caf&nbsp;Royal"),
                 QStringLiteral("Caf&nbsp;Royal")},
        StripRow{"OnlyNbspStaysWhole", QStringLiteral("&nbsp;"), QStringLiteral("&nbsp;")},
        StripRow{"MarkLookalikeWithoutAlignStaysWhole", QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)"),
                 QStringLiteral(R"(<img src="idx:0">&nbsp;Shop)")},
        StripRow{"MarkInOtherLetterCaseStaysWhole", kCompleteMark.toUpper() + QStringLiteral("x"),
                 kCompleteMark.toUpper() + QStringLiteral("x")},
        StripRow{"MarkNotAtTheStartStaysWhole", QStringLiteral("a") + kCompleteMark,
                 QStringLiteral("a") + kCompleteMark},
        StripRow{"OnlyTheFirstOfTwoMarksRemoved", kIncompleteMark + kCompleteMark + QStringLiteral("x"),
                 kCompleteMark + QStringLiteral("x")},
        StripRow{"UpperCaseNbspNotMatched", QStringLiteral("A&NBSP;B"), QStringLiteral("A&NBSP;B")},
        StripRow{"NbspWithoutSemicolonNotMatched", QStringLiteral("A&nbsp B"), QStringLiteral("A&nbsp B")}),
    kRowName);

// ---------------------------------------------------------------------------
// Marking the lists
// ---------------------------------------------------------------------------

/// A survey with three sites: "Zeta" and "Mid" complete, "Alpha" not; Zeta's
/// pages are "/b" (complete), "/a" (no screenshot) and "x&nbsp;y" (complete).
class MarkedSurvey : public ::testing::Test {
protected:
    // The third url is written with "&amp;nbsp;" in the XML, so the parsed attribute holds the
    // literal text "x&nbsp;y", the same text the list uses below. It puts the entity that ends a
    // mark into a page name.
    MarkedSurvey()
        : catalogue(checkpoints({"1.1.1", "1.2.1"})),
          document(parsed(R"(<qvldocument wai="2.2"><sites>)"
                          R"(<item name="Zeta">)"
                          + page("/b", "b.png") + page("/a", "") + page("x&amp;nbsp;y", "x.png")
                          + R"(</item><item name="Alpha">)" + page("/c", "")
                          + R"(</item>)"
                            R"(<item name="Mid">)"
                          + page("/d", "d.png") + R"(</item></sites></qvldocument>)"))
    {
        using quorvel::survey::findChildByAttributeValue;
        const Node& root = *document->rootElement();
        // The sites are listed in file order, which is not alphabetical, so Zeta is entry 0 and
        // sorting has something to change.
        for (const char* name : {"Zeta", "Alpha", "Mid"})
            sites.Append(q(name), findChildByAttributeValue(root, u"item", u"name", q(name), true));
        // The pages list covers Zeta alone; the entries point at nodes inside the document and own
        // nothing themselves in this test.
        const Node& zeta = *sites.Element(0);
        for (const char* url : {"/b", "/a", "x&nbsp;y"})
            pages.Append(q(url), findChildByAttributeValue(zeta, u"page", u"url", q(url), false));
    }

    // Both verdicts are good, 0 and 2, so the screenshot alone decides: a name makes the page
    // complete, an empty string makes it incomplete. The screenshot stands between the checks, as
    // the order of children must not matter.
    static std::string page(const std::string& url, const std::string& screenshot)
    {
        return "<page url=\"" + url + "\"><check id=\"1.1.1\" comment=\"\">0</check><screenshot>" + screenshot
               + R"(</screenshot><check id="1.2.1" comment="">2</check></page>)";
    }

    static std::vector<QString> texts(const EntryList& list)
    {
        std::vector<QString> result;
        for (int index = 0; index < list.Count(); ++index)
            result.push_back(list.Text(index));
        return result;
    }

    static std::vector<Node*> elements(const EntryList& list)
    {
        std::vector<Node*> result;
        for (int index = 0; index < list.Count(); ++index)
            result.push_back(list.Element(index));
        return result;
    }

    // Declared before the lists, as the constructor body fills the lists from the document; being
    // destroyed in reverse order, the lists also go before the nodes they point to.
    Catalogue catalogue;
    std::unique_ptr<Document> document;
    EntryList sites;
    EntryList pages;
};

TEST_F(MarkedSurvey, PageMarksFollowCompletenessInPlace)
{
    // Selects an entry other than the first, so a selection reset to 0 or to none would be
    // noticed.
    pages.Select(1);
    const std::vector<Node*> elementsBefore = elements(pages);
    UpdatePageMarks(pages, catalogue.get());
    const std::vector<QString> expected{kCompleteMark + "/b", kIncompleteMark + "/a",
                                        kCompleteMark + "x&nbsp;y"};
    EXPECT_EQ(texts(pages), expected);
    // Same nodes in the same places, so marking changed the texts without replacing or moving
    // entries.
    EXPECT_EQ(elements(pages), elementsBefore);
    EXPECT_EQ(pages.Selected(), 1);
}

TEST_F(MarkedSurvey, CheckingTwiceReplacesTheMarks)
{
    pages.Select(2);
    sites.Select(0);
    UpdatePageMarks(pages, catalogue.get());
    UpdateSiteMarks(sites, catalogue.get());
    const std::vector<QString> pageTexts = texts(pages);
    const std::vector<QString> siteTexts = texts(sites);
    // This second pass starts from names that already carry a mark. Without stripping, "/b" would
    // come out with two marks in front.
    UpdatePageMarks(pages, catalogue.get());
    UpdateSiteMarks(sites, catalogue.get());
    EXPECT_EQ(texts(pages), pageTexts);
    EXPECT_EQ(texts(sites), siteTexts);
    EXPECT_EQ(pages.Selected(), 2);
    EXPECT_EQ(sites.Selected(), 0);
}

TEST_F(MarkedSurvey, MarkChangesWhenThePageChanges)
{
    UpdatePageMarks(pages, catalogue.get());
    // Changes the pages in opposite directions: entry 1 gains its screenshot and entry 0 loses it.
    // Both marks have to flip, so an answer kept from the first pass would fail either way.
    quorvel::survey::writeChildText(*pages.Element(1), QStringLiteral("screenshot"), QStringLiteral("a.png"));
    quorvel::survey::writeChildText(*pages.Element(0), QStringLiteral("screenshot"), QString());
    UpdatePageMarks(pages, catalogue.get());
    EXPECT_EQ(pages.Text(0), kIncompleteMark + "/b");
    EXPECT_EQ(pages.Text(1), kCompleteMark + "/a");
}

TEST_F(MarkedSurvey, SiteMarksFollowAllPagesOfTheSite)
{
    sites.Select(2);
    const std::vector<Node*> elementsBefore = elements(sites);
    UpdateSiteMarks(sites, catalogue.get());
    // Zeta has two complete pages and is still incomplete because of "/a"; Alpha has one
    // incomplete page, and Mid has one complete page.
    const std::vector<QString> expected{kIncompleteMark + "Zeta", kIncompleteMark + "Alpha",
                                        kCompleteMark + "Mid"};
    EXPECT_EQ(texts(sites), expected);
    EXPECT_EQ(elements(sites), elementsBefore);
    EXPECT_EQ(sites.Selected(), 2);
}

TEST_F(MarkedSurvey, MarkingLeavesTheSurveyUntouched)
{
    // Marks belong to the list texts. If one reached the document, it would be saved with the
    // survey.
    const QByteArray before = document->serialize();
    UpdatePageMarks(pages, catalogue.get());
    UpdateSiteMarks(sites, catalogue.get());
    EXPECT_EQ(document->serialize(), before);
}

TEST_F(MarkedSurvey, SortPutsCompleteFirstThenIncompleteThenUnmarked)
{
    UpdateSiteMarks(sites, catalogue.get());
    // Added after marking, so this entry stays without a mark; sorting also has to cope with an
    // entry that has no element.
    sites.Append(QStringLiteral("Beta"), nullptr);
    sites.Sort();
    // This matches plain text order with the marks included: "<" comes before any letter, "idx:0"
    // before "idx:1", and under an equal mark the names decide, Alpha before Zeta.
    const std::vector<QString> expected{kCompleteMark + "Mid", kIncompleteMark + "Alpha",
                                        kIncompleteMark + "Zeta", QStringLiteral("Beta")};
    EXPECT_EQ(texts(sites), expected);
}

// ---------------------------------------------------------------------------
// A survey of the largest expected size
// ---------------------------------------------------------------------------

/// 100 sites of 20 pages, each page with a verdict for every one of 86
/// checkpoints, stored in reverse catalogue order. Catches a
/// check that gives up, or gives a wrong answer, on a survey of full size;
/// how long it takes is measured by the benchmarks, not here.
TEST(CompletionCheckScale, FullSizeSurveyIsMarkedCorrectly)
{
    // Together this makes 172,000 checks in 2,000 pages.
    constexpr int kSites = 100, kPagesPerSite = 20, kCheckpoints = 86;
    std::vector<std::string> ids;
    for (int index = 0; index < kCheckpoints; ++index)
        ids.push_back("G" + std::to_string(index + 1) + ".x");
    const Catalogue catalogue(checkpoints(ids));

    // Owns the nodes the list points to, so it has to live until the last mark is read.
    quorvel::xml::Document sitesElementDocument;
    Node& sitesElement = *sitesElementDocument.top().appendElement(QStringLiteral("sites"));
    EntryList sites;
    for (int site = 0; site < kSites; ++site) {
        Node* item = sitesElement.appendElement(QStringLiteral("item"));
        for (int pageIndex = 0; pageIndex < kPagesPerSite; ++pageIndex) {
            Node* page = item->appendElement(QStringLiteral("page"));
            // Counts down, so the check for the first checkpoint comes last and a search from the
            // front of the page has to pass the other 85.
            for (int checkpoint = kCheckpoints - 1; checkpoint >= 0; --checkpoint) {
                Node* check = page->appendElement(QStringLiteral("check"));
                check->appendAttribute(QStringLiteral("id"), q(ids[std::size_t(checkpoint)]));
                check->appendAttribute(QStringLiteral("comment"), QStringLiteral("seen"));
                // The remainder is 0, 1 or 2, so each stored verdict is valid and all three kinds
                // occur.
                quorvel::survey::setIntegerText(*check, checkpoint % 3);
            }
            // Written after the checks, which keeps the checks at child positions 0 to 85; the
            // search for the spoilt one below relies on that.
            quorvel::survey::writeChildText(*page, QStringLiteral("screenshot"), QStringLiteral("shot.png"));
        }
        sites.Append(QStringLiteral("Site %1").arg(site), item);
    }
    // One spoilt verdict deep inside the survey: the first checkpoint of the
    // last page of site 57 (the last check of that page).
    Node* spoilt = sites.Element(57)->childAt(kPagesPerSite - 1)->childAt(kCheckpoints - 1);
    // -1 reads as an integer but lies below the accepted range, so this one check makes its page
    // incomplete, and the page its site.
    spoilt->setText(QStringLiteral("-1"));

    UpdateSiteMarks(sites, catalogue.get());
    for (int site = 0; site < kSites; ++site) {
        // Site 57 alone may change; a wrong mark on a neighbour would mean that an answer carried
        // over from one site to another.
        const QString& mark = site == 57 ? kIncompleteMark : kCompleteMark;
        EXPECT_EQ(sites.Text(site), mark + QStringLiteral("Site %1").arg(site));
    }
}

}  // namespace
