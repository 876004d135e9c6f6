#pragma once

// The atlas map a scene shows over the globe; the caller starts it with all fields 0.
struct SDocSzene {
    int mValid = 0; // 1 when the scene names an atlas map
    int mPageCode = 0;
    int mAtlasCode = 0;
    float mTransparency = 0.0f;
};
