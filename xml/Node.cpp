#include "xml/Node.h"

#include "CharScan.h"
#include "xml/Arena.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

namespace quorvel::xml {

Node::Node(std::pmr::memory_resource* arena, NodeKind kind, QString name, QString text)
    : m_kind(kind), m_name(std::move(name)), m_text(std::move(text)), m_attributes(arena), m_children(arena)
{
}

Node::~Node()
{
    if (!m_children.empty())
        disposeChildren();
    if (m_ownerSlot != 0)
        static_cast<Arena*>(resource())->stringOwners()[m_ownerSlot - 1] = nullptr;
}

void Node::registerStringOwner()
{
    if (m_ownerSlot != 0)
        return;
    Arena* arena = static_cast<Arena*>(resource());
    if (arena->stringOwners().size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    m_ownerSlot = std::uint32_t(arena->addStringOwner(this));
}

void Node::noteStrings()
{
    if (m_ownerSlot != 0)
        return;
    bool holds = ownsCharacters(m_name) || m_text.holdsMemory();
    for (const Attribute& attribute : m_attributes)
        holds = holds || ownsCharacters(attribute.name) || attribute.value.holdsMemory();
    if (holds)
        registerStringOwner();
}

void Node::setName(QString name)
{
    if (ownsCharacters(name))
        registerStringOwner();
    m_name = std::move(name);
}

void Node::setText(NodeText text)
{
    if (text.holdsMemory())
        registerStringOwner();
    m_text = std::move(text);
}

Node::Attributes& Node::mutableAttributes()
{
    registerStringOwner();  // whatever the caller puts there
    return m_attributes;
}

void Node::disposeChildren()
{
    // Walks down the last children to a leaf, takes it from its parent and
    // disposes of it, then climbs back: the parent pointers lead the way, so
    // nesting depth costs neither call stack nor a list of pending nodes.
    Node* node = this;
    while (true) {
        while (!node->m_children.empty())
            node = node->m_children.back();
        if (node == this)
            return;
        Node* parent = node->m_parent;
        parent->m_children.pop_back();
        dispose(node);
        node = parent;
    }
}

void Node::releaseDescendants() noexcept
{
    for (Node* owner : static_cast<Arena*>(resource())->stringOwners())
        if (owner && owner != this)
            owner->releaseStrings();
    m_children.clear();
}

void Node::releaseStrings()
{
    m_name = QString();
    m_text = QString();
    m_attributes.clear();
}

void Node::dispose(Node* node)
{
    std::pmr::memory_resource* resource = node->resource();
    node->~Node();
    resource->deallocate(node, sizeof(Node), alignof(Node));
}

const Attribute* Node::findAttribute(QStringView name) const
{
    for (const Attribute& attribute : m_attributes)
        if (equalsAsciiCaseInsensitive(attribute.name, name))
            return &attribute;
    return nullptr;
}

QString Node::attribute(QStringView name, const QString& fallback) const
{
    const Attribute* found = findAttribute(name);
    return (found && !found->value.isEmpty()) ? found->value.toString() : fallback;
}

void Node::appendAttribute(QString name, QString value)
{
    if (ownsCharacters(name) || ownsCharacters(value))
        registerStringOwner();
    m_attributes.push_back({std::move(name), std::move(value)});
}

Node* Node::childAt(std::size_t index) const
{
    return index < m_children.size() ? m_children[index] : nullptr;
}

Node* Node::appendNew(NodeKind kind, QString name, QString text)
{
    std::pmr::memory_resource* arena = resource();
    void* memory = arena->allocate(sizeof(Node), alignof(Node));
    Node* child = new (memory) Node(arena, kind, std::move(name), std::move(text));
    child->m_parent = this;
    try {
        child->noteStrings();
        m_children.push_back(child);
    } catch (...) {
        dispose(child);
        throw;
    }
    return child;
}

void Node::removeChild(const Node* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    Node* removed = *it;
    m_children.erase(it);
    dispose(removed);
}

QStringView nodeKindName(NodeKind kind)
{
    // In the order of NodeKind.
    static constexpr std::array<std::u16string_view, 7> kNames{u"element",     u"comment", u"cdata", u"pi",
                                                               u"declaration", u"markup",  u"text"};
    return kNames[static_cast<std::size_t>(kind)];
}

bool equalsAsciiCaseInsensitive(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= u'A' && x <= u'Z')
            x = x - u'A' + u'a';
        if (y >= u'A' && y <= u'Z')
            y = y - u'A' + u'a';
        if (x != y)
            return false;
    }
    return true;
}

/// Text in ASCII folds letter by letter to ASCII, so two ASCII texts are
/// compared without the Unicode tables. Case folding never changes a text's
/// length, so texts of different lengths never match. Any character outside
/// ASCII leaves the decision to Qt: U+212A KELVIN SIGN equals "k".
bool sameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i];
        const char16_t q = y[i];
        if ((p | q) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (p == q)
            continue;
        const char16_t folded = p | 0x20;
        if (folded != (q | 0x20) || folded < u'a' || folded > u'z')
            return false;
    }
    return true;
}

bool hasNonXmlSpace(QStringView s) { return skipXmlSpace(s.utf16(), 0, s.size()) < s.size(); }

}  // namespace quorvel::xml
