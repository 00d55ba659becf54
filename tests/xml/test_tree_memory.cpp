// Where a document's nodes and texts live: the document's arena, the
// thread's pool of short texts, and nodes made on their own that join a tree.
// Run under AddressSanitizer these catch a text or node used after its memory
// went back.

#include "xml/Arena.h"
#include "xml/Document.h"
#include "xml/StringPool.h"

#include "support/HeapInUse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace quorvel::xml;

namespace {

using quorvel::testing::heapInUse;

const QByteArray kSurveyLike =
    "<r><site name=\"A short name\" url=\"https://www.example.org/a/rather/long/address/page.html\">"
    "<check id=\"1.1.1\" comment=\"\">0</check>"
    "<check id=\"1.2.1\" comment=\"A comment longer than any text the pool keeps\">1</check>"
    "</site></r>";

TEST(TreeMemory, TextsCopiedOutOfADocumentOutliveIt)
{
    QString elementName, shortValue, longValue, ownText, emptyValue;
    {
        Document document;
        document.parse(kSurveyLike);
        const Node* site = document.rootElement()->childAt(0);
        const Node* check = site->childAt(1);
        elementName = check->name();
        shortValue = check->attribute(u"id");
        longValue = site->attribute(u"url");
        ownText = check->text();
        emptyValue = site->childAt(0)->findAttribute(u"comment")->value;
    }
    // Reading another document reuses the memory the first one gave back.
    Document other;
    other.parse("<x a=\"" + QByteArray(5000, 'z') + "\">" + QByteArray(5000, 'y') + "</x>");

    EXPECT_EQ(elementName, u"check");
    EXPECT_EQ(shortValue, u"1.2.1");
    EXPECT_EQ(longValue, u"https://www.example.org/a/rather/long/address/page.html");
    EXPECT_EQ(ownText, u"1");
    EXPECT_TRUE(emptyValue.isEmpty());
    EXPECT_FALSE(emptyValue.isNull());
    elementName.append(u'!');  // texts taken from a document stay writable
    EXPECT_EQ(elementName, u"check!");
}

/// The survey-like file as the program writes it, with a byte-order mark:
/// read as UTF-8, its element texts and attribute values stay runs of the
/// file until they are asked for.
const QByteArray kUtf8SurveyLike = "\xEF\xBB\xBF" + kSurveyLike;

const QString kLongText(300, u'w');  // too long for the pool: a string of its own

/// A way of putting strings with memory of their own into a read document.
struct StringPlacement {
    const char* name;
    std::function<void(Node& root)> place;
};

void PrintTo(const StringPlacement& placement, std::ostream* out) { *out << placement.name; }

class DiscardedDocument : public testing::TestWithParam<StringPlacement> {};

/// Discarding a document frees every string its nodes hold, however the
/// string got there; a leak shows as heap still in use afterwards (and to
/// LeakSanitizer, whose heap keeps no such count).
TEST_P(DiscardedDocument, GivesBackEveryString)
{
    for (const QByteArray& bytes : {kSurveyLike, kUtf8SurveyLike}) {
        auto loadEditDiscard = [&bytes] {
            Document document;
            document.parse(bytes);
            GetParam().place(*document.rootElement());
        };
        loadEditDiscard();  // the first round fills the pool and Qt's own caches
        const std::size_t before = heapInUse();
        for (int round = 0; round < 20; ++round)
            loadEditDiscard();
        EXPECT_EQ(heapInUse(), before) << (bytes.startsWith("\xEF") ? "UTF-8" : "8-bit");
    }
}

INSTANTIATE_TEST_SUITE_P(
    TreeMemory, DiscardedDocument,
    testing::Values(
        StringPlacement{"ReadFromTheFile", [](Node&) {}},
        StringPlacement{"SetText", [](Node& root) { root.childAt(0)->childAt(0)->setText(kLongText); }},
        StringPlacement{"SetName", [](Node& root) { root.setName(kLongText); }},
        StringPlacement{"AppendedAttribute", [](Node& root) { root.appendAttribute("note", kLongText); }},
        StringPlacement{"AttributeChangedInPlace",
                        [](Node& root) {
                            Node* check = root.childAt(0)->childAt(0);
                            check->mutableAttributes().front().value = kLongText;
                        }},
        StringPlacement{"NewNodeBelowANewNode",
                        [](Node& root) {
                            root.appendElement("added")->appendNew(NodeKind::Comment, QString(), kLongText);
                        }},
        StringPlacement{"EditedNodeRemovedAgain",
                        [](Node& root) {
                            Node* site = root.childAt(0);
                            site->childAt(0)->setText(kLongText);
                            root.removeChild(site);
                            root.appendElement("later")->setText(kLongText);
                        }}),
    [](const testing::TestParamInfo<StringPlacement>& row) { return std::string(row.param.name); });

TEST(TreeMemory, NodesAddedAndRemovedShowInTheSavedDocument)
{
    Document document;
    document.parse(kSurveyLike);
    Node* root = document.rootElement();

    Node* note = root->appendElement("note");
    note->appendElement("line")->setText("first");
    note->appendNew(NodeKind::Comment, QString(), "kept");
    root->appendElement("added")->appendAttribute("k", "v");
    root->removeChild(root->childAt(0));  // the site read from the file, with its checks

    EXPECT_EQ(document.serialize(), "\xEF\xBB\xBF<r>\r\n"
                                    "  <note>\r\n"
                                    "    <line>first</line>\r\n"
                                    "    <!--kept-->\r\n"
                                    "  </note>\r\n"
                                    "  <added k=\"v\"/>\r\n"
                                    "</r>\r\n");
    root->removeChild(root->childAt(0));
    EXPECT_EQ(document.serialize(), "\xEF\xBB\xBF<r>\r\n  <added k=\"v\"/>\r\n</r>\r\n");
}

TEST(TreeMemory, RemovingAChildKeepsItsSiblingsInOrder)
{
    Document document;
    document.parse("<r><a/><b><deep><deeper/></deep></b><c/></r>");
    Node* root = document.rootElement();
    Node* b = root->childAt(1);
    root->removeChild(b);
    root->removeChild(b);  // no longer a child: nothing happens
    ASSERT_EQ(root->childCount(), 2u);
    EXPECT_EQ(root->childAt(0)->name(), u"a");
    EXPECT_EQ(root->childAt(1)->name(), u"c");
    EXPECT_EQ(root->childAt(1)->parent(), root);
}

TEST(StringPool, SharesRepeatsAndKeepsGivingEqualTextsOnceFull)
{
    // A thread of its own, so that the pool starts empty and its filling
    // leaves the other tests' pool alone.
    std::thread([] {
        StringPool& pool = StringPool::local();
        const QString first = pool.intern(u"verdict");
        EXPECT_EQ(pool.intern(QString("verdict")).constData(), first.constData());
        EXPECT_EQ(pool.intern(u"1.4.10"), u"1.4.10");

        for (int i = 0; i < 100000; ++i) {  // more distinct texts than the table takes
            const QString text = QString::number(i);
            ASSERT_EQ(pool.intern(text), text);
        }
        EXPECT_EQ(pool.intern(u"verdict").constData(), first.constData());
        const QString late = pool.intern(u"not seen before");
        EXPECT_EQ(late, u"not seen before");
        const QString longer(100, u'x');
        EXPECT_EQ(pool.intern(longer), longer);
        EXPECT_TRUE(pool.intern(u"").isEmpty());
    }).join();
}

/// Eight-character texts that a pool with \a seed puts at one place of any
/// table of up to 1024 entries, as a file crafted against that seed would
/// hold them.
std::vector<QString> collidingTexts(quint64 seed, std::size_t count)
{
    constexpr std::size_t kPlaces = 0x3FF;
    const std::size_t place = StringPool::hash(u"c0000000", seed) & kPlaces;
    std::vector<QString> texts;
    for (int i = 0; texts.size() < count; ++i) {
        QString text = QStringLiteral("c%1").arg(i, 7, 10, QLatin1Char('0'));
        if ((StringPool::hash(text, seed) & kPlaces) == place)
            texts.push_back(std::move(text));
    }
    return texts;
}

TEST(StringPool, TextsMadeToCollideStayRight)
{
    constexpr quint64 kSeed = 20261216;
    StringPool pool(kSeed);
    const std::vector<QString> texts = collidingTexts(kSeed, 200);
    std::vector<QString> interned;
    for (const QString& text : texts) {
        interned.push_back(pool.intern(text));
        ASSERT_EQ(interned.back(), text);
        ASSERT_EQ(pool.intern(QString::number(interned.size())), QString::number(interned.size()));
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.intern(QString(texts[i])), texts[i]) << i;
    // The first to arrive at the crowded place are pooled; later ones are copies.
    EXPECT_EQ(pool.intern(QString(texts[0])).constData(), interned[0].constData());
    EXPECT_EQ(pool.intern(u"verdict").constData(), pool.intern(QString("verdict")).constData());
}

TEST(StringPool, TextsMadeToCollideForOneSeedScatterUnderAnother)
{
    const std::vector<QString> texts = collidingTexts(1, 200);
    std::set<std::size_t> places;
    for (const QString& text : texts)
        places.insert(StringPool::hash(text, 2) & 0x3FF);
    EXPECT_GT(places.size(), 150u);
}

#if defined(__SANITIZE_ADDRESS__)
/// Reads a node's kind through a pointer that the compiler cannot see through.
NodeKind kindThrough(const Node* node)
{
    const Node* volatile hidden = node;
    return hidden->kind();
}
#endif

TEST(RemovedNodes, AStaleReferenceIsCaughtUnderAddressSanitizer)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only AddressSanitizer sees the poisoned memory of removed nodes";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Document document;
    document.parse("<r><a><b/></a><c/></r>");
    Node* root = document.rootElement();
    Node* removed = root->childAt(0);
    Node* below = removed->childAt(0);
    root->removeChild(removed);
    EXPECT_TRUE(__asan_address_is_poisoned(removed));
    EXPECT_TRUE(__asan_address_is_poisoned(below));
    EXPECT_FALSE(__asan_address_is_poisoned(root->childAt(0)));
    EXPECT_EQ(root->childAt(0)->name(), u"c");
    EXPECT_DEATH(kindThrough(below), "use-after-poison");
#endif
}

