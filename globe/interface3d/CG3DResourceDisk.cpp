#include "CG3DResourceDisk.h"

void CG3DResourceDisk::SetTransparenz(float value)
{
    // Only disks keep to their fading limits.
    ClampTransp(value);
    for (int i = 0; i < 3; ++i) {
        if (mFillColor[i])
            mFillColor[i][3] = value;
        if (mFrameColor[i])
            mFrameColor[i][3] = value;
    }
}
