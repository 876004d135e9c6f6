#include "CG3DResourceBox.h"

void CG3DResourceBox::SetTransparenz(float value)
{
    for (int i = 0; i < 3; ++i) {
        if (mFillColor[i])
            mFillColor[i][3] = value;
        if (mFrameColor[i])
            mFrameColor[i][3] = value;
    }
}

bool CG3DResourceBox::HasFace(int state) const
{
    return state >= 0 && state < 3 && (mFillColor[state] || mFrameColor[state]);
}
