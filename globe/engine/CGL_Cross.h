#pragma once

#include "CGL_Object.h"

// A cross of two lines through the origin in window pixels, each arm mSize logical pixels
// (times the display's pixel ratio).
class CGL_Cross : public CGL_Object
{
public:
    float mSize = 0.0f;

protected:
    void MakeObject() override;
};
