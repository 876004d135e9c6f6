/*
 * Generates a closed ellipsoid as one triangle strip per longitude step, running from pole to
 * pole. Both public mesh methods go through EmitMesh and differ only in texture coordinates and
 * material. Step counts and radii must be set beforehand, because the mesh is computed from them
 * at the time of the call.
 */
#include "CGL_Ellipsoid.h"

#include <GL/gl.h>

#include <cmath>

// A null rgba keeps the colour set earlier.
void CGL_Ellipsoid::CreateEllipsoid(int longSteps, double radiusEquator, int latSteps, double radiusPolar,
                                    const float *rgba)
{
    mLongSteps = longSteps;
    mLatSteps = latSteps;
    mRadiusEquator = radiusEquator;
    mRadiusPolar = radiusPolar;
    if (rgba)
        for (int i = 0; i < 4; ++i)
            mColor[i] = rgba[i];
}

void CGL_Ellipsoid::SetEllipsoidParams(int longSteps, int latSteps)
{
    mLongSteps = longSteps;
    mLatSteps = latSteps;
}

void CGL_Ellipsoid::SetRadius(double r)
{
    mRadiusEquator = r;
    mRadiusPolar = r;
}

void CGL_Ellipsoid::EmitMesh(bool textured) const
{
    // Returning before the matrix push keeps the matrix stack balanced and avoids dividing by zero
    // below.
    if (mLongSteps < 1 || mLatSteps < 1)
        return;
    glPushMatrix();
    glRotated(180.0, 1.0, 0.0, 0.0);
    const float da = float(2.0 * M_PI / mLongSteps);
    const float ds = 1.0f / float(mLongSteps);
    const float dTheta = float(M_PI / mLatSteps);
    const float dt = 1.0f / float(mLatSteps);
    const CVector3<double> centre(0, 0, 0);
    auto vertexAt = [this](double a, double theta) {
        return CVector3<double>(float(mRadiusEquator * std::cos(theta) * std::cos(a)), mRadiusPolar * std::sin(theta),
                                float(mRadiusEquator * std::cos(theta) * std::sin(a)));
    };
    for (int i = 0; i < mLongSteps; ++i) {
        const float a = float(i) * da;
        float theta = float(M_PI / 2.0);
        float t = 0.0f;
        glBegin(GL_TRIANGLE_STRIP);
        // The last row is included, so n latitude steps give n + 1 vertex pairs. With 4 steps
        // theta runs through 90, 45, 0, -45 and -90 degrees while t goes from 0 to 1.
        for (int j = 0; j <= mLatSteps; ++j) {
            const CVector3<double> left = vertexAt(a, theta);
            const CVector3<double> right = vertexAt(a + da, theta);
            // OpenGL attaches the current texture coordinate to a vertex when that vertex is
            // issued, so the coordinate has to come first.
            if (textured)
                glTexCoord2f(float(i) * ds, t);
            SetSphereVertex(&centre, &left);
            if (textured)
                glTexCoord2f(float(i + 1) * ds, t);
            SetSphereVertex(&centre, &right);
            theta -= dTheta;
            t += dt;
        }
        glEnd();
    }
    if (textured)
        glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void CGL_Ellipsoid::MakeObject()
{
    EmitMesh(true);
}

void CGL_Ellipsoid::MakeObjectNoTexture()
{
    glMaterialfv(GL_FRONT, GL_DIFFUSE, mColor);
    EmitMesh(false);
    // The earlier diffuse colour is not restored but replaced by opaque black, so lit drawing that
    // follows must set its own.
    const float black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, black);
}
