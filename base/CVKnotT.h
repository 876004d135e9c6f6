#pragma once

#include <vector>

// A tree node with a payload of type T, its children in the order in which they began,
// and a number given when the node is complete (0 while it is not). A node owns nothing:
// the tree's owner frees the nodes (see CBraceParser::DeleteAll).
template <typename T>
class CVKnotT
{
public:
    CVKnotT() = default;
    CVKnotT(const CVKnotT &) = delete;
    CVKnotT &operator=(const CVKnotT &) = delete;

    std::vector<CVKnotT *> mChildren;
    int mNumber = 0;
    CVKnotT *mParent = nullptr;
    T mContent{};
};
