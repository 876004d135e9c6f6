#include "CG3DResourceClipframe.h"

#include <GL/gl.h>

void CG3DResourceClipframe::Draw(SG3DDrawParams *params)
{
    // The rectangle is used as it is, in OpenGL window coordinates: its "top" is the lower edge.
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(mRect.left), int(mRect.top), int(mRect.Width()), int(mRect.Height()));
    CG3DResource::Draw(params);
    glDisable(GL_SCISSOR_TEST);
}
