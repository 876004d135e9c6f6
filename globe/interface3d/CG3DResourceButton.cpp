/*
 * Carries a clickable interface node through reference setup, layout, hit testing, drawing and
 * clicks. References pick the face; layout then notes the label's normal colour and looks for the
 * group parent that radio handling needs. On pointer moves a hit is reported by an exception and a
 * miss ends the roll-over, and a click then toggles or latches the button. Two pieces of state run
 * side by side: mState selects the face to draw, while the property G3DBTPROP_ON remembers the
 * latch, so a change to one has to consider the other.
 */
#include "CG3DResourceButton.h"

#include "CG3DResourceBox.h"
#include "CG3DGlobals.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceList.h"
#include "CG3DResourceOButton.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTextfield.h"
#include "CInsideObject.h"
#include "GlobalTrace.h"
#include "TraceHooks.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>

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
        // Images are taken in order of arrival: the first is the face, the second the left end
        // piece, the third the right one, and further ones are counted but not used. The first
        // image switches off the label's roll-over colour that the constructor turned on, unless
        // G3DBTPROP_TEXTROLL is already set at this moment.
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
    // With an image, state 0 is accepted even if rectangle 0 is empty, while 1 and 2 need a
    // rectangle with a width. For widths 40, 0 and 0, a request for 2 leaves mState as it was but
    // still sets G3DBTPROP_ON, so the next click on a non-radio button releases it.
    bool allowed = false;
    if (mImage)
        allowed = state == EG3DBT_RELEASED || (state >= 0 && state < 3 && mImage->Width(state) != 0);
    else if (mBox)
        allowed = mBox->HasFace(state);
    GlobalDebugT("SetButtonStatus old=", mState, 0x10000);
    if (allowed)
        mState = state;
    GlobalDebugT("SetButtonStatus new=", mState, 0x10000);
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

void CG3DResourceButton::Adjust(SG3DDrawParams *frame)
{
    // Kept as a pointer to the colour, which DrawButton gives back to the label outside the
    // roll-over state.
    if (mContent && mContent->mNode && mContent->mNode->mType == ERES_STRING)
        mNormalTextColor = static_cast<CG3DResourceString *>(mContent->mNode)->mColor;
    // An image with an empty rectangle 0 would offer nothing to hit, so the hit test moves to
    // rectangle 1.
    if (mImage && mImage->Width(0) == 0)
        mRectIndex = 1;
    GetGroupParent(mParent);
    CG3DResource::Adjust(frame);
}

void CG3DResourceButton::GetGroupParent(CG3DResource *node)
{
    if (!Property(PROP_AUTOGROUPPARENT))
        return;
    // The search begins at the given node itself and stops at the nearest match; without a match
    // the previous group parent stays.
    for (CG3DResource *n = node; n; n = n->mParent) {
        if (n->mType == ERES_DIALOG || n->mType == ERES_ROOT || n->mType == ERES_BUTTON || n->mType == ERES_OBUTTON) {
            mGroupParent = n;
            return;
        }
    }
}

void CG3DResourceButton::Draw(SG3DDrawParams *params)
{
    glDisable(GL_DEPTH_TEST);
    CG3DResource::Draw(params);
    // The face comes before the label because DrawButton also sets the label's colour for this
    // frame.
    DrawButton(params);
    if (mContent && mContent->mNode && mContent->mNode->mType == ERES_STRING) {
        // The label lies on top of the face.
        mContent->SetActive(true);
        mContent->Draw(params);
    }
}

void CG3DResourceButton::DrawButton(SG3DDrawParams *params)
{
    if (mImage) {
        mImage->Draw(mState, params);
        // The end pieces keep their own width while the middle is stretched, so they use a copy of
        // the parameters with scaleX 1. With x = 100, scaleX = 2, a middle of 50 and a left piece
        // of 10, the left piece starts at 90 and the right one at 200.
        SG3DDrawParams piece = *params;
        piece.scaleX = 1.0f;
        if (mLeftImage) {
            piece.x = params->x - float(mLeftImage->UnscaledWidth());
            mLeftImage->Draw(mState, &piece);
        }
        if (mRightImage) {
            piece.x = params->x + params->scaleX * float(mImage->Width(0));
            mRightImage->Draw(mState, &piece);
        }
    } else if (mBox) {
        mBox->DrawBox(mState, params);
    }
    if (mContent && Property(G3DBTPROP_TEXTROLLCOLOR) && mContent->mNode && mContent->mNode->mType == ERES_STRING) {
        auto *label = static_cast<CG3DResourceString *>(mContent->mNode);
        label->mColor = mState == EG3DBT_ROLLOVER && gGlobals ? gGlobals->mRolloverColor : mNormalTextColor;
    }
    if (mTracker)
        ++*mTracker;
}

void CG3DResourceButton::SetStatusRollover()
{
    // A pressed button keeps its state under the pointer, so the roll-over never hides that it is
    // latched.
    if (Property(G3DBTPROP_ROLLOVER) && mState != EG3DBT_PRESSED)
        mState = EG3DBT_ROLLOVER;
}

bool CG3DResourceButton::Hit(SG3DDrawParams *params, CVector2<int> *point)
{
    // A positive radius replaces the tests below with a circle around the button's centre.
    if (mRadius > 0) {
        const float dx = float(point->x) - (params->x + Width(params) / 2);
        const float dy = float(point->y) - (params->y + Height(params) / 2);
        return std::sqrt(dx * dx + dy * dy) < float(mRadius);
    }
    if (mImage && mImage->InsideImage(mRectIndex, params, point)) {
        // Without a rectangle 1 there is no roll-over face to draw, so the state stays, yet the
        // hit still counts.
        if (mImage->Width(1) > 0)
            SetStatusRollover();
        return true;
    }
    if (mBox && CG3DResource::Inside(params, point)) {
        SetStatusRollover();
        return true;
    }
    if (mType != ERES_OBUTTON && mContent && mContent->mNode && mContent->mNode->Inside(params, point)) {
        SetStatusRollover();
        return true;
    }
    return false;
}

