/*
 * Draws a window of longitude and latitude steps of an ellipsoid as lit, untextured triangle
 * strips, one per longitude step. Zero step counts draw no geometry, though the material is still
 * changed.
 */
#include "CGL_EllipsoidSegment.h"

#include <GL/gl.h>

#include <cmath>

void CGL_EllipsoidSegment::MakeObject()
{
    const float ambient[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, mColor);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glPushMatrix();
    glRotated(180.0, 1.0, 0.0, 0.0);
    if (mLongSteps > 0 && mLatSteps > 0) {
        const double dLong = 2.0 * M_PI / mLongSteps;
        const CVector3<double> centre(0, 0, 0);
        for (int i = mFirstLong; i < mEndLong; ++i) {
            const double lambda = i * dLong;
            glBegin(GL_TRIANGLE_STRIP);
            for (int j = mFirstLat; j <= mLastLat; ++j) {
                // Latitude steps count from +90 degrees before the turn: with 18 stacks, step 2
                // lies at 70 degrees. At least two latitude steps are needed, since a single one
                // gives a strip of two vertices and no triangle.
                const double phi = M_PI / 2.0 - j * M_PI / mLatSteps;
                for (double l : {lambda, lambda + dLong}) {
                    const CVector3<double> p(mRadiusEquator * std::cos(phi) * std::cos(l), mRadiusPolar * std::sin(phi),
                                             mRadiusEquator * std::cos(phi) * std::sin(l));
                    SetSphereVertex(&centre, &p);
                }
            }
            glEnd();
        }
    }
    glPopMatrix();
    // The diffuse colour is left black, as after the whole ellipsoid's untextured drawing.
    const float black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, black);
}
