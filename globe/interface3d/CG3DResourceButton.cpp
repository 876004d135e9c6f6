#include "CG3DResourceButton.h"

#include "CG3DResourceBox.h"
#include "CG3DResourceImage.h"

CG3DResourceButton::CG3DResourceButton()
{
    mType = ERES_BUTTON;
    mProperties = CG3DStatus(G3DBTPROP_TEXTROLLCOLOR | G3DBTPROP_ROLLOVER | PROP_AUTOGROUPPARENT);
}

void CG3DResourceButton::AddResRef(CG3DResource *node)
{
    if (!node)
        return;
    switch (node->mType) {
    case ERES_BUTTON:
        mLinkedButton = static_cast<CG3DResourceButton *>(node);
        break;
    case ERES_IMAGE: {
        auto *image = static_cast<CG3DResourceImage *>(node);
        if (mImageRefs == 0) {
            mImage = image;
            if (!Property(G3DBTPROP_TEXTROLL))
                SetProperty(G3DBTPROP_TEXTROLLCOLOR, false);
        } else if (mImageRefs == 1) {
            mLeftImage = image;
        } else if (mImageRefs == 2) {
            mRightImage = image;
        }
        ++mImageRefs;
        break;
    }
    case ERES_BOX:
        mBox = static_cast<CG3DResourceBox *>(node);
        break;
    default:
        break;
    }
}

int CG3DResourceButton::UnscaledWidth()
{
    if (mImage)
        return mImage->UnscaledWidth();
    if (mBox)
        return mBox->UnscaledWidth();
    if (mContent && mContent->mNode)
        return mContent->mNode->UnscaledWidth();
    return 0;
}

int CG3DResourceButton::UnscaledHeight()
{
    if (mImage)
        return mImage->UnscaledHeight();
    if (mBox)
        return mBox->UnscaledHeight();
    if (mContent && mContent->mNode)
        return mContent->mNode->UnscaledHeight();
    return 0;
}

void CG3DResourceButton::SetButtonStatus(int state)
{
    bool allowed = false;
    if (mImage)
        allowed = state == EG3DBT_RELEASED || (state >= 0 && state < 3 && mImage->Width(state) != 0);
    else if (mBox)
        allowed = mBox->HasFace(state);
    if (allowed)
        mState = state;
    if (state == EG3DBT_PRESSED)
        SetProperty(G3DBTPROP_ON, true);
    else if (state == EG3DBT_RELEASED)
        SetProperty(G3DBTPROP_ON, false);
}

void CG3DResourceButton::SetContent(CG3DResChild *child)
{
    mContent = child;
    if (child)
        child->SetActive(true);
}
