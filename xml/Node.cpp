#include "Node.h"

#include <algorithm>

namespace quorvel::xml {

Node::Node(NodeKind kind, QString name, QString text)
    : m_kind(kind), m_name(std::move(name)), m_text(std::move(text))
{
}

Node::~Node()
{
    // Every node that has children of its own is moved into one flat list
    // before it is destroyed, so that each destructor sees no grandchildren
    // and nesting depth costs no stack. Leaves, most of any tree, die in place.
    std::vector<std::unique_ptr<Node>> pending;
    auto detachInner = [&pending](std::vector<std::unique_ptr<Node>>& children) {
        for (std::unique_ptr<Node>& child : children)
            if (!child->m_children.empty())
                pending.push_back(std::move(child));
        children.clear();
    };
    detachInner(m_children);
    for (std::size_t i = 0; i < pending.size(); ++i)
        detachInner(pending[i]->m_children);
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
    return (found && !found->value.isEmpty()) ? found->value : fallback;
}

void Node::appendAttribute(QString name, QString value)
{
    m_attributes.push_back({std::move(name), std::move(value)});
}

Node* Node::childAt(std::size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

Node* Node::appendChild(std::unique_ptr<Node> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

Node* Node::appendElement(QString name)
{
    return appendChild(std::make_unique<Node>(NodeKind::Element, std::move(name)));
}

void Node::removeChild(const Node* child)
{
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it != m_children.end())
        m_children.erase(it);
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

}  // namespace quorvel::xml
