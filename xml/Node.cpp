/*
 * Builds, edits and tears down the nodes of a document tree whose nodes and arrays lie in one
 * arena. A node finds that arena through its own child block or, while it has none, through its
 * parent's, so a parent gets its block before its first child is made. Nodes that may hold heap
 * strings enter themselves in the arena's list of string owners. Teardown then has two ways:
 * destroying nodes one by one, deepest first, or freeing just the listed strings when the whole
 * arena is about to go.
 */
#include "xml/Node.h"

#include "CharScan.h"
#include "xml/Arena.h"
#include "xml/StringPool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace quorvel::xml {

namespace {

// Counts and owner slots are kept in 32 bits, so growth past this is refused with std::bad_alloc
// instead of wrapping round.
constexpr std::size_t kLargestCount = std::numeric_limits<std::uint32_t>::max();

/// The room an attribute array has for \a count attributes: the next power of two.
std::size_t attributeCapacity(std::size_t count) { return count == 0 ? 0 : std::bit_ceil(count); }

/// Gives back the memory of \a list, a node's list of children, unless it is
/// the empty one a top node starts with.
template <typename List>
void freeChildList(Arena& arena, List* list)
{
    if (list && list->capacity != 0)
        arena.deallocate(list, sizeof(List) + list->capacity * sizeof(Node*), alignof(List));
}

}  // namespace

// A top node has no parent to reach the arena through, so it starts with a child block of capacity
// 0 that carries just the arena pointer.
Node::Node(Arena& arena, NodeKind kind) : m_kind(kind)
{
    static_assert(sizeof(ChildBlock) <= sizeof(void*) * 2);
    m_children = new (arena.topListRoom()) ChildBlock{&arena, 0};
}

Node::~Node()
{
    // Fetched first, because the child block that leads to the arena is freed below.
    Arena& arena = this->arena();
    if (m_childCount != 0)
        disposeChildren();
    // The slot is emptied, not erased, so the slots of other nodes stay right and
    // releaseDescendants() skips this one.
    if (m_ownerSlot != 0)
        arena.stringOwners()[m_ownerSlot - 1] = nullptr;
    destroyAttributes();
    if (m_attributes)
        arena.deallocate(m_attributes, attributeCapacity(m_attributeCount) * sizeof(Attribute),
                         alignof(Attribute));
    freeChildList(arena, m_children);
    releaseName();
}

// Callers register before they store a string, so a throw here leaves no heap string that the list
// does not know of. The slot is kept until the node is destroyed, even if its strings go earlier.
void Node::registerStringOwner()
{
    if (m_ownerSlot != 0)
        return;
    Arena& arena = this->arena();
    if (arena.stringOwners().size() >= kLargestCount)
        throw std::bad_alloc();
    m_ownerSlot = std::uint32_t(arena.addStringOwner(this));
}

void Node::releaseName() noexcept
{
    if (m_ownsName)
        delete m_name;
    m_name = nullptr;
    m_ownsName = false;
}

void Node::setName(QString name)
{
    if (name.isNull()) {
        releaseName();
        return;
    }
    // A pooled string is shared by address and never deleted here, so the node needs no owner slot
    // for it.
    if (const QString* lasting = StringPool::local().lasting(name)) {
        releaseName();
        m_name = lasting;
        return;
    }
    registerStringOwner();
    // The cast is sound because an owned name was created as a non-const QString; assigning to it
    // saves a new allocation.
    if (m_ownsName) {
        *const_cast<QString*>(m_name) = std::move(name);
        return;
    }
    m_name = new QString(std::move(name));
    m_ownsName = true;
}

void Node::setText(NodeText text)
{
    if (text.holdsMemory())
        registerStringOwner();
    m_text = std::move(text);
}

void Node::setText(QString text)
{
    if (ownsCharacters(text))
        registerStringOwner();
    m_text = std::move(text);
}

std::span<Attribute> Node::mutableAttributes()
{
    // The span lets the caller store strings unseen, so the node is listed in advance.
    registerStringOwner();  // whatever the caller puts there
    return {m_attributes, m_attributeCount};
}

