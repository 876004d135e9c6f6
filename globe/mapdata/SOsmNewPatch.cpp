#include "SOsmNewPatch.h"

void SOsmNewPatch::DeleteData()
{
    for (CDataRect *image : {&mBase, &mRailways, &mStreets, &mGrid, &mBorders, &mLocalBorders}) {
        image->DeleteData();
        *image = CDataRect();
    }
    mTempPatch = -1;
    mInUse = 0;
}

void SOsmNewPatch::Replace(CDataRect &slot, const CDataRect &image)
{
    if (slot.mData != image.mData)
        slot.DeleteData();
    slot = image;
    // The image's holder keeps its palette; a slot has none.
    slot.ForgetPalette();
}
