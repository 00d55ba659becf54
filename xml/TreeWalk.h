#pragma once

#include "xml/Node.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvel::xml {

/// What a visitor's enter() asks of the walk.
enum class Walk {
    Into,  // visit the node's children, then call leave() for it
    Over,  // skip the children; leave() is not called for this node
    Stop,  // end the whole walk at once
};

/// One open node of a walk: the node and the index of its next child.
template <typename NodeT>
struct WalkFrame {
    NodeT* node;
    std::size_t next;
};

/// The stack a walk keeps its open nodes on. A caller that walks often may
/// keep one and hand it to every walk, so its memory is allocated once.
template <typename NodeT>
using WalkStack = std::vector<WalkFrame<NodeT>>;

namespace detail {

/// Calls the visitor's enter(), or the visitor itself when it is a plain
/// function of the node and its depth.
template <typename Visitor, typename NodeT>
Walk enterNode(Visitor& visitor, NodeT& node, int depth)
{
    if constexpr (!requires { visitor.enter(node, depth); }) {
        if constexpr (std::is_void_v<decltype(visitor(node, depth))>) {
            visitor(node, depth);
            return Walk::Into;
        } else {
            return visitor(node, depth);
        }
    } else if constexpr (std::is_void_v<decltype(visitor.enter(node, depth))>) {
        visitor.enter(node, depth);
        return Walk::Into;
    } else {
        return visitor.enter(node, depth);
    }
}

/// Calls the visitor's leave() where it has one; false when it stops the walk.
template <typename Visitor, typename NodeT>
bool leaveNode(Visitor& visitor, NodeT& node, int depth)
{
    if constexpr (!requires { visitor.leave(node, depth); }) {
        return true;
    } else if constexpr (std::is_void_v<decltype(visitor.leave(node, depth))>) {
        visitor.leave(node, depth);
        return true;
    } else {
        return visitor.leave(node, depth) != Walk::Stop;
    }
}

}  // namespace detail

/// Visits \a root and every node below it in document order: enter(node,
/// depth) before a node's children, leave(node, depth) after them, with the
/// root at depth 0. The visitor is an object with enter() and leave(), or just
/// a function that stands for enter(). enter() may return a Walk (void means
/// Walk::Into); leave() is optional and may return Walk::Stop.
///
/// The open nodes are kept on \a stack, never on the call stack, since trees
/// read from a file can nest deeper than the call stack allows. The visitor
/// may destroy a node in its leave(), as the walk no longer looks at it then.
/// Returns false when the visitor stopped the walk.
template <typename NodeT, typename Visitor>
requires std::same_as<std::remove_const_t<NodeT>, Node>
bool walkTree(NodeT& root, Visitor&& visitor, WalkStack<NodeT>& stack)
{
    stack.clear();
    switch (detail::enterNode(visitor, root, 0)) {
    case Walk::Stop:
        return false;
    case Walk::Over:
        return true;
    case Walk::Into:
        break;
    }
    stack.push_back({&root, 0});
    while (!stack.empty()) {
        WalkFrame<NodeT>& frame = stack.back();
        const int depth = static_cast<int>(stack.size());
        if (frame.next == frame.node->childCount()) {
            NodeT& done = *frame.node;
            stack.pop_back();
            if (!detail::leaveNode(visitor, done, depth - 1))
                return false;
            continue;
        }
        NodeT& child = *frame.node->children()[frame.next++];
        switch (detail::enterNode(visitor, child, depth)) {
        case Walk::Stop:
            return false;
        case Walk::Over:
            break;
        case Walk::Into:
            stack.push_back({&child, 0});  // invalidates frame
            break;
        }
    }
    return true;
}

/// walkTree() with a stack of its own.
template <typename NodeT, typename Visitor>
requires std::same_as<std::remove_const_t<NodeT>, Node>
bool walkTree(NodeT& root, Visitor&& visitor)
{
    WalkStack<NodeT> stack;
    return walkTree(root, std::forward<Visitor>(visitor), stack);
}

/// walkTree() over the nodes below \a root only, the root's children at depth 1.
template <typename NodeT, typename Visitor>
requires std::same_as<std::remove_const_t<NodeT>, Node>
bool walkBelow(NodeT& root, Visitor&& visitor)
{
    struct Below {
        std::remove_reference_t<Visitor>& inner;
        NodeT* top;
        Walk enter(NodeT& node, int depth)
        {
            return &node == top ? Walk::Into : detail::enterNode(inner, node, depth);
        }
        Walk leave(NodeT& node, int depth)
        {
            if (&node == top)
                return Walk::Into;
            return detail::leaveNode(inner, node, depth) ? Walk::Into : Walk::Stop;
        }
    };
    return walkTree(root, Below{visitor, &root});
}

/// The depth of the deepest node below \a root, 0 when it has no children.
inline int treeDepth(const Node& root)
{
    int deepest = 0;
    walkTree(root, [&deepest](const Node&, int depth) { deepest = std::max(deepest, depth); });
    return deepest;
}

}  // namespace quorvel::xml
