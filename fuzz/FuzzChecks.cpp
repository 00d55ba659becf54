/*
 * Runs arbitrary bytes through the XML reader, the survey checks and the writer, and compares
 * trees that should be equal. A parse that ends in an XmlError is a normal outcome, so the checks
 * stop there quietly, while another exception ends the run. The two checks that return a string
 * rest on Comparison, which walks two trees side by side and describes the first difference; a
 * null string means there is none. Its two flags set which differences are forgiven, and each
 * caller picks them by how the expected tree came about.
 */
#include "FuzzChecks.h"

#include "survey/OpenChecks.h"
#include "survey/SurveyModel.h"
#include "survey/TreeOperations.h"
#include "xml/Document.h"
#include "xml/MarkupScan.h"
#include "xml/TreeWalk.h"

#include <vector>

namespace quorvel::fuzz {

using xml::Attribute;
using xml::Document;
using xml::Node;
using xml::NodeKind;
using xml::XmlError;

namespace {

// Catches XmlError alone, so that another exception leaves the check and shows up as a failure.
// After false, no caller looks at the document again.
bool parses(Document& document, const QByteArray& bytes)
{
    try {
        document.parse(bytes);
        return true;
    } catch (const XmlError&) {
        return false;
    }
}

void readEveryChildAsNumber(const Node& element)
{
    for (const auto& child : element.children()) {
        if (!child->isElement())
            continue;
        survey::readIntegerText(*child);  // nothing when not a number: what the callers report to the user
    }
}

void walkSites(Node& sites)
{
    std::vector<Node*> items;
    survey::findDescendants(sites, u"item", items);
    for (Node* item : items) {
        survey::readAttribute(*item, u"name", QStringLiteral("unnamed"));
        survey::readChildText(*item, u"title");
        survey::findChildByAttributeValue(*item, u"page", u"url", u"index.html", true);
        readEveryChildAsNumber(*item);
    }
    if (items.empty())
        return;
    // The deletion has to come last: with a single item, front and back are the same node. The
    // test above keeps both calls off an empty list.
    survey::writeAttribute(*items.front(), QStringLiteral("name"), QStringLiteral("renamed"));
    survey::setIntegerText(*survey::findOrAddChild(*items.front(), QStringLiteral("state")), -1);
    survey::deleteElement(*items.back());
}

/// How a node of the tree that was read compares with the one read back
/// from the file written from it. The writer rebuilds a declaration from its
/// attributes, leaving out empty ones, and closes "<!" markup cut short by
/// the end of the file; every other difference is a fault.
struct Comparison {
    // True when the expected tree may hold what the writer normalises, false when it was itself
    // read from a saved file and must come back exactly.
    bool firstGeneration = false;
    /// Compares an element's character data as one text, however it is split
    /// between its own text and text runs among its children.
    bool joinTextRuns = false;

    std::vector<const Node*> comparedChildren(const Node& node) const
    {
        // With joinTextRuns the text children drop out, because characterData already counts them
        // and a different split must not change the number of children.
        std::vector<const Node*> kept;
        for (const Node* child : node.children())
            if (!(joinTextRuns && child->kind() == NodeKind::Text))
                kept.push_back(child);
        return kept;
    }

    QString characterData(const Node& node) const
    {
        // With joinTextRuns, an element's own text "ab" and its text children "c" and "d" give
        // "abcd", whatever stands between the runs. Text further down is compared at the child
        // that holds it.
        QString text = expectedText(node);
        if (joinTextRuns && node.isElement())
            for (const Node* child : node.children())
                if (child->kind() == NodeKind::Text)
                    text += child->text();
        return text;
    }

    QString expectedText(const Node& node) const
    {
        if (firstGeneration && node.kind() == NodeKind::Markup) {
            // A negative end means the markup was still open where its text stopped; the closers
            // are what the writer adds to finish it.
            const xml::MarkupEnd end = xml::scanMarkup(node.text());
            if (end.end < 0)
                return node.text() + end.closers;
        }
        return node.text();
    }

    std::vector<Attribute> expectedAttributes(const Node& node) const
    {
        // A declaration read with version="1.0" and encoding="" is expected back with the version
        // alone. On other nodes an empty value is kept and must return.
        std::vector<Attribute> kept;
        for (const Attribute& a : node.attributes())
            if (!(firstGeneration && node.kind() == NodeKind::Declaration && a.value.isEmpty()))
                kept.push_back(a);
        return kept;
    }

