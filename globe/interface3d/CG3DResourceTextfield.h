#pragma once

#include "CG3DResourceImgRef.h"

#include <string>
#include <vector>

class CG3DResourceFont;

// A one-line input field over an image, written with a font.
class CG3DResourceTextfield : public CG3DResourceImgRef
{
public:
    CG3DResourceTextfield();

    // Control codes of SendChar.
    enum {
        KEY_BACKSPACE = 8,
        KEY_RETURN = 13,
        KEY_DELETE = 16,
        KEY_LEFT = 17,
        KEY_RIGHT = 18,
        KEY_HOME = 19,
        KEY_END = 20
    };

    void AddResRef(CG3DResource *node) override;
    // Background, text, and with the focus the cursor; a field without its image or font
    // draws nothing.
    void Draw(SG3DDrawParams *params) override;
    // A hit on the background puts the click position where the cursor should go.
    bool Inside(SG3DDrawParams *params, CVector2<int> *point) override;

    // The children's activation; with `on` the cursor goes to the last click.
    void Activate(bool on);
    // One typed character or control code.
    void SendChar(unsigned char c);
    // The cursor's x for the cursor index.
    void GetCursorPos();
    // The click index and click x for a point relative to the background's top-left corner.
    void GetCursorPos(const CVector2<int> *relative);
    void SetTextParams(float x, float y, int maxLength, int blinkPeriod);
    std::string GetText() const { return mText; }
    // Replaces the text; the cursor stays where it is.
    void SetText(const std::string &text) { mText = text; }
    // The characters a text field accepts.
    static bool Accepts(unsigned char c);

    CG3DResourceFont *mFont = nullptr;
    float *mColor = nullptr;
    bool mFocus = false;
    bool mOverflow = false;
    std::string mText;
    float mTextX = 0.0f;
    float mTextY = 0.0f;
    int mMaxLength = 0;
    int mBlinkPeriod = 50;
    int mBlinkCounter = 0;
    bool mBlinkState = true;
    int mCursorIndex = 0;
    int mCursorX = 0;
    int mClickIndex = 0;
    int mClickX = 0;

private:
    std::vector<int> Widths() const;
};