TEST(Arena, SmallAndOversizedRequestsAreAlignedAndKeepTheirContent)
{
    Arena arena;
    std::pmr::vector<std::uint64_t> big(&arena);  // grows past the size of one block
    std::pmr::vector<char> small(&arena);
    for (std::uint64_t i = 0; i < 100000; ++i) {
        big.push_back(i * 7);
        if (i % 1000 == 0)
            small.push_back(char('a' + i / 1000 % 26));
    }
    for (std::size_t alignment : {std::size_t(1), std::size_t(8), alignof(std::max_align_t)}) {
        void* memory = arena.allocate(3, alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u) << alignment;
    }
    for (std::uint64_t i = 0; i < big.size(); ++i)
        ASSERT_EQ(big[i], i * 7);
    EXPECT_EQ(small.size(), 100u);
    EXPECT_EQ(small[27], 'b');
}

}  // namespace

TEST(TreeMemory, TextsStayWhenTheBytesReadFromChange)
{
    std::string buffer = kUtf8SurveyLike.toStdString();
    QByteArray shared = kUtf8SurveyLike;
    shared.detach();
    Document fromRawData;
    fromRawData.parse(QByteArray::fromRawData(buffer.data(), qsizetype(buffer.size())));
    Document fromShared;
    fromShared.parse(shared);

    std::fill(buffer.begin(), buffer.end(), 'x');
    shared.fill('x');
    buffer = std::string();
    shared = QByteArray();

    for (const Document* document : {&fromRawData, &fromShared}) {
        const Node* site = document->rootElement()->childAt(0);
        EXPECT_EQ(site->attribute(u"url"), u"https://www.example.org/a/rather/long/address/page.html");
        EXPECT_EQ(site->childAt(1)->attribute(u"comment"), u"A comment longer than any text the pool keeps");
        EXPECT_EQ(site->childAt(1)->text(), u"1");
    }
}

TEST(TreeMemory, AttributesCopiedOutOfAUtf8DocumentOutliveIt)
{
    std::vector<Attribute> copied;
    QString ownText;
    {
        Document document;
        document.parse(kUtf8SurveyLike);
        const Node* site = document.rootElement()->childAt(0);
        copied.assign(site->attributes().begin(), site->attributes().end());
        const Node* check = site->childAt(1);
        copied.insert(copied.end(), check->attributes().begin(), check->attributes().end());
        ownText = check->text();
    }
    Document other;  // takes the memory the first one gave back
    other.parse("\xEF\xBB\xBF<x a=\"" + QByteArray(5000, 'z') + "\">" + QByteArray(5000, 'y') + "</x>");

    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0].value.toString(), u"A short name");
    EXPECT_EQ(copied[1].value.toString(), u"https://www.example.org/a/rather/long/address/page.html");
    EXPECT_EQ(copied[2].value.toString(), u"1.2.1");
    EXPECT_EQ(copied[3].value.toString(), u"A comment longer than any text the pool keeps");
    EXPECT_EQ(ownText, u"1");
}
