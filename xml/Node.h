#pragma once

#include <QString>
#include <QStringView>

#include <memory>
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
    QString name;   // as stored in the file
    QString value;  // decoded
};

/// One node of a document tree. A node owns its children; the parent pointer
/// is a plain back reference. Element references handed out elsewhere are
/// raw pointers that stay valid until the node is removed from its parent or
/// the document is discarded.
class Node {
public:
    explicit Node(NodeKind kind, QString name = {}, QString text = {});
    ~Node();  // iterative: deep trees must not exhaust the stack
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return m_kind; }
    bool isElement() const { return m_kind == NodeKind::Element; }

    /// The element name as written in the start tag (elements only).
    const QString& name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }

    /// For elements the decoded own text; for every other kind the raw
    /// content between the node's delimiters, exactly as it stood in the file.
    const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }

    // Attributes (elements and declarations), in stored order, duplicates kept.
    const std::vector<Attribute>& attributes() const { return m_attributes; }
    /// First attribute whose name equals \a name, ASCII letters compared
    /// ignoring case; nullptr when there is none.
    const Attribute* findAttribute(QStringView name) const;
    /// The decoded value, or \a fallback when the attribute is missing or empty.
    QString attribute(QStringView name, const QString& fallback = {}) const;
    /// Appends without looking for an existing attribute of the same name.
    void appendAttribute(QString name, QString value);
    std::vector<Attribute>& mutableAttributes() { return m_attributes; }

    // Children, in document order.
    Node* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    /// The child at \a index, or nullptr when the index is out of range.
    Node* childAt(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    Node* appendChild(std::unique_ptr<Node> child);
    /// Appends a new element without attributes, text or children.
    Node* appendElement(QString name);
    /// Destroys \a child and everything below it. Does nothing when \a child
    /// is not a child of this node.
    void removeChild(const Node* child);

private:
    NodeKind m_kind;
    Node* m_parent = nullptr;
    QString m_name;
    QString m_text;
    std::vector<Attribute> m_attributes;
    std::vector<std::unique_ptr<Node>> m_children;
};

/// True when \a a and \a b are equal with ASCII letters compared ignoring case.
bool equalsAsciiCaseInsensitive(QStringView a, QStringView b);

/// True for the four white-space characters of XML: tab, line feed, carriage return, space.
constexpr bool isXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}

/// True when \a s holds a character other than XML white space.
inline bool hasNonXmlSpace(QStringView s)
{
    for (QChar c : s)
        if (!isXmlSpace(c.unicode()))
            return true;
    return false;
}

}  // namespace quorvel::xml
