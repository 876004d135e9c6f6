#pragma once

#include "CKnot.h"

// A tree node that carries a payload of type T (T is a base, so the payload's fields are
// the node's own) and knows its parent. The payload supplies Show(int depth).
template <typename T>
class CKnotT : public CKnot, public T
{
public:
    explicit CKnotT(CKnotT *parent = nullptr)
        : mParent(parent)
    {
    }

    void Show(int depth) const override { T::Show(depth); }

    CKnotT *mParent;
};
