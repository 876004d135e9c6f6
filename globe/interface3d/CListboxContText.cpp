#include "CListboxContText.h"

#include "CG3DResourceFont.h"

#include <GL/gl.h>

void CListboxContText::Draw(CG3DResourceFont *font, int x, int y, int limit)
{
    if (!font)
        return;
    font->DrawStringLimit(mText.c_str(), x, y, limit);
    // The font leaves texturing and blending on; the toolkit expects them off.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
