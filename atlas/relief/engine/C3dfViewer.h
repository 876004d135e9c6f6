#pragma once

#include "C3dfReader.h"
#include "CGL_HeightMap.h"
#include "CVector3.h"
#include "Matrix4.h"

struct SLatLonBox;

namespace NMap3D {

class CDataRect;
class CGL_Shader_2D;
class CGL_Shader_3D;
class CGL_Shader_Water;
class CGL_FullscreenAntialiasing;

// Clamps v to lo .. hi; lo is tested first.
template <class T>
void Trim(T &v, T lo, T hi)
{
    if (lo > v)
        v = lo;
    if (v > hi)
        v = hi;
}

// What the viewer hands to the 3D pass: the three programs and the clear colour.
struct SShaderContext
{
    CGL_Shader_2D *mShader2D = nullptr;
    CGL_Shader_3D *mShader3D = nullptr;
    CGL_Shader_Water *mShaderWater = nullptr;
    const float *mBackground = nullptr;
};

// The camera and model state of the block diagram.
struct S3dfViewerData
{
    int mModelKind = 0;
    unsigned mFlags = 1;
    float mZoom = 1.0f;
    float mRotX = 0, mRotY = 0, mRotZ = 0;
    float mTiltX = 0, mTiltY = 0;
    float mTranspX = 0, mTranspY = 0;
    CVector3<float> mScale{ 1, 1, 1 };
    CVector3<float> mTargetScale{ 1, 1, 1 };
    C3dfReader m3dfReader;
    CGL_HeightMap mHeightMap;
    CGL_HeightMap mWaterMap;
    CGL_FullscreenAntialiasing *mFSAA = nullptr;
    int mFrameWidth = 0;
    int mFrameHeight = 0;
    int mRotateMode = 3;
    int mControlMode = 1;
    float mAccel[3] = { 0, 0, 0 };
};

// Camera and model control of the relief engine: the terrain (or a 3df model), its angles,
// tilt, translation, zoom and animated height exaggeration, what a pointer drag does, and
// the model part of the 3D pass. Angles are in degrees; z is the terrain's height axis.
class C3dfViewer
{
public:
    // The flag bit of the water surface.
    static constexpr unsigned kFlagWater = 1;
    // Bounds of the zoom factor: beyond them the block is a dot or fills the frame with
    // one cell, and a factor of 0 would lose the model for good.
    static constexpr float kMinZoom = 0.25f;
    static constexpr float kMaxZoom = 20.0f;

    C3dfViewer();
    ~C3dfViewer();
    C3dfViewer(const C3dfViewer &) = delete;
    C3dfViewer &operator=(const C3dfViewer &) = delete;

    // Builds the terrain from a relief file's rasters (the pixels stay the caller's);
    // false when the mesh refuses the box or the profile.
    bool LoadMap(const CDataRect *grafics, const CDataRect *grafics2, const CDataRect *profile,
                 const SLatLonBox *box, int normalSmooth);
    void LoadSphere(const CDataRect *grafics, const CDataRect *profile, const CDataRect *iso, int normalSmooth,
                    float profScale);
    bool LoadModel(const char *path);
    void SwitchModel(int type);
    bool SwitchGroup(int group);
    void NextModel() {}

    void Rotate(float ax, float ay, float az);
    void InitRotate(float ax, float ay, float az) const;
    void Tilt(float a, float b);
    void InitZoom(float zoom) const;
    // Ignores factors that are not positive and finite; keeps the zoom in its bounds.
    void MultiTouchZoom(float factor);
    void SetTranslateDirect(float x, float y);
    void Translate(float dx, float dy);
    void SetScale(float sx, float sy, float sz);
    void ResetModel();
    void Accelerator(float ax, float ay, float az);
    void GotoTargetScale();

    void SetControlMode(int mode);
    int GetRotateMode() const { return pa->mRotateMode; }
    void SingleTouchMove(int x1, int y1, int x2, int y2);
    void MoveModel(int x1, int y1, int x2, int y2);
    void RotateModel(int x1, int y1, int x2, int y2);
    void MoveLight(int, int, int, int) {}

    bool SwitchFlag(unsigned mask);
    void SetFlag(unsigned mask, bool on);
    bool GetFlag(unsigned mask) const { return (pa->mFlags & mask) != 0; }

    void Draw3D(SShaderContext *context);
    void DrawModel(CGL_Shader_3D *shader3d, CGL_Shader_Water *water);
    void SetMatrix(Matrix4 &m, bool withScale) const;
    void SetFrameRect(int w, int h);
    void Resize();
    void SetPerspective(int, int, float, float, float) {}
    void GlobalInit3d(int, int) {}
    void InitLight() {}
    void DrawTestSquare(const CGL_Shader_3D *shader) const;

    // The state record, for the viewer above and for tests.
    S3dfViewerData *Data() const { return pa; }

private:
    S3dfViewerData *pa;
};

} // namespace NMap3D
