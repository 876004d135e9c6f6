#pragma once

#include "CG3DGroup.h"
#include "CG3DResourceImgRef.h"

class CG3DResourceBox;
class CG3DResourceOButton;

// Button states; also the image rectangle drawn and the box colour used.
enum EG3DButtonStatus { EG3DBT_RELEASED = 0, EG3DBT_ROLLOVER = 1, EG3DBT_PRESSED = 2 };

// Button properties (group property bits).
enum EG3DButtonProperty {
    G3DBTPROP_TEXTROLLCOLOR = 1, // the label takes the roll-over colour in state 1
    G3DBTPROP_ROLLOVER = 2,      // the pointer over it gives state 1
    G3DBTPROP_ON = 4,            // latched pressed
    G3DBTPROP_TEXTROLL = 8,
    G3DBTPROP_KLAPPBT = 32,
    G3DBTPROP_TOPDRAW = 64,
    G3DBTPROP_NOACTIVE = 128,
    G3DBTPROP_RADIO = 256,
    G3DBTPROP_TEXTAUTO = 512
};

// A push, toggle, radio or fold-out button: an image (with end pieces) or a box as its
// face and a placed string child as its label (its content).
class CG3DResourceButton : public CG3DResourceImgRef, public CG3DGroup
{
public:
    CG3DResourceButton();

    void AddResRef(CG3DResource *node) override;
    // Children, face, then the label once more on top.
    void Draw(SG3DDrawParams *params) override;
    // Takes the label's colour, the rectangle to hit-test and the group parent, then lays
    // out the children.
    void Adjust(SG3DDrawParams *frame) override;
    // 0: roll-over ends; 1: deactivated (a fold-out button is released); 2: nothing.
    void Reset(int kind) override;
    // Raises CInsideObject on a hit; a miss ends the roll-over state.
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;
    int UnscaledWidth() override;
    int UnscaledHeight() override;
    void SetTransparenz(float value) override;

    // A click: toggles, latches or releases the button, chooses an option-button entry,
    // releases the other buttons of its radio group and shows or hides its children.
    void ClickAction();
    // The face (image with end pieces, or box) in the current state, and the label colour.
    void DrawButton(SG3DDrawParams *params);
    void SetStatusRollover();
    void KlappEin();
    // Releases a latched button (a radio button stays); true when it was on.
    bool ResetButtonState();
    void ResetStringColor();
    void DisableRadioGroup();
    void DisableRadioGroupAll();
    // While property 16 is set: the first dialog, root, button or option button upwards.
    void GetGroupParent(CG3DResource *node);
    void SetOButton(CG3DResourceOButton *button) { mOButton = button; }
    void SetTracker(int *tracker) { mTracker = tracker; }
    // Turns the face image; false without one.
    bool SetRotation(float degrees);
    // Becomes a copy of `button` (scroll lists make their row buttons so).
    void CopyPropertiesFrom(const CG3DResourceButton *button);

    // The state changes only when the face has something to show for it; a request for
    // state 2 latches the button and one for 0 releases it, whatever the face.
    void SetButtonStatus(int state);
    int GetButtonStatus() const { return mState; }
    void SetContent(CG3DResChild *child);
    void SetRadius(int radius) { mRadius = radius; }

    CG3DResourceImage *mLeftImage = nullptr;
    CG3DResourceImage *mRightImage = nullptr;
    CG3DResourceBox *mBox = nullptr;
    CG3DResourceButton *mLinkedButton = nullptr;
    int mState = EG3DBT_RELEASED;
    CG3DResourceOButton *mOButton = nullptr;
    float *mNormalTextColor = nullptr;
    CG3DResChild *mContent = nullptr;
    int *mTracker = nullptr;
    int mRadius = 0;

protected:
    // The button's own hit test, without raising.
    bool Hit(SG3DDrawParams *params, CVector2<int> *point);

    int mImageRefs = 0; // images among the references so far
};
