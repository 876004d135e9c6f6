#pragma once

#include "CG3DResource.h"
#include "CRectT.h"

// The one root of the tree: the whole window.
class CG3DResourceRoot : public CG3DResource
{
public:
    CG3DResourceRoot() { mType = ERES_ROOT; }

    void InitRoot(int width, int height);
    int UnscaledWidth() override { return mRect.Width(); }
    int UnscaledHeight() override { return mRect.Height(); }

    // The base traversals with the root's own parameters.
    void PrepareDraw();
    void Draw2();
    void Adjust2();
    void Rollover(CVector2<int> *point);

    SG3DDrawParams mParams;
    CRectT<int> mRect;
};
