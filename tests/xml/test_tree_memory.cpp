// Where a document's nodes and texts live: the document's arena, the
// thread's pool of short texts, and nodes made on their own that join a tree.
// Run under AddressSanitizer these catch a text or node used after its memory
// went back.

#include "Arena.h"
#include "Document.h"
#include "StringPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

using namespace quorvel::xml;

namespace {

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

TEST(TreeMemory, NodesMadeOnTheirOwnJoinAndLeaveADocument)
{
    Document document;
    document.parse(kSurveyLike);
    Node* root = document.rootElement();

    auto note = std::make_unique<Node>(NodeKind::Element, "note");
    note->appendElement("line")->setText("first");
    note->appendNew(NodeKind::Comment, QString(), "kept");
    root->appendChild(std::move(note));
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
