/*
 * Draws a coloured line relative to its placement, either flipped to OpenGL's y and cut to whole
 * pixels, or in the coordinates as given.
 */
#include "CG3DResourceLine.h"

#include <GL/gl.h>

void CG3DResourceLine::Draw(SG3DDrawParams *params)
{
    // The start point is not scaled, the end point is.
    const int x0 = int(params->x + mStartX);
    const int y0 = int(AdjustY(params->y + mStartY));
    // With scaleX = 2, an end at 30 lands 60 right of the placement, while a start at 5 stays 5
    // right of it.
    const int x1 = int(params->x + mEndX * params->scaleX);
    const int y1 = int(AdjustY(params->y + mEndY * params->scaleY));
    glColor3fv(mColor);
    glBegin(GL_LINES);
    glVertex2i(x0, y0);
    glVertex2i(x1, y1);
    glEnd();
    SetColorWhite();
}

void CG3DResourceLine::DrawUc(SG3DDrawParams *params)
{
    glColor3fv(mColor);
    glBegin(GL_LINES);
    glVertex2f(params->x + mStartX, params->y + mStartY);
    glVertex2f(params->x + mEndX * params->scaleX, params->y + mEndY * params->scaleY);
    glEnd();
    SetColorWhite();
}
