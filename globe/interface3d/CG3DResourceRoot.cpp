/*
 * Starts each traversal of the tree from the root's own mParams, which InitRoot sizes from the
 * window rectangle and so has to run first.
 */
#include "CG3DResourceRoot.h"

void CG3DResourceRoot::InitRoot(int width, int height)
{
    mRect.Set(0, 0, width, height);
    mParams.width = float(UnscaledWidth());
    mParams.height = float(UnscaledHeight());
}

void CG3DResourceRoot::PrepareDraw()
{
    CG3DResource::PrepareDraw(&mParams);
}

void CG3DResourceRoot::Draw2()
{
    Draw(&mParams);
}

void CG3DResourceRoot::Adjust2()
{
    Adjust(&mParams);
}

void CG3DResourceRoot::Rollover(CVector2<int> *point)
{
    CG3DResource::Rollover(&mParams, point, false, false);
}
