#pragma once

#include "xml/NodeText.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

namespace quorvel::xml {

enum class NodeKind {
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
    const QString& name() const { return m_name; }
    void setName(QString name);

    /// For elements the decoded own text; for every other kind the raw
    /// content between the node's delimiters, exactly as it stood in the file.
    QString text() const { return m_text.toString(); }
    /// The text as it is held, for reading it without making a string.
    const NodeText& storedText() const { return m_text; }
    /// A guess at the length of text(), without making it (see NodeText::sizeHint).
    qsizetype textSizeHint() const { return m_text.sizeHint(); }
    void setText(NodeText text);
    void setText(QString text) { setText(NodeText(std::move(text))); }

    // Attributes (elements and declarations), in stored order, duplicates kept.
    using Attributes = std::pmr::vector<Attribute>;
    const Attributes& attributes() const { return m_attributes; }
    /// First attribute whose name equals \a name, ASCII letters compared
    /// ignoring case; nullptr when there is none.
    const Attribute* findAttribute(QStringView name) const;
    /// The decoded value, or \a fallback when the attribute is missing or empty.
    QString attribute(QStringView name, const QString& fallback = {}) const;
    /// Appends without looking for an existing attribute of the same name.
    void appendAttribute(QString name, QString value);
    Attributes& mutableAttributes();
    /// The attributes to append to while a file is read; noteStrings() must
    /// follow once they are in.
    Attributes& attributesToRead() { return m_attributes; }
    /// Records that this node holds strings with memory of their own, when it
    /// does, so that discarding its document frees them.
    void noteStrings();

    // Children, in document order.
    Node* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    /// The child at \a index, or nullptr when the index is out of range.
    Node* childAt(std::size_t index) const;
    std::span<Node* const> children() const { return m_children; }
    /// Appends a new node, placed in this node's arena.
    Node* appendNew(NodeKind kind, QString name = {}, QString text = {});
    /// Appends a new element without attributes, text or children.
    Node* appendElement(QString name) { return appendNew(NodeKind::Element, std::move(name)); }
    /// Destroys \a child and everything below it. Does nothing when \a child
    /// is not a child of this node.
    void removeChild(const Node* child);

private:
    friend class Document;  // makes the top node of its tree
    Node(std::pmr::memory_resource* arena, NodeKind kind, QString name = {}, QString text = {});
    std::pmr::memory_resource* resource() const { return m_children.get_allocator().resource(); }
    /// Destroys \a node, which has no children left, and gives back its memory.
    static void dispose(Node* node);
    /// Disposes of every child, deepest first, without recursion.
    void disposeChildren();
    /// Frees the strings of every node of this tree's arena, which is about
    /// to go, and forgets the children: none of them is destroyed.
    void releaseDescendants() noexcept;
    void releaseStrings();
    /// Adds this node to its arena's list of string owners, once.
    void registerStringOwner();

    NodeKind m_kind;
    std::uint32_t m_ownerSlot = 0;  // 1 + the index in the arena's string owners, or 0
    Node* m_parent = nullptr;
    QString m_name;
    NodeText m_text;
    Attributes m_attributes;
    std::pmr::vector<Node*> m_children;
};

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