// The capacity is not stored but worked out from the count: 3 attributes imply room for 4, so one
// more fits, while 4 count as full and lead to a new array for 8. Growth moves the attributes, so
// earlier pointers and spans into the array become stale.
void Node::reserveAttribute()
{
    const std::size_t count = m_attributeCount;
    if (count < attributeCapacity(count))
        return;
    if (count >= kLargestCount)
        throw std::bad_alloc();
    const std::size_t capacity = count == 0 ? 1 : 2 * count;
    Arena& arena = this->arena();
    auto* grown = static_cast<Attribute*>(arena.allocate(capacity * sizeof(Attribute), alignof(Attribute)));
    std::uninitialized_move(m_attributes, m_attributes + count, grown);
    std::destroy(m_attributes, m_attributes + count);
    if (m_attributes)
        arena.deallocate(m_attributes, count * sizeof(Attribute), alignof(Attribute));
    m_attributes = grown;
}

void Node::appendAttribute(QString name, QString value)
{
    if (ownsCharacters(name) || ownsCharacters(value))
        registerStringOwner();
    reserveAttribute();
    new (m_attributes + m_attributeCount) Attribute{std::move(name), std::move(value)};
    ++m_attributeCount;
}

// The moved-from elements stay in the vector, so the caller has to clear it before using it again.
void Node::adoptAttributes(std::vector<Attribute>& read)
{
    bool holds = false;
    for (const Attribute& attribute : read)
        holds = holds || ownsCharacters(attribute.name) || attribute.value.holdsMemory();
    if (holds)
        registerStringOwner();
    // One array of the final room, rather than the growth steps.
    const std::size_t count = m_attributeCount + read.size();
    if (count > kLargestCount)
        throw std::bad_alloc();
    // With 3 attributes held and 2 read, the count of 5 exceeds the room for 4, and an array for 8
    // is made.
    if (count > attributeCapacity(m_attributeCount)) {
        Arena& arena = this->arena();
        auto* grown = static_cast<Attribute*>(
            arena.allocate(attributeCapacity(count) * sizeof(Attribute), alignof(Attribute)));
        std::uninitialized_move(m_attributes, m_attributes + m_attributeCount, grown);
        destroyAttributes();
        if (m_attributes)
            arena.deallocate(m_attributes, attributeCapacity(m_attributeCount) * sizeof(Attribute),
                             alignof(Attribute));
        m_attributes = grown;
    }
    std::uninitialized_move(read.begin(), read.end(), m_attributes + m_attributeCount);
    m_attributeCount = std::uint32_t(count);
}

void Node::removeAttributeAt(std::size_t index)
{
    if (index >= m_attributeCount)
        return;
    // Removing index 1 of 4 moves 2 and 3 down to 1 and 2; slot 3, now moved from, is then
    // destroyed.
    std::move(m_attributes + index + 1, m_attributes + m_attributeCount, m_attributes + index);
    --m_attributeCount;
    std::destroy_at(m_attributes + m_attributeCount);
}

// Neither the count nor the array is touched: callers reset or free them as they need.
void Node::destroyAttributes() noexcept { std::destroy(m_attributes, m_attributes + m_attributeCount); }

void Node::disposeChildren()
{
    // Walks down the last children to a leaf, takes it from its parent and
    // disposes of it, then climbs back: the parent pointers lead the way, so
    // nesting depth costs neither call stack nor a list of pending nodes.
    Node* node = this;
    while (true) {
        while (node->m_childCount != 0)
            node = node->childArray()[node->m_childCount - 1];
        if (node == this)
            return;
        Node* parent = node->m_parent;
        // The count drops before the node goes, so the parent never lists a destroyed child. For a
        // child A with children B and C, the order is C, B, A.
        --parent->m_childCount;
        dispose(node);
        node = parent;
    }
}

// Cost follows the number of string owners, not of nodes. This node's own strings are left to its
// destructor, and the zero count keeps that destructor from walking children whose strings are
// already gone.
void Node::releaseDescendants() noexcept
{
    for (Node* owner : arena().stringOwners())
        if (owner && owner != this)
            owner->releaseStrings();
    m_childCount = 0;
}

void Node::releaseStrings() noexcept
{
    releaseName();
    m_text = NodeText();
    destroyAttributes();
    m_attributeCount = 0;
}

void Node::dispose(Node* node)
{
    // The arena is reached through the node's members, so it is fetched before the destructor
    // runs.
    Arena& arena = node->arena();
    node->~Node();
    arena.deallocate(node, sizeof(Node), alignof(Node));
}

// The result points into the attribute array and is stale once an attribute is added or removed.
// Among duplicates the first one wins.
const Attribute* Node::findAttribute(QStringView name) const
{
    for (const Attribute& attribute : attributes())
        if (equalsAsciiCaseInsensitive(attribute.name, name))
            return &attribute;
    return nullptr;
}

