#pragma once

#include <cstddef>

class CG3DResChild;
class CG3DResource;

// What a command record points at: nothing, a placed child or a node. Most commands work on
// a placed child, a few on a node; the handle keeps the sort, so a command handed the wrong
// sort can refuse it instead of reading one as the other.
class CG3DComHandle
{
public:
    CG3DComHandle() = default;
    CG3DComHandle(std::nullptr_t) {}
    CG3DComHandle(CG3DResChild *child) : mChild(child) {}
    CG3DComHandle(CG3DResource *node) : mNode(node) {}

    bool IsNull() const { return !mChild && !mNode; }
    explicit operator bool() const { return !IsNull(); }
    // The placed child, or null when the handle is empty or holds a node.
    CG3DResChild *Child() const { return mChild; }
    // The node, or null when the handle is empty or holds a placed child.
    CG3DResource *Node() const { return mNode; }

    bool operator==(std::nullptr_t) const { return IsNull(); }
    bool operator!=(std::nullptr_t) const { return !IsNull(); }

private:
    CG3DResChild *mChild = nullptr;
    CG3DResource *mNode = nullptr;
};
