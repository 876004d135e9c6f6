/*
 * Passes size and opacity requests on to the referenced image, reporting -1 as size while there is
 * none.
 */
#include "CG3DResourceImgRef.h"

#include "CG3DResourceImage.h"

int CG3DResourceImgRef::UnscaledWidth()
{
    return mImage ? mImage->Width(mRectIndex) : -1;
}

int CG3DResourceImgRef::UnscaledHeight()
{
    return mImage ? mImage->Height(mRectIndex) : -1;
}

void CG3DResourceImgRef::SetTransparenz(float value)
{
    if (mImage)
        mImage->SetTransparenz(value);
}
