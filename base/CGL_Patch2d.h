#pragma once

#include "CGL_Texture.h"
#include "CRectT.h"

// A textured rectangle in window coordinates. Positions count from the window's top-left
// corner, as the interface lays them out, and are turned into OpenGL window coordinates
// (y upwards) with the window height GlobalWindowHeight(). The caller sets up a projection
// in window pixels. A new patch shows its whole texture with the picture's top row at the
// quad's top (texture rectangle (0, 1, 1, 0)).
class CGL_Patch2d
{
public:
    // The patch shows the part (left, top) to (right, bottom) of its texture, in texture
    // pixels, at that size.
    void SetTexRect(int left, int top, int right, int bottom);
    // The OpenGL y of the lower edge of an object h pixels high whose top lies y pixels
    // below the window's top.
    float TransformY(float y, int h) const;

    // The texture at its own size at (mX, mY); the texture stays bound.
    void Draw();
    // The patch centred on the point where Draw puts its lower-left corner, turned by
    // `angle` degrees about it; the model-view matrix is restored.
    void DrawRot(float angle);
    // An untextured w x h rectangle at (mX, mY).
    void DrawNoTex(int w, int h);
    // The texture stretched between two points given in OpenGL window coordinates.
    void DrawScaled(int x1, int y1, int x2, int y2);

    CGL_Texture mTexture;
    float mX = 0;
    float mY = 0;
    float mWidth = 0;
    float mHeight = 0;
    CRectT<float> mTexRect{0, 1, 1, 0};

private:
    // Triangle strip through the four corners with the texture rectangle's coordinates.
    void TexturedStrip(float x0, float y0, float x1, float y1) const;
};
