#include "survey/TreeOperations.h"

#include "xml/TextCodec.h"
#include "xml/TreeWalk.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace quorvel::survey {

using xml::Node;

namespace {

/// The first element below \a start, in document order (each child, then its
/// subtree, then the next child), for which \a matches holds.
template <typename Predicate>
Node* firstInDocumentOrder(const Node& start, Predicate matches)
{
    Node* found = nullptr;
    const auto visit = [&](Node& node, int) {
        if (!node.isElement())
            return xml::Walk::Over;
        if (!matches(node))
            return xml::Walk::Into;
        found = &node;
        return xml::Walk::Stop;
    };
    xml::WalkStack<Node> stack;
    for (Node* child : start.children())
        if (!xml::walkTree(*child, visit, stack))
            break;
    return found;
}

const xml::Attribute* findAttributeIgnoringCase(const Node& element, QStringView name)
{
    for (const xml::Attribute& attribute : element.attributes())
        if (sameIgnoringCase(attribute.name, name))
            return &attribute;
    return nullptr;
}

/// Length of the hexadecimal prefix ("$", "x", "X", "0x", "0X") at the start
/// of \a digits, or 0 when the number is decimal.
qsizetype hexPrefixLength(QStringView digits)
{
    if (digits.startsWith(u'$') || digits.startsWith(u'x') || digits.startsWith(u'X'))
        return 1;
    if (digits.startsWith(u"0x") || digits.startsWith(u"0X"))
        return 2;
    return 0;
}

/// The magnitude of \a digits in \a base, or nothing when a character is not
/// a digit of that base, there are no digits, or the magnitude passes 2^31.
std::optional<qint64> parseMagnitude(QStringView digits, int base)
{
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    if (digits.isEmpty())
        return std::nullopt;
    qint64 magnitude = 0;
    for (QChar c : digits) {
        const int digit = xml::hexDigitValue(c.unicode());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return magnitude;
}

}  // namespace

/// A hexadecimal number is read like a decimal one: its sign applies to its
/// magnitude, and the signed result must fit into 32 bits, so "$FFFFFFFF" is
/// out of range rather than -1.
std::optional<int> readWholeNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    QStringView rest = text.mid(start);
    const bool negative = rest.startsWith(u'-');
    if (negative || rest.startsWith(u'+'))
        rest = rest.mid(1);
    const qsizetype prefix = hexPrefixLength(rest);
    const std::optional<qint64> magnitude = parseMagnitude(rest.mid(prefix), prefix ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    const qint64 value = negative ? -*magnitude : *magnitude;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

const QString& elementName(const Node& element) { return element.name(); }

std::size_t childCount(const Node& element) { return element.childCount(); }

Node* childAt(const Node& element, std::size_t index) { return element.childAt(index); }

Node* findChild(const Node& element, QStringView name)
{
    for (const auto& child : element.children())
        if (child->isElement() && sameIgnoringCase(child->name(), name))
            return child;
    return nullptr;
}

Node* findOrAddChild(Node& element, const QString& name)
{
    if (Node* found = findChild(element, name))
        return found;
    return addChild(element, name);
}

/// The reader keeps own text before the first child node only when it is
/// more than white space, and the writer leaves blank own text out: once
/// the element has a child, blank own text would not come back from its file.
Node* addChild(Node& element, const QString& name)
{
    if (element.childCount() == 0 && !element.text().isEmpty() && !xml::hasNonXmlSpace(element.text()))
        element.setText(QString());
    return element.appendElement(name);
}

Node* findChildByAttributeValue(const Node& element, QStringView elementName, QStringView attributeName,
                                QStringView value, bool recursive)
{
    QString scratch;
    const auto matches = [&](const Node& candidate) {
        if (!sameIgnoringCase(candidate.name(), elementName))
            return false;
        const xml::Attribute* attribute = findAttributeIgnoringCase(candidate, attributeName);
        return attribute && sameIgnoringCase(attribute->value.view(scratch), value);
    };
    if (recursive)
        return firstInDocumentOrder(element, matches);
    for (const auto& child : element.children())
        if (child->isElement() && matches(*child))
            return child;
    return nullptr;
}

void findDescendants(const Node& element, QStringView name, std::vector<Node*>& out)
{
    out.clear();
    firstInDocumentOrder(element, [&](Node& candidate) {
        if (sameIgnoringCase(candidate.name(), name))
            out.push_back(&candidate);
        return false;
    });
}

/// A run of text among child nodes is read only after a child node, so in
/// the file it belongs to the node before it. Left behind by that node, it
/// would join the text before it or become its parent's own text when the
/// file is read again; it goes with the element instead.
void deleteElement(Node& element)
{
    Node* parent = element.parent();
    if (!parent)
        return;
    const auto siblings = parent->children();
    const auto at = std::find(siblings.begin(), siblings.end(), &element);
    if (at == siblings.end())
        return;
    Node* trailingText =
        (at + 1 != siblings.end() && (*(at + 1))->kind() == xml::NodeKind::Text) ? *(at + 1) : nullptr;
    parent->removeChild(&element);
    if (trailingText)
        parent->removeChild(trailingText);
}

bool hasAttribute(const Node& element, QStringView name)
{
    return findAttributeIgnoringCase(element, name) != nullptr;
}

QString readAttribute(const Node& element, QStringView name, const QString& fallback)
{
    return element.attribute(name, fallback);
}

void writeAttribute(Node& element, const QString& name, const QString& value)
{
    for (xml::Attribute& attribute : element.mutableAttributes()) {
        if (sameIgnoringCase(attribute.name, name)) {
            attribute.value = value;
            return;
        }
    }
    element.appendAttribute(name, value);
}

void removeAttribute(Node& element, QStringView name)
{
    const std::span<const xml::Attribute> attributes = element.attributes();
    for (std::size_t i = attributes.size(); i-- > 0;)
        if (sameIgnoringCase(attributes[i].name, name))
            element.removeAttributeAt(i);
}

QString readChildText(const Node& element, QStringView name, const QString& fallback)
{
    const Node* child = findChild(element, name);
    return child ? child->text() : fallback;
}

void writeChildText(Node& element, const QString& name, const QString& text)
{
    findOrAddChild(element, name)->setText(text);
}

QString elementText(const Node& element) { return element.text(); }

void setIntegerText(Node& element, int value) { element.setText(QString::number(value)); }

std::optional<int> readIntegerText(const Node& element) { return readWholeNumber(element.text()); }

}  // namespace quorvel::survey
