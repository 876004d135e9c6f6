#pragma once

#include "CG3DResource.h"
#include "CGL_FontTableau.h"

// A bitmap font of the interface (FILES: folder and name of its picture and glyph table).
class CG3DResourceFont : public CG3DResource, public CGL_FontTableau
{
public:
    CG3DResourceFont() { mType = ERES_FONT; }
    // The font takes the window height from the frame.
    void Adjust(SG3DDrawParams *frame) override { mWindowHeight = int(frame->height); }
    // The height of the blank's glyph.
    int UnscaledHeight() override { return mRects[32].Height(); }
};
