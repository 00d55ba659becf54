/*
 * Checks that saving is stable: once a document has been parsed and serialized, doing so again
 * must give the same bytes, for a table of odd inputs and for random fragment documents. Tree
 * dumps are compared as well, since a save could be stable and still lose content. The remaining
 * tests probe the nesting limit from both sides, through the reader and through a tree built in
 * memory, which the reader's limit does not stop.
 */
#include "support/TreeDump.h"
#include "xml/Document.h"
#include "xml/Reader.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorvel::xml;
using quorvel::xml::testing::dump;
using quorvel::xml::testing::dumpParsed;

namespace {

// A parse error leaves this function as an exception, so it suits only input that loads. The
// random test parses for itself because many of its documents may be refused.
QByteArray save(const QByteArray& input)
{
    Document document;
    document.parse(input);
    return document.serialize();
}

struct OddInput {
    // Becomes part of the GoogleTest test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    QByteArray input;
};

void PrintTo(const OddInput& row, std::ostream* os) { *os << row.name; }

class SaveIsIdempotent : public ::testing::TestWithParam<OddInput> {};

TEST_P(SaveIsIdempotent, SecondSaveGivesTheSameBytesAndTree)
{
    // The first save may lay the document out anew, with CRLF and indentation for instance, so the
    // second is compared with it and not with the input.
    const QByteArray first = save(GetParam().input);
    const QByteArray second = save(first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(dumpParsed(second), dumpParsed(first));
}

TEST_P(SaveIsIdempotent, SavedFileReadsBackAsTheTreeThatWasRead)
{
    // Declarations are rebuilt from their attributes, and markup cut short by
    // the end of the file gains its closing characters: compare the rest.
    const QByteArray input = GetParam().input;
    // The search finds a declaration anywhere, so the row with one inside an element is skipped
    // too. Wrapping the name in std::string compares characters, not pointers. The other unclosed
    // rows are not skipped and must read back as the same tree.
    if (input.contains("<?xml") || std::string(GetParam().name) == "UnclosedTopLevelMarkup")
        GTEST_SKIP() << "node text is completed or rebuilt on save";
    EXPECT_EQ(dumpParsed(save(input)), dumpParsed(input));
}

INSTANTIATE_TEST_SUITE_P(
    Writer, SaveIsIdempotent,
    ::testing::Values(
        OddInput{"OwnTextWithChildren", "<r>  text  <a/>\n tail \n<b/>  </r>"},
        OddInput{"OwnTextEndingInBlanks", "<r><p>x\r\n    <q/></p></r>"},
        OddInput{"RunAfterLastChild", "<r><a/>tail</r>"},
        OddInput{"RunsAroundComments", "<r>x<!--c-->y<?p?>z<![CDATA[c]]>w</r>"},
        OddInput{"TabsAndLfOnly",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n\t<a x='1'>\n\t\t<b/>\n\t</a>\n</r>\n"},
        OddInput{"WhitespaceOnlyElementText", "<r><a>   </a><b>\r\n</b></r>"},
        OddInput{"AttributeOddities", "<r a=1 b c = 'x\"y' d=\"it's\" =\"nameless\" / e/>"},
        OddInput{"QuotesInNames", "<r b\"c\"=\"1\" 'junk' d='2'/>"},
        OddInput{"DocumentTypeAndEntities",
                 "<!DOCTYPE r [<!ENTITY a \"&#60;\"> <!ATTLIST r x CDATA '>'>]><r>&a;&amp;lt;&#x3c;</r>"},
        OddInput{"UnclosedTopLevelMarkup", "<r/><!DOCTYPE r [ 'x"},
        OddInput{"UnclosedTopLevelInstruction", "<r/><?pi ?"},
        OddInput{"UnclosedTopLevelCData", "<r/><![CDATA[x]"},
        OddInput{"NumericReferencesToControls", "<r a=\"&#13;&#10;&#9;\">&#0;&#13;&#10;</r>"},
        OddInput{"InvalidUtf8", "\xEF\xBB\xBF<r>\xE9\xFF\xC3</r>"},
        OddInput{"SeveralRoots", "<a>1</a><b><c/></b><d/>"},
        OddInput{"DeclarationInsideElement", "<r><?xml version='1.0'?><?XML a='b'?></r>"}),
    [](const ::testing::TestParamInfo<OddInput>& row) { return std::string(row.param.name); });

/// Random documents from XML-ish fragments: whatever loads must save the
/// same bytes the second time.
TEST(SaveIsIdempotent, RandomFragmentDocuments)
{
    // Single characters let markup form across fragment borders: "<", "?", "text", "?", ">" in a
    // row make an instruction. C3 A9 is a valid UTF-8 sequence, while a lone E9 before ASCII is
    // not.
    const std::vector<QByteArray> fragments{"<a>",
                                            "</a>",
                                            "<b x='1' y=\"&amp;\">",
                                            "</b>",
                                            "<c/>",
                                            "text",
                                            " ",
                                            "\r\n",
                                            "\t",
                                            "&amp;",
                                            "&lt;",
                                            "&",
                                            ";",
                                            "&#233;",
                                            "<!--c-->",
                                            "<!--",
                                            "-->",
                                            "<![CDATA[d]]>",
                                            "<?p q?>",
                                            "<?xml encoding='UTF-8'?>",
                                            "<!DOCTYPE r [",
                                            "]>",
                                            "'",
                                            "\"",
                                            "<",
                                            ">",
                                            "=",
                                            "/",
                                            "\xC3\xA9",
                                            "\xE9",
                                            "<r>",
                                            "</r>",
                                            "<a/>",
                                            "<A>",
                                            "</ a >",
                                            "?",
                                            "!",
                                            "[",
                                            "]"};
    // The standard fixes the output of mt19937 for a given seed, but not that of its
    // distributions. Taking remainders therefore gives the same documents on every platform, and a
    // failure can be repeated.
    std::mt19937 random(20261215);
    int loaded = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray input = "<r>";
        const int count = 1 + int(random() % 24);
        for (int i = 0; i < count; ++i)
            input += fragments[random() % fragments.size()];
        // Without this tag the document loads only if the fragments happen to close the root
        // themselves.
        if (random() % 2)
            input += "</r>";
        Document document;
        try {
            document.parse(input);
        } catch (const XmlError&) {
            // Refusing the input is a valid outcome, but only as an XmlError; another exception
            // type fails the test. Refusing the writer's own output, below, is a failure.
            continue;
        }
        ++loaded;
        const QByteArray first = document.serialize();
        Document again;
        ASSERT_NO_THROW(again.parse(first)) << input.toStdString();
        ASSERT_EQ(again.serialize(), first) << "input: " << input.toStdString();
    }
    EXPECT_GT(loaded, 1000);  // the generator must reach the writer often enough to mean something
}

/// \a depth elements nested in one another around the text "x".
QByteArray nested(std::size_t depth, const QByteArray& innermost = "x")
{
    // An element passed as innermost adds a level: nested(256, "<Last/>") is 257 deep.
    const auto levels = qsizetype(depth);
    return QByteArray("<a>").repeated(levels) + innermost + QByteArray("</a>").repeated(levels);
}

TEST(DeepNesting, ElementsAtTheDeepestLevelLoad)
{
    Document document;
    ASSERT_NO_THROW(document.parse(nested(kMaxNestingDepth)));
    std::size_t levels = 0;
    // The count matches the limit only if the text "x" is held by the innermost element itself and
    // is not a child node.
    for (const Node* node = document.rootElement(); node; node = node->childAt(0))
        ++levels;
    EXPECT_EQ(levels, kMaxNestingDepth);
}

struct TooDeep {
    const char* name;
    QByteArray input;
    std::string expected;
};

void PrintTo(const TooDeep& row, std::ostream* os) { *os << row.name; }

class DeeperThanTheLimit : public ::testing::TestWithParam<TooDeep> {};

TEST_P(DeeperThanTheLimit, FailsNamingTheElement)
{
    // dumpParsed returns a reader failure as text starting with "error: ", so the whole message is
    // compared and no exception has to be caught.
    EXPECT_EQ(dumpParsed(GetParam().input), GetParam().expected);
}

// The messages spell out 256, so changing kMaxNestingDepth means changing them too. In the
// unclosed row the depth error must come before the missing end tags are noticed, which shows that
// reading stops at the limit.
INSTANTIATE_TEST_SUITE_P(
    DeepNesting, DeeperThanTheLimit,
    ::testing::Values(TooDeep{"OneLevelBeyond", nested(kMaxNestingDepth + 1),
                              "error: Element a is nested deeper than 256 levels"},
                      TooDeep{"EmptyElementOneLevelBeyond", nested(kMaxNestingDepth, "<Last/>"),
                              "error: Element Last is nested deeper than 256 levels"},
                      TooDeep{"HundredThousandLevels", nested(100000),
                              "error: Element a is nested deeper than 256 levels"},
                      TooDeep{"UnclosedHundredThousandLevels", "<r>" + QByteArray("<a>").repeated(100000),
                              "error: Element a is nested deeper than 256 levels"}),
    [](const ::testing::TestParamInfo<TooDeep>& row) { return std::string(row.param.name); });

TEST(DeepNesting, DeepestTreeSavesAndReadsBack)
{
    // The innermost of 256 elements has 255 around it, so its line starts with 2 * 255 = 510
    // blanks.
    const QByteArray saved = save(nested(kMaxNestingDepth));
    EXPECT_EQ(save(saved), saved);
    EXPECT_TRUE(saved.contains("\r\n" + QByteArray(2 * (kMaxNestingDepth - 1), ' ') + "<a>x</a>\r\n"));
}

TEST(DeepNesting, TreeBuiltDeeperThanTheLimitWritesInLinearSize)
{
    // Deeper than any file the reader accepts: indentation stops growing at
    // the limit, so the output stays linear in the number of elements.
    constexpr int kLevels = 5000;
    Document document;
    // appendNew takes each new element's parent from the call before, which makes a chain of 5000
    // without passing through the reader.
    Node* element = &document.top();
    for (int level = 0; level < kLevels; ++level)
        element = element->appendNew(NodeKind::Element, QStringLiteral("a"), {});
    const QByteArray saved = document.serialize();
    // At a limit of 256 the widest indent is 512 blanks, and a 513th must not appear. The size
    // bound is then 2 * 5000 * (512 + 12) = 5,240,000 bytes, where indentation growing with every
    // level would need about 50 million.
    const QByteArray widestIndent = "\r\n" + QByteArray(2 * kMaxNestingDepth, ' ') + "<a>";
    EXPECT_TRUE(saved.contains(widestIndent));
    EXPECT_FALSE(saved.contains("\r\n" + QByteArray(2 * kMaxNestingDepth + 1, ' ')));
    // Two lines an element, its start and its end tag, each at most that wide.
    EXPECT_LT(saved.size(), 2 * qsizetype(kLevels) * (2 * qsizetype(kMaxNestingDepth) + 12));
}

TEST(DeepNesting, UnclosedDeepNestingFailsWithTheInnermostName)
{
    // The root, 254 nested elements and the last one make exactly 256 levels, so the depth limit
    // is not hit and the missing end tag is what gets reported.
    const QByteArray input = "<r>" + QByteArray("<a>").repeated(kMaxNestingDepth - 2) + "<last>";
    EXPECT_EQ(dumpParsed(input), "error: Missing close tag in element last");
}

}  // namespace
