#pragma once

// A colour of four floats: red, green, blue, alpha.
struct SColor4 {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};
