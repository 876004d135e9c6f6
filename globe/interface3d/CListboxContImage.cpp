/*
 * Draws the caption first, which needs a font, then the picture as one textured quad, which needs
 * a texture.
 */
#include "CListboxContImage.h"

#include "CG3DGlobals.h"
#include "CG3DResourceFont.h"

#include <GL/gl.h>

#include <iostream>

void CListboxContImage::Draw(CG3DResourceFont *font, int x, int y, int width)
{
    // At full alpha the colour is left as the caller set it.
    if (mAlpha < 1.0f)
        glColor4f(1.0f, 1.0f, 1.0f, mAlpha);
    if (font) {
        std::cout << "text=" << mPicture.Text() << '\n';
        font->DrawStringRaw(mPicture.Text().c_str(), x + mPicture.mTextX, y + mPicture.mTextY);
    }
    if (!mPicture.mTexture)
        return;
    glBindTexture(GL_TEXTURE_2D, mPicture.mTexture->mTexId);
    // OpenGL counts y upwards: with a window height of 600 and y 100, top is 500, and a picture 40
    // high ends at 460.
    const float top = float((gGlobals ? gGlobals->mWindowHeight : 0) - y);
    const int centre = x + width / 2;
    const float left = float(centre) - mPicture.Width() / 2;
    const float right = left + mPicture.Width();
    const float bottom = top - mPicture.Height();
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(mPicture.mULeft, mPicture.mVBottom);
    glVertex3f(left, bottom, 0.0f);
    glTexCoord2f(mPicture.mURight, mPicture.mVBottom);
    glVertex3f(right, bottom, 0.0f);
    glTexCoord2f(mPicture.mULeft, mPicture.mVTop);
    glVertex3f(left, top, 0.0f);
    glTexCoord2f(mPicture.mURight, mPicture.mVTop);
    glVertex3f(right, top, 0.0f);
    glEnd();
}
