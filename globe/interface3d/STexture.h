#pragma once

// A texture handed to the toolkit by the program: its OpenGL name, size and depth.
struct STexture {
    unsigned int mTexId = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mBits = 0;
};
