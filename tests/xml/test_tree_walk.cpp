/*
 * Pins down the order, the depths and the early endings of walkTree() and walkBelow(), and the
 * levels treeDepth() counts. Most tests parse a small document, walk it with a visitor that notes
 * its calls in a string, and compare that string with the expected one, so a changed order shows
 * as readable text. The visitors differ on purpose in form: enter and leave return nothing or a
 * Walk, and one visitor is a plain function. The deep chain is built node by node instead, and its
 * visitor only counts.
 */
#include "xml/Document.h"
#include "xml/TreeWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

using namespace quorvel::xml;

namespace {

/// A node as the walk reports it: its name, or its kind's first letter and text.
std::string label(const Node& node)
{
    if (node.isElement())
        return node.name().toStdString();
    // Only comments get '#'; any other kind that is not an element, text included, gets the quote
    // mark.
    return (node.kind() == NodeKind::Comment ? "#" : "'") + node.text().toStdString();
}

/// Records "+name@depth" on enter and "-name@depth" on leave; the node named
/// \a skip is walked over, and the walk stops at the node named \a stop.
struct Recorder {
    std::string events;
    std::string skip;
    std::string stop;

    Walk enter(const Node& node, int depth)
    {
        events += "+" + label(node) + "@" + std::to_string(depth) + " ";
        // The event is written before this test, so the enter of the stop node still shows. An
        // empty stop or skip matches no named element, but document.top() has an empty label, so a
        // Recorder has to start at the root element or below.
        if (label(node) == stop)
            return Walk::Stop;
        return label(node) == skip ? Walk::Over : Walk::Into;
    }
    void leave(const Node& node, int depth)
    {
        events += "-" + label(node) + "@" + std::to_string(depth) + " ";
    }
};

struct WalkCase {
    const char* name;
    const char* xml;
    std::string skip;
    std::string stop;
    std::string expected;  // the events of a walk from the root element
};

class TreeWalkOrder : public testing::TestWithParam<WalkCase> {};

TEST_P(TreeWalkOrder, EntersAndLeavesInDocumentOrderWithDepths)
{
    Document document;
    document.parse(GetParam().xml);
    Recorder recorder{{}, GetParam().skip, GetParam().stop};
    const bool finished = walkTree(*document.rootElement(), recorder);
    EXPECT_EQ(recorder.events, GetParam().expected);
    // Skipping a subtree, even the root's, still counts as a finished walk; Walk::Stop makes the
    // result false.
    EXPECT_EQ(finished, GetParam().stop.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TreeWalk, TreeWalkOrder,
    testing::Values(
        WalkCase{"LoneRoot", "<a/>", "", "", "+a@0 -a@0 "},
        WalkCase{"Siblings", "<a><b/><c/></a>", "", "", "+a@0 +b@1 -b@1 +c@1 -c@1 -a@0 "},
        WalkCase{"Nested", "<a><b><c/></b><d/></a>", "", "", "+a@0 +b@1 +c@2 -c@2 -b@1 +d@1 -d@1 -a@0 "},
        WalkCase{"LeavesOfEveryKind", "<a><!--n-->x<b/>y</a>", "", "",
                 "+a@0 +#n@1 -#n@1 +'x@1 -'x@1 +b@1 -b@1 +'y@1 -'y@1 -a@0 "},
        WalkCase{"SkippedSubtreeIsNotLeft", "<a><b><c/></b><d/></a>", "b", "", "+a@0 +b@1 +d@1 -d@1 -a@0 "},
        WalkCase{"SkippedRootEndsTheWalk", "<a><b/></a>", "a", "", "+a@0 "},
        WalkCase{"StopEndsTheWalkAtOnce", "<a><b><c/></b><d/></a>", "", "c", "+a@0 +b@1 +c@2 "}),
    [](const testing::TestParamInfo<WalkCase>& row) { return std::string(row.param.name); });

TEST(TreeWalk, WalkBelowLeavesTheRootOutAndStartsAtDepthOne)
{
    Document document;
    document.parse("<a><b><c/></b></a>");
    Recorder recorder;
    walkBelow(*document.rootElement(), recorder);
    EXPECT_EQ(recorder.events, "+b@1 +c@2 -c@2 -b@1 ");
}

TEST(TreeWalk, LeaveMayStopTheWalk)
{
    Document document;
    document.parse("<a><b/><c/></a>");
    std::string left;
    // Here enter returns nothing and leave returns a Walk, the reverse of Recorder. Leaving b
    // stops the walk, so neither c nor a is added to left.
    struct StopAfterB {
        // A reference, because the visitor is passed as a temporary and its result must outlive
        // it.
        std::string& left;
        void enter(const Node&, int) {}
        Walk leave(const Node& node, int)
        {
            left += label(node);
            return label(node) == "b" ? Walk::Stop : Walk::Into;
        }
    };
    EXPECT_FALSE(walkTree(*document.rootElement(), StopAfterB{left}));
    EXPECT_EQ(left, "b");
}

TEST(TreeWalk, AFunctionVisitorIsCalledForEveryNode)
{
    Document document;
    document.parse("<a><b/>text<c><d/></c></a>");
    std::string entered;
    // The top node has depth 0 and an empty name, so the expected text begins with a bare "0 " and
    // the root element follows at depth 1.
    walkTree(std::as_const(document.top()), [&entered](const Node& node, int depth) {
        entered += label(node) + std::to_string(depth) + " ";
    });
    EXPECT_EQ(entered, "0 a1 b2 'text2 c2 d3 ");
}

TEST(TreeWalk, ADeepChainIsWalkedWithoutTheCallStack)
{
    constexpr int kDepth = 200000;
    Document document;
    Node* node = &document.top();
    for (int level = 0; level < kDepth; ++level)
        node = node->appendElement(QStringLiteral("e"));

    int entered = 0;
    int deepestLeft = 0;
    // One more than the deepest level, so that the first leave, at depth kDepth, already fits the
    // rule that each leave is one level above the last: 200000, 199999 and so on down to 0.
    int lastLeftDepth = kDepth + 1;
    bool leftInnermostFirst = true;
    struct Counter {
        int& entered;
        int& deepestLeft;
        int& lastLeftDepth;
        bool& leftInnermostFirst;
        void enter(const Node&, int) { ++entered; }
        void leave(const Node&, int depth)
        {
            deepestLeft = std::max(deepestLeft, depth);
            leftInnermostFirst = leftInnermostFirst && depth == lastLeftDepth - 1;
            lastLeftDepth = depth;
        }
    };
    EXPECT_TRUE(walkTree(document.top(), Counter{entered, deepestLeft, lastLeftDepth, leftInnermostFirst}));
    // The top node is entered too, besides the kDepth elements.
    EXPECT_EQ(entered, kDepth + 1);
    EXPECT_EQ(deepestLeft, kDepth);
    EXPECT_TRUE(leftInnermostFirst);
    EXPECT_EQ(lastLeftDepth, 0);
    EXPECT_EQ(treeDepth(document.top()), kDepth);
}

TEST(TreeWalk, TreeDepthCountsLevelsBelowTheRoot)
{
    Document document;
    EXPECT_EQ(treeDepth(document.top()), 0);
    document.parse("<a><b><c/></b><d/></a>");
    // The longest path is top, a, b, c, three levels below the top node; the branch to d is one
    // shorter.
    EXPECT_EQ(treeDepth(document.top()), 3);
    EXPECT_EQ(treeDepth(*document.rootElement()), 2);
}

}  // namespace
