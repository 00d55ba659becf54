#pragma once

#include "xml/NodeText.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel::xml {

class Arena;

enum class NodeKind : std::uint8_t {
    Element,
    Comment,                // <!--text-->
    CData,                  // <![CDATA[text]]>
    ProcessingInstruction,  // <?text?>
    Declaration,            // <?xml ...?>: a processing instruction whose target is "xml"
    Markup,                 // <!text>: document type and other declarations
    Text,                   // a run of character data among an element's child nodes
};

struct Attribute {
    QString name;    // as stored in the file
    NodeText value;  // decoded
};

/// One node of a document tree. A node owns its children; the parent pointer
/// is a plain back reference. Element references handed out elsewhere are
/// raw pointers that stay valid until the node is removed from its parent or
/// the document is discarded.
///
/// Every node lives in its document's arena: a document makes its top node,
/// and every other node is made below it by appendNew(). Loading a large file
/// then costs a few large allocations instead of several per node, and
/// discarding it releases them at once. A removed node is destroyed at once,
/// but its memory comes back only when its document goes.
///
/// A file of a million elements holds a million nodes, so a node takes 64
/// bytes: its name is a pointer to the pool's lasting string (or, rarely, to
/// a string of its own), its text a NodeText, and its attributes and children
/// are arrays in the arena, of which it keeps pointers and counts.
///
/// The text of a node is reached through its accessors only, so that how a
/// node stores it can change without touching its users.
class Node {
public:
    ~Node();  // iterative: deep trees must not exhaust the stack
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return m_kind; }
    bool isElement() const { return m_kind == NodeKind::Element; }

    /// The element name as written in the start tag (elements only).
    const QString& name() const { return m_name ? *m_name : s_noName; }
    void setName(QString name);

    /// For elements the decoded own text; for every other kind the raw
    /// content between the node's delimiters, exactly as it stood in the file.
    QString text() const { return m_text.toString(); }
    /// The text as it is held, for reading it without making a string.
    const NodeText& storedText() const { return m_text; }
    /// A guess at the length of text(), without making it (see NodeText::sizeHint).
    qsizetype textSizeHint() const { return m_text.sizeHint(); }
    void setText(NodeText text);
    /// Replaces the text; a text with memory of its own reuses the holder of the one before.
    void setText(QString text);

    // Attributes (elements and declarations), in stored order, duplicates kept.
    std::span<const Attribute> attributes() const { return {m_attributes, m_attributeCount}; }
    /// First attribute whose name equals \a name, ASCII letters compared
    /// ignoring case; nullptr when there is none.
    const Attribute* findAttribute(QStringView name) const;
    /// The decoded value, or \a fallback when the attribute is missing or empty.
    QString attribute(QStringView name, const QString& fallback = {}) const;
    /// Appends without looking for an existing attribute of the same name.
    void appendAttribute(QString name, QString value);
    std::span<Attribute> mutableAttributes();
    /// Removes the attribute at \a index; the others keep their order.
    void removeAttributeAt(std::size_t index);
    /// Appends the attributes of \a read, moved out of it, while a file is read.
    void adoptAttributes(std::vector<Attribute>& read);

    // Children, in document order.
    Node* parent() const { return m_parent; }
    std::size_t childCount() const { return m_childCount; }
    /// The child at \a index, or nullptr when the index is out of range.
    Node* childAt(std::size_t index) const { return index < m_childCount ? childArray()[index] : nullptr; }
    std::span<Node* const> children() const { return {childArray(), m_childCount}; }
    /// Appends a new node, placed in this node's arena.
    Node* appendNew(NodeKind kind, QString name = {}, QString text = {});
    /// Appends a new element without attributes, text or children.
    Node* appendElement(QString name) { return appendNew(NodeKind::Element, std::move(name)); }
    /// Appends a new element named as \a sibling is, without looking the name up.
    Node* appendElementNamedAs(const Node& sibling);
    /// Appends a new element named \a pooled, a string StringPool::lasting() gave.
    Node* appendPooledElement(const QString& pooled);
    /// Destroys \a child and everything below it. Does nothing when \a child
    /// is not a child of this node.
    void removeChild(const Node* child);

private:
    friend class Document;  // makes the top node of its tree
    /// The array of a node's children: the arena of the tree, whose nodes
    /// reach it through their own array or their parent's, and room for the
    /// children after it.
    struct ChildBlock {
        Arena* arena;
        std::size_t capacity;
    };

    /// The top node of a tree in \a arena.
    Node(Arena& arena, NodeKind kind);
    Node(NodeKind kind, Node* parent) : m_kind(kind), m_parent(parent) {}
    Arena& arena() const { return *(m_children ? m_children : m_parent->m_children)->arena; }
    Node** childArray() const { return m_children ? reinterpret_cast<Node**>(m_children + 1) : nullptr; }
    /// A new node below this one, not yet among its children, for which there is room.
    Node* makeChild(NodeKind kind);
    /// Room for at least one more child.
    void reserveChild();
    /// Room for at least one more attribute.
    void reserveAttribute();
    void destroyAttributes() noexcept;
    void releaseName() noexcept;
    /// Destroys \a node, which has no children left, and gives back its memory.
    static void dispose(Node* node);
    /// Disposes of every child, deepest first, without recursion.
    void disposeChildren();
    /// Frees the strings of every node of this tree's arena, which is about
    /// to go, and forgets the children: none of them is destroyed.
    void releaseDescendants() noexcept;
    void releaseStrings() noexcept;
    /// Adds this node to its arena's list of string owners, once.
    void registerStringOwner();

    static inline const QString s_noName{};

    NodeKind m_kind;
    bool m_ownsName = false;        // m_name is this node's own, on the heap
    std::uint32_t m_ownerSlot = 0;  // 1 + the index in the arena's string owners, or 0
    const QString* m_name = nullptr;
    Node* m_parent = nullptr;
    NodeText m_text;
    Attribute* m_attributes = nullptr;  // room for the next power of two of the count
    ChildBlock* m_children = nullptr;
    std::uint32_t m_attributeCount = 0;
    std::uint32_t m_childCount = 0;
};

static_assert(sizeof(Node) <= 64, "a file of many small elements holds a node for each");

/// The short name of \a kind wherever a tree is shown as text: "element",
/// "comment", "cdata", "pi", "declaration", "markup" or "text".
QStringView nodeKindName(NodeKind kind);

/// True when \a a and \a b differ at most in upper and lower case letters,
/// the case of every character folded on its own (Qt::CaseInsensitive), with
/// a fast path for ASCII text. Names in a tree are compared this way.
bool sameIgnoringCase(QStringView a, QStringView b);

/// True when \a a and \a b are equal with ASCII letters compared ignoring
/// case and every other character compared as it is: the narrower rule of
/// attribute lookup and of the declaration's target.
bool equalsAsciiCaseInsensitive(QStringView a, QStringView b);

/// True for the four white-space characters of XML: tab, line feed, carriage return, space.
constexpr bool isXmlSpace(char16_t c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

/// True when \a s holds a character other than XML white space.
bool hasNonXmlSpace(QStringView s);

}  // namespace quorvel::xml