bool CG3DResourceButton::Inside(SG3DDrawParams *params, CVector2<int> *point)
{
    // The exception leaves the whole tree walk at once and carries this node up to
    // CG3DResourceList::Rollover.
    if (Hit(params, point))
        throw CInsideObject{this};
    Reset(0);
    return false;
}

void CG3DResourceButton::Reset(int kind)
{
    switch (kind) {
    case 0:
        if (mState == EG3DBT_ROLLOVER)
            mState = EG3DBT_RELEASED;
        ResetStringColor();
        break;
    case 1:
        // KlappEin clears the latch of a fold-out button through SetButtonStatus; for other
        // buttons G3DBTPROP_ON survives and just the drawn state goes back to 0.
        KlappEin();
        Reset(0);
        mState = EG3DBT_RELEASED;
        break;
    default:
        break;
    }
}

void CG3DResourceButton::KlappEin()
{
    if (Property(G3DBTPROP_KLAPPBT))
        SetButtonStatus(EG3DBT_RELEASED);
}

void CG3DResourceButton::ResetStringColor()
{
    if (Property(G3DBTPROP_TEXTROLLCOLOR) && mContent && mContent->mNode)
        mContent->mNode->Reset(0);
}

bool CG3DResourceButton::ResetButtonState()
{
    if (!Property(G3DBTPROP_ON))
        return false;
    if (!Property(G3DBTPROP_RADIO)) {
        SetButtonStatus(EG3DBT_RELEASED);
        Deactivate();
        ResetStringColor();
    }
    return true;
}

void CG3DResourceButton::DisableRadioGroup()
{
    if (mGroup >= 0 && mGroupParent)
        mGroupParent->DeactivateButtonGroup(this, false);
}

void CG3DResourceButton::DisableRadioGroupAll()
{
    if (mGroup >= 0 && mGroupParent)
        mGroupParent->DeactivateButtonGroup(this, true);
}

void CG3DResourceButton::ClickAction()
{
    // A click on a latched button releases it, except for a radio button, where this step changes
    // nothing.
    if (Property(G3DBTPROP_ON)) {
        if (!Property(G3DBTPROP_RADIO)) {
            SetButtonStatus(EG3DBT_RELEASED);
            Deactivate();
            ResetStringColor();
        }
    } else if (mOButton) {
        // Here the button is an entry of an option button: its label becomes the option button's
        // content, the option button is deactivated and unlatched, and the entry itself returns to
        // the released face.
        mOButton->SetContent(mContent);
        mOButton->Activate(false);
        mState = EG3DBT_RELEASED;
        mOButton->mState = EG3DBT_RELEASED;
        mOButton->SetProperty(G3DBTPROP_ON, false);
        DisableRadioGroup();
        Activate(true);
    } else {
        // Releasing clears G3DBTPROP_ON, so a button with this property comes through this branch
        // again on the next click instead of toggling.
        if (Property(G3DBTPROP_NOACTIVE)) {
            SetButtonStatus(EG3DBT_RELEASED);
            ResetStringColor();
        } else {
            SetButtonStatus(EG3DBT_PRESSED);
        }
        DisableRadioGroup();
        Activate(true);
        SetParents(mParent);
    }
    // This also runs after a releasing click. CG3DResourceList::ClickAction drops the old active
    // text field before it calls this method, so the field chosen here keeps the focus.
    if (Property(G3DBTPROP_TEXTAUTO)) {
        CG3DResChild *child = FindChildDeep(ERES_TEXTFIELD);
        if (!child) {
            std::cout << "+++++ CHILD=NULL!\n";
            return;
        }
        auto *field = static_cast<CG3DResourceTextfield *>(child->mNode);
        field->mFocus = true;
        field->Activate(true);
        if (gResourceList)
            gResourceList->mActiveTextfield = field;
    }
}

void CG3DResourceButton::SetTransparenz(float value)
{
    for (CG3DResourceImage *image : {mImage, mLeftImage, mRightImage}) {
        if (image)
            image->SetTransparenz(value);
    }
}

bool CG3DResourceButton::SetRotation(float degrees)
{
    if (!mImage)
        return false;
    mImage->SetRotation(degrees);
    return true;
}

void CG3DResourceButton::CopyPropertiesFrom(const CG3DResourceButton *button)
{
    // The pointers are copied, so image and box nodes are shared with the template; its current
    // state and latch come along as well.
    mRefs = button->mRefs;
    mChildren = button->mChildren;
    mImage = button->mImage;
    mLeftImage = button->mLeftImage;
    mRightImage = button->mRightImage;
    mBox = button->mBox;
    mLinkedButton = button->mLinkedButton;
    mState = button->mState;
    mOButton = button->mOButton;
    mNormalTextColor = button->mNormalTextColor;
    mProperties = button->mProperties;
    mRadius = button->mRadius;
    mRectIndex = button->mRectIndex;
    // The label is the copy's own child at the same place as the template's.
    mContent = nullptr;
    auto own = mChildren.begin();
    for (auto it = button->mChildren.begin(); it != button->mChildren.end(); ++it, ++own) {
        if (&*it == button->mContent)
            mContent = &*own;
    }
    mName = button->mName;
    mType = button->mType;
    mParent = button->mParent;
}
