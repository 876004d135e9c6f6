#pragma once

#include "CG3DResource.h"
#include "CG3DResourceFader.h"

#include <string>

class CG3DResourceFont;

// A text in up to eight languages, drawn with a font node.
class CG3DResourceString : public CG3DResource, public CG3DResourceFader
{
public:
    enum { LANGUAGES = 8 };

    CG3DResourceString();

    void AddResRef(CG3DResource *node) override;
    // The text at the placement; strings draw no children.
    void Draw(SG3DDrawParams *params) override;
    void Draw(CVector2<float> *position);
    void Reset(int kind) override;
    // Without a font a string has no size.
    int UnscaledWidth() override;
    int UnscaledHeight() override;
    void SetTransparenz(float value) override;

    // The text of the globals' language, or of language 0 when that one is empty.
    std::string GetText() const;

    std::string mTexts[LANGUAGES];
    CG3DResourceFont *mFont = nullptr;
    float *mColor = nullptr;        // the current colour, a shared record
    float *mDefaultColor = nullptr; // what Reset(0) restores
};
