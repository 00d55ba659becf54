// How a node holds what it holds: names from the pool or of their own, texts
// kept elsewhere, of their own or runs of the file, attributes and children in
// arrays of the arena. Whatever the form, a node gives back what it was given,
// writes and reads back the same, and a tree of many nodes stays small.

#include "xml/Arena.h"
#include "xml/Document.h"

#include "support/HeapInUse.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvel::xml;

namespace {

using quorvel::testing::heapInUse;

/// A name and a text, each in one of the forms a node stores.
struct Content {
    const char* label;
    QString name;
    QString text;
};

void PrintTo(const Content& row, std::ostream* out) { *out << row.label; }

class NodeContent : public testing::TestWithParam<Content> {};

/// Checks that \a element holds the row's name and text, as its own and as
/// its attribute's value.
void expectContent(const Node& element, const Content& row, const char* where)
{
    EXPECT_EQ(element.name(), row.name) << where;
    EXPECT_EQ(element.text(), row.text) << where;
    EXPECT_EQ(element.storedText().isEmpty(), row.text.isEmpty()) << where;
    ASSERT_EQ(element.attributes().size(), 2u) << where;
    EXPECT_EQ(element.attributes()[0].name, row.name) << where;
    EXPECT_EQ(element.attributes()[0].value.toString(), row.text) << where;
    EXPECT_EQ(element.attribute(u"second"), row.text) << where;
}

TEST_P(NodeContent, IsGivenBackWrittenAndReadBack)
{
    const Content& row = GetParam();
    Document document;
    document.parse("<r/>");
    Node* root = document.rootElement();
    for (int i = 0; i < 3; ++i) {  // siblings of one name, as the reader makes them
        Node* element = root->appendElement(row.name);
        element->setText(row.text);
        element->appendAttribute(row.name, row.text);
        element->appendAttribute(QStringLiteral("second"), row.text);
    }
    expectContent(*root->childAt(2), row, "built");
    EXPECT_FALSE(root->childAt(0)->name().isNull());

    const QByteArray saved = document.serialize();
    Document reread;
    reread.parse(saved);
    ASSERT_EQ(reread.rootElement()->childCount(), 3u);
    for (const Node* element : reread.rootElement()->children())
        expectContent(*element, row, "read back");
    EXPECT_EQ(reread.serialize(), saved);

    Node* copy = reread.rootElement()->appendElement(reread.rootElement()->childAt(1)->name());
    copy->setText(reread.rootElement()->childAt(1)->storedText());  // a copy of a run is a string
    reread.rootElement()->removeChild(reread.rootElement()->childAt(1));
    EXPECT_EQ(copy->name(), row.name);
    EXPECT_EQ(copy->text(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, NodeContent,
    testing::Values(Content{"ShortPooledNameAndText", QStringLiteral("page"), QStringLiteral("1")},
                    Content{"NameAndTextOfOneCharacter", QStringLiteral("p"), QStringLiteral("x")},
                    Content{"NameTooLongForThePool", QString(40, u'n'), QStringLiteral("2")},
                    Content{"TextTooLongForThePool", QStringLiteral("comment"), QString(300, u'w')},
                    Content{"EmptyText", QStringLiteral("check"), QString()},
                    Content{"NonAsciiNameAndText", QString::fromUtf8("Ärger"),
                            QString::fromUtf8("Grüße, 東京")},
                    Content{"CharactersBeyondTheBasicPlane", QString::fromUtf8("n\xF0\x9F\x98\x80"),
                            QString::fromUtf8("\xF0\x9F\x98\x80 smile")},
                    Content{"TextWithEscapes", QStringLiteral("c"), QStringLiteral("a < b & \"c\"")}),
    [](const testing::TestParamInfo<Content>& row) { return std::string(row.param.label); });

TEST(NodeStorage, ANameOrTextSetAgainReplacesTheOneBefore)
{
    Document document;
    document.parse("\xEF\xBB\xBF<r><page url=\"a\">run of the file</page></r>");
    Node* page = document.rootElement()->childAt(0);
    const QString longName(50, u'L');
    for (const QString& name : {longName, QStringLiteral("short"), longName + u'2', QStringLiteral("page")}) {
        page->setName(name);
        EXPECT_EQ(page->name(), name);
    }
    // A comment edited key by key: each text has memory of its own, and the
    // memory in use stays as it was however many keys are typed.
    QString typed(300, u'a');
    std::size_t afterFirstKeys = 0;
    for (int key = 0; key < 1000; ++key) {
        typed[key % typed.size()] = QChar(u'a' + key % 26);
        page->setText(typed);
        ASSERT_EQ(page->text(), typed);
        page->mutableAttributes()[0].value = typed;
        if (key == 100)
            afterFirstKeys = heapInUse();
    }
    EXPECT_LE(heapInUse(), afterFirstKeys + 256);
    page->setText(QStringLiteral("1"));  // back to a text kept by the pool
    EXPECT_EQ(page->text(), u"1");
    EXPECT_EQ(document.serialize(),
              "\xEF\xBB\xBF<r>\r\n  <page url=\"" + typed.toUtf8() + "\">1</page>\r\n</r>\r\n");
}

TEST(NodeStorage, AttributesRemovedAndAddedKeepTheirOrder)
{
    Document document;
    document.parse("\xEF\xBB\xBF<r a=\"1\" b=\"2\" c=\"3\"/>");
    Node* root = document.rootElement();
    root->removeAttributeAt(1);
    root->appendAttribute(QStringLiteral("d"), QString(100, u'4'));
    root->removeAttributeAt(0);
    root->appendAttribute(QStringLiteral("e"), QStringLiteral("5"));
    root->removeAttributeAt(7);  // no such attribute: nothing happens
    const QByteArray expected = "\xEF\xBB\xBF<r c=\"3\" d=\"" + QByteArray(100, '4')
                                + "\" e=\"5\"></r>\r\n";  // the root is never written empty
    EXPECT_EQ(document.serialize().toStdString(), expected.toStdString());
}

/// Nodes nested deeper than any file may be: building, removing and
/// discarding them takes no recursion.
TEST(NodeStorage, AChainDeeperThanTheStackIsRemovedAndDiscarded)
{
    constexpr int kDepth = 300000;
    Document document;
    document.parse("<r/>");
    Node* root = document.rootElement();
    for (int chain = 0; chain < 2; ++chain) {
        Node* node = root->appendElement(QStringLiteral("d"));
        for (int depth = 1; depth < kDepth; ++depth)
            node = node->appendElement(depth % 1000 ? QStringLiteral("d") : QString(30, u'x'));
        node->setText(QString(100, u't'));
    }
    root->removeChild(root->childAt(0));
    ASSERT_EQ(root->childCount(), 1u);
    EXPECT_EQ(root->childAt(0)->childAt(0)->name(), u"d");
}

/// Each node of a file of empty elements costs at most its 64 bytes and its
/// place in its parent's list of children, with a list that grows by doubling
/// giving back what it outgrew.
TEST(NodeStorage, AFileOfEmptyElementsTakesLittleMoreThanANodeEach)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap keeps no count of the bytes in use";
#else
    constexpr std::size_t kElements = 500000;  // past the first blocks, into those of huge pages
    QByteArray bytes = "<r>";
    for (std::size_t i = 0; i < kElements; ++i)
        bytes += "<a/>";
    bytes += "</r>";
    Document().parse("<r><a/></r>");  // the thread's pool of names, which stays, made first
    const std::size_t before = heapInUse();
    {
        Document document;
        document.parse(bytes, std::numeric_limits<std::size_t>::max());
        const Node* root = document.rootElement();
        ASSERT_EQ(root->childCount(), kElements);
        for (const Node* child : root->children())  // the list kept them all through its growth
            ASSERT_TRUE(child->parent() == root && child->name() == u"a");
        const double perNode = double(heapInUse() - before) / double(kElements);
        EXPECT_LE(perNode, 64.0 + 2 * sizeof(Node*)) << perNode;
    }
    EXPECT_LE(heapInUse(), before + 64 * 1024);
#endif
}

TEST(Arena, ARequestWithABlockOfItsOwnGoesBackToTheHeap)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap keeps no count of the bytes in use";
#else
    Arena arena;
    ASSERT_NE(arena.allocate(100, 8), nullptr);  // a shared block, kept until the arena goes
    const std::size_t before = heapInUse();
    for (std::size_t bytes = 1 << 16; bytes <= 1 << 24; bytes *= 2)
        arena.deallocate(arena.allocate(bytes, 8), bytes, 8);  // as a list that doubles leaves its arrays
    EXPECT_LE(heapInUse(), before + 4096);
#endif
}

}  // namespace
