/*
 * Draws a background with its children on top and takes its size from that background, the image
 * going before the box when both are referenced. A hit anywhere on the panel is reported by
 * exception, like a button hit.
 */
#include "CG3DResourceDialog.h"

#include "CG3DResourceBox.h"
#include "CG3DResourceImage.h"
#include "CInsideObject.h"

void CG3DResourceDialog::AddResRef(CG3DResource *node)
{
    if (!node)
        return;
    if (node->mType == ERES_IMAGE)
        mImage = static_cast<CG3DResourceImage *>(node);
    else if (node->mType == ERES_BOX)
        mBox = static_cast<CG3DResourceBox *>(node);
}

int CG3DResourceDialog::UnscaledWidth()
{
    if (mImage)
        return mImage->Width(mRectIndex);
    return mBox ? mBox->UnscaledWidth() : 0;
}

int CG3DResourceDialog::UnscaledHeight()
{
    if (mImage)
        return mImage->Height(mRectIndex);
    return mBox ? mBox->UnscaledHeight() : 0;
}

void CG3DResourceDialog::Draw(SG3DDrawParams *params)
{
    if (mImage)
        mImage->DrawImage(0, params);
    if (mBox)
        mBox->Draw(params);
    CG3DResource::Draw(params);
}

bool CG3DResourceDialog::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    // Throwing ends the tree walk, so CG3DResourceList::Rollover gets this panel as the node under
    // the pointer.
    if (CG3DResource::Inside(params, point))
        throw CInsideObject{this};
    return false;
}
