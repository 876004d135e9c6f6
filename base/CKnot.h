#pragma once

#include <list>

// Base of the nodes of a parsed tree. A node is the list of its children, in the order in
// which the reader finished them. The node does not own its children: the tree's owner
// deletes them (see CXml::Clear), so a node can be handed around without copying its subtree.
class CKnot : public std::list<CKnot *>
{
public:
    CKnot() = default;
    virtual ~CKnot() = default;

    CKnot(const CKnot &) = delete;
    CKnot &operator=(const CKnot &) = delete;

    // Writes this node alone to standard output.
    virtual void Show(int depth) const;
    // Writes this node and its whole subtree, children one level deeper than their parent.
    void ShowKnots(int depth) const;
};
