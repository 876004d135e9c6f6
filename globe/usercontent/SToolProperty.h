#pragma once

// A pen of the drawing tool.
struct SToolProperty {
    float mColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float mWidth = 1.0f;        // pixels
    float mTransparency = 0.0f; // 0 = opaque
    bool mShowPoints = false;
};