QString Node::attribute(QStringView name, const QString& fallback) const
{
    const Attribute* found = findAttribute(name);
    return (found && !found->value.isEmpty()) ? found->value.toString() : fallback;
}

// Capacities run 1, 2, 4, 8 and so on. The block may move, so spans from children() do not outlast
// an append, while the nodes themselves stay where they are.
void Node::reserveChild()
{
    const std::size_t count = m_childCount;
    if (m_children && count < m_children->capacity)
        return;
    if (count >= kLargestCount)
        throw std::bad_alloc();
    Arena& arena = this->arena();
    const std::size_t capacity = count == 0 ? 1 : 2 * count;
    const std::size_t bytes = sizeof(ChildBlock) + capacity * sizeof(Node*);
    if (m_children && m_children->capacity != 0) {
        const std::size_t oldBytes = sizeof(ChildBlock) + m_children->capacity * sizeof(Node*);
        m_children =
            static_cast<ChildBlock*>(arena.reallocate(m_children, oldBytes, bytes, alignof(ChildBlock)));
        m_children->capacity = capacity;
        return;
    }
    // The first list, or the top node's empty one, which is not the arena's.
    auto* grown = static_cast<ChildBlock*>(arena.allocate(bytes, alignof(ChildBlock)));
    *grown = {&arena, capacity};
    m_children = grown;
}

Node* Node::makeChild(NodeKind kind)
{
    // Room comes first: it gives this node the block through which the child finds its arena, and
    // it lets the caller link the child without a step that can fail.
    reserveChild();
    void* memory = arena().allocate(sizeof(Node), alignof(Node));
    return new (memory) Node(kind, this);
}

Node* Node::appendNew(NodeKind kind, QString name, QString text)
{
    Node* child = makeChild(kind);
    try {
        child->setName(std::move(name));
        child->setText(std::move(text));
    } catch (...) {
        // The child is not yet counted among the children, so disposing of it leaves the tree as
        // it was.
        dispose(child);
        throw;
    }
    childArray()[m_childCount++] = child;
    return child;
}

Node* Node::appendElementNamedAs(const Node& sibling)
{
    // A name the sibling owns dies with it and must be copied; a pooled one can be shared by
    // address. The sibling must have a name, as its pointer is dereferenced.
    if (sibling.m_ownsName)
        return appendElement(sibling.name());
    return appendPooledElement(*sibling.m_name);
}

Node* Node::appendPooledElement(const QString& pooled)
{
    Node* child = makeChild(NodeKind::Element);
    // Just the address is kept, so the string must outlive the node; a temporary would leave it
    // dangling.
    child->m_name = &pooled;
    childArray()[m_childCount++] = child;
    return child;
}

void Node::removeChild(const Node* child)
{
    Node** const begin = childArray();
    Node** const end = begin + m_childCount;
    // The search compares addresses and does not read through the pointer given.
    Node** const found = m_childCount == 0 ? end : std::find(begin, end, child);
    if (found == end)
        return;
    Node* removed = *found;
    std::copy(found + 1, end, found);
    --m_childCount;
    dispose(removed);
}

QStringView nodeKindName(NodeKind kind)
{
    // In the order of NodeKind.
    static constexpr std::array<std::u16string_view, 7> kNames{u"element",     u"comment", u"cdata", u"pi",
                                                               u"declaration", u"markup",  u"text"};
    // The kind is used as an index, so a new NodeKind needs its name at the same position and a
    // larger array.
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
        // Just A to Z is folded, so U+212A does not equal "k" here, unlike in sameIgnoringCase().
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
        // The combined bits reach 0x80 when either character is outside ASCII; Qt then compares
        // both texts from the start.
        if ((p | q) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (p == q)
            continue;
        // Setting bit 0x20 lowers a letter but also maps "[" (0x5B) to "{" (0x7B), so the result
        // must lie between a and z to count as a match.
        const char16_t folded = p | 0x20;
        if (folded != (q | 0x20) || folded < u'a' || folded > u'z')
            return false;
    }
    return true;
}

// An empty text gives false, as there is nothing to stop at before its end.
bool hasNonXmlSpace(QStringView s) { return skipXmlSpace(s.utf16(), 0, s.size()) < s.size(); }

}  // namespace quorvel::xml
