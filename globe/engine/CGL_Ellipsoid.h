#pragma once

#include "CGL_MatObject.h"
#include "CGL_Object.h"
#include "CGL_Patch.h"
#include "CGL_Texture.h"

// A whole ellipsoid recorded into a display list: mLongSteps columns of triangle strips
// over mLatSteps rows from pole to pole, textured (MakeObject; the caller binds the
// texture) or in one diffuse colour (MakeObjectNoTexture). The mesh is turned by 180
// degrees about x.
class CGL_Ellipsoid : public CGL_Object, public CGL_Patch, public CGL_Texture, public CGL_MatObject<double>
{
public:
    CGL_Ellipsoid() = default;
    ~CGL_Ellipsoid() override = default;

    void CreateEllipsoid(int longSteps, double radiusEquator, int latSteps, double radiusPolar, const float *rgba);
    void SetEllipsoidParams(int longSteps, int latSteps);
    void SetRadius(double r);

    void MakeObject() override;
    void MakeObjectNoTexture();

    int mLatSteps = 0;
    int mLongSteps = 0;
    float mColor[4] = {1, 1, 1, 1};

private:
    void EmitMesh(bool textured) const;
};