    // Compares two nodes by themselves; of their children only the number and, when joined, the
    // text runs count.
    QString differenceAt(const Node& expected, const Node& actual) const
    {
        if (expected.kind() != actual.kind())
            return QStringLiteral("node kind");
        if (expected.name() != actual.name())
            return QStringLiteral("element name \"%1\" read back as \"%2\"")
                .arg(expected.name(), actual.name());
        // The text of a rebuilt declaration may differ from what was read, so only its attributes
        // are compared.
        const bool rebuiltDeclaration = firstGeneration && expected.kind() == NodeKind::Declaration;
        if (!rebuiltDeclaration && characterData(expected) != characterData(actual))
            return QStringLiteral("text \"%1\" read back as \"%2\"")
                .arg(characterData(expected), characterData(actual));
        const std::vector<Attribute> attributes = expectedAttributes(expected);
        if (attributes.size() != actual.attributes().size())
            return QStringLiteral("attribute count of \"%1\"").arg(expected.name());
        // Attributes are matched by place, so a changed order is a difference too. The size test
        // above keeps the index within both lists.
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const Attribute& a = attributes[i];
            const Attribute& b = actual.attributes()[i];
            const QString expectedValue = a.value.toString();
            const QString actualValue = b.value.toString();
            if (a.name != b.name || expectedValue != actualValue)
                return QStringLiteral("attribute %1=\"%2\" read back as %3=\"%4\"")
                    .arg(a.name, expectedValue, b.name, actualValue);
        }
        if (comparedChildren(expected).size() != comparedChildren(actual).size())
            return QStringLiteral("child count of \"%1\": %2 read back as %3")
                .arg(expected.name())
                .arg(comparedChildren(expected).size())
                .arg(comparedChildren(actual).size());
        return {};
    }

    /// The compared nodes of the tree below \a root, \a root first, in document order.
    std::vector<const Node*> comparedInDocumentOrder(const Node& root) const
    {
        std::vector<const Node*> nodes;
        xml::walkTree(root, [&](const Node& node, int depth) {
            // The depth test keeps the root in the list even when it is a text node itself.
            if (depth > 0 && joinTextRuns && node.kind() == NodeKind::Text)
                return xml::Walk::Over;
            nodes.push_back(&node);
            return xml::Walk::Into;
        });
        return nodes;
    }

    /// The first difference in document order. Up to the first node whose
    /// compared children differ in number, both trees have the same shape,
    /// so the nodes at one place of the two orders correspond.
    QString difference(const Node& expected, const Node& actual) const
    {
        const std::vector<const Node*> a = comparedInDocumentOrder(expected);
        const std::vector<const Node*> b = comparedInDocumentOrder(actual);
        // If a node has three children in one tree and two in the other, differenceAt reports it
        // at that node, before the places of its descendants could be paired wrongly. Stopping at
        // the shorter list therefore hides nothing.
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (QString found = differenceAt(*a[i], *b[i]); !found.isNull())
                return found;
        return {};
    }
};

}  // namespace

void readAnyBytes(const QByteArray& bytes)
{
    Document document;
    parses(document, bytes);
}

void checkAsSurvey(const QByteArray& bytes)
{
    // Each version gets a freshly parsed document, because walkSites edits the tree. Bytes that
    // fail to parse once would fail for the other versions too, hence the return.
    for (const QString& version : {QStringLiteral("1.0"), QStringLiteral("2.0"), QString()}) {
        Document document;
        if (!parses(document, bytes))
            return;
        // A result that tests true is a refusal. Only an accepted survey goes on, and the
        // dereference of sitesElement below relies on that.
        if (survey::checkOpenedSurvey(document, version))
            continue;
        walkSites(*survey::sitesElement(document));
        // The depth is measured after the edits, on the tree that is about to be written.
        if (xml::treeDepth(document.top()) <= kDeepestSerializedNesting)
            document.serialize();
    }
}

QString saveIdempotenceFailure(const QByteArray& bytes)
{
    Document read;
    if (!parses(read, bytes) || xml::treeDepth(read.top()) > kDeepestSerializedNesting)
        return {};
    const QByteArray first = read.serialize();
    Document second;
    if (!parses(second, first))
        return QStringLiteral("the saved file does not load");
    // The first save may rebuild declarations and close cut markup, so this comparison allows for
    // both. Text runs are not joined, since both trees come from the parser.
    if (QString found = Comparison{true, false}.difference(read.top(), second.top()); !found.isNull())
        return QStringLiteral("first save: ") + found;
    const QByteArray secondBytes = second.serialize();
    if (secondBytes != first)
        return QStringLiteral("the second save wrote other bytes");
    Document third;
    if (!parses(third, secondBytes))
        return QStringLiteral("the second save does not load");
    // What was read from a saved file has been normalised already, so no difference is forgiven
    // here.
    if (QString found = Comparison{false, false}.difference(second.top(), third.top()); !found.isNull())
        return QStringLiteral("second save: ") + found;
    return {};
}

QString readBackDifference(const Node& inMemory, const Node& readBack)
{
    // The tree in memory may hold empty declaration attributes, cut markup and split text, so both
    // allowances are on.
    return Comparison{true, true}.difference(inMemory, readBack);
}

}  // namespace quorvel::fuzz
