#pragma once

#include "CG3DComHandle.h"
#include "CVector2.h"

#include <cstdint>
#include <string>

// The argument record of most interface commands. The caller owns it and fills only what
// the command reads; the command writes its results back into it.
struct SG3DcomData {
    std::string mName;
    CG3DComHandle mChild;
    void *mData = nullptr;
    CVector2<float> mPos;
    uint32_t mFlags = 0;
    std::string mText;
};
