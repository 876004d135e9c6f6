/*
 * Keeps the camera and model state of a 3D view in one record, changes it on request and turns it
 * into matrices when a frame is drawn. The load methods fill the terrain or the model reader, and
 * mModelKind decides which of the two DrawModel shows. Rotation, tilt, shift and zoom calls only
 * store numbers, which SetMatrix combines at the next Draw3D. That call also moves the height
 * scale one step towards its target. Loading and drawing need a current GL context.
 */
#include "C3dfViewer.h"

#include "CGL_FullscreenAntialiasing.h"
#include "CGL_Shader_3D.h"
#include "CGL_Shader_Water.h"
#include "CRectT.h"
#include "NGLerror.h"
#include "NGlobalLog.h"
#include "ReliefDataRect.h"
#include "ReliefGraflibTga.h"
#include "ReliefStringTool.h"
#include "SLatLonBox.h"
#include "SVertArray.h"

#include <GL/glew.h>

#include <cmath>

namespace NMap3D {

using NGLerror::checkGlError;

C3dfViewer::C3dfViewer()
    : pa(new S3dfViewerData)
{
}

C3dfViewer::~C3dfViewer()
{
    // The antialiasing frame is held by a plain pointer, so deleting the record would not free it.
    // The record's other parts go with it, and a reader that still holds a model makes GL calls
    // then, so the context must be current.
    delete pa->mFSAA;
    delete pa;
}

bool C3dfViewer::LoadMap(const CDataRect *grafics, const CDataRect *grafics2, const CDataRect *profile,
                         const SLatLonBox *box, int normalSmooth)
{
    gdstr << "C3dfViewer::LoadMap START";
    gdlog();
    pa->mHeightMap.Clear();
    gdstr << "HeightMap.Clear() OK";
    gdlog();
    const bool boxOk = pa->mHeightMap.SetLongLati(box);
    gdstr << "HeightMap.SetLongLati(LatLongBox);";
    // The box has to be set before the mesh is created, and a refused box skips the creation
    // altogether. Textures are set only once both have succeeded.
    gdlog();
    // A mesh refused for its box or profile leaves an empty terrain: the load has failed.
    const bool meshOk = boxOk && pa->mHeightMap.Create(profile, normalSmooth);
    gdstr << "HeightMap.Create(Profile, NormalSmooth);";
    gdlog();
    // The second picture may be null, so it is tested before it is printed.
    if (grafics2)
        gdstr << "Grafics2: " << grafics2->Print();
    else
        gdstr << "Grafics2: NULL";
    gdlog();
    if (!meshOk) {
        pa->mHeightMap.Clear();
        gdstr << "C3dfViewer::LoadMap mesh refused";
        gderr();
        return false;
    }
    pa->mHeightMap.SetTexture(grafics);
    pa->mHeightMap.SetTexturePhase2(grafics2);
    gdstr << "HeightMap.SetTexture(Grafics) OK";
    gdlog();
    return true;
}

void C3dfViewer::LoadSphere(const CDataRect *grafics, const CDataRect *profile, const CDataRect *iso,
                            int normalSmooth, float profScale)
{
    gdstr << "C3dfViewer::LoadSphere START";
    gdlog();
    checkGlError("C3dfViewer::LoadSphere");
    pa->mHeightMap.Clear();
    gdstr << "HeightMap.Clear() OK";
    gdlog();
    // Only the size and depth of the water raster are filled in here: it gives the sphere its grid
    // dimensions.
    CDataRect water;
    water.mWidth = 1024;
    water.mHeight = 512;
    water.mBits = 16;
    CDataRect *stitched = pa->mHeightMap.StitchProfileForSphere(profile);
    // The height factor is set before the sphere is built from the profile.
    pa->mHeightMap.SetProfScaleFaktor(profScale);
    pa->mHeightMap.CreateSphere(stitched, 10, normalSmooth);
    checkGlError("pa->mHeightMap.CreateSphere");
    pa->mWaterMap.CreateSphere(&water, 10, normalSmooth);
    checkGlError("pa->mWaterMap.CreateSphere");
    gdstr << "HeightMap.CreateSphere(Profile, NormalSmooth);";
    gdlog();
    pa->mHeightMap.SetTexture(grafics);
    pa->mHeightMap.SetIsoTexture(iso);
    gdstr << "HeightMap.SetTexture(Grafics) OK";
    gdlog();
    // The stitched profile belongs to this method. Its pixels are released separately before the
    // object itself.
    if (stitched) {
        stitched->DeleteData();
        delete stitched;
    }
}

bool C3dfViewer::LoadModel(const char *path)
{
    if (pa->mModelKind == 1) {
        pa->m3dfReader.Read3df(path);
        return true;
    }
    if (pa->mModelKind != 0)
        return true;
    CGraflibTga tga;
    if (!tga.Read(path, nullptr))
        return true;
    gdstr << "tga.Read OK " << path;
    gdlog();
    gdstr << "w=" << tga.mWidth << " h=" << tga.mHeight << " b=" << tga.mBits;
    gdlog();
    tga.Yflip();
    CDataRect picture;
    // Only the base part is assigned, which gives the height picture the raster fields of the file
    // just read. The pixels must therefore stay until the mesh has been created, and
    // tga.DeleteData comes last.
    static_cast<CDataRect::Base &>(picture) = tga;
    const std::string texture = NStringTool::ReplaceApp(path, "-texture.tga");
    pa->mHeightMap.Clear();
    // A picture carries no position, so the terrain gets a fixed box, about 0.48 degrees high and
    // 1.01 degrees wide, with altitudes from 0 to 1000.
    SLatLonBox box;
    box.mNorth = -2.90831;
    box.mSouth = -3.38851;
    box.mEast = 37.6162;
    box.mWest = 36.6063;
    box.mMinAlt = 0;
    box.mMaxAlt = 1000;
    box.mRotation = 0;
    pa->mHeightMap.SetLongLati(&box);
    gdstr << "HeightMap.Create START";
    gdlog();
    pa->mHeightMap.Create(&picture, 1);
    gdstr << "HeightMap.Create OK";
    gdlog();
    pa->mHeightMap.SetTexture(texture.c_str());
    tga.DeleteData();
    return true;
}

void C3dfViewer::SwitchModel(int)
{
    pa->m3dfReader.Clear();
}

bool C3dfViewer::SwitchGroup(int group)
{
    // The group number counts in the reader's opacity order, and the reader ignores one that is
    // out of range.
    pa->m3dfReader.SwitchGroup(group);
    return true;
}

// Adds to the angles without any limit. Only RotateModel keeps mRotX within 90 degrees either way.
void C3dfViewer::Rotate(float ax, float ay, float az)
{
    pa->mRotX += ax;
    pa->mRotY += ay;
    pa->mRotZ += az;
}

// Can be const because it changes the record behind pa and not the pointer itself; the same holds
// for InitZoom.
void C3dfViewer::InitRotate(float ax, float ay, float az) const
{
    pa->mRotX = ax;
    pa->mRotY = ay;
    pa->mRotZ = az;
}

// The first angle turns about y and the second about x. Tilt replaces the earlier tilt and is kept
// apart from the rotation, so the limit in RotateModel does not cover it.
void C3dfViewer::Tilt(float a, float b)
{
    pa->mTiltY = a;
    pa->mTiltX = b;
}

// Stores the zoom without the bounds that MultiTouchZoom applies. SetMatrix and Translate divide
// by it, so it must not be 0.
void C3dfViewer::InitZoom(float zoom) const
{
    pa->mZoom = zoom;
}

void C3dfViewer::MultiTouchZoom(float factor)
{
    // The test for finite values matters because a NaN fails both comparisons in Trim and would
    // stay in the zoom for good.
    if (!std::isfinite(factor) || factor <= 0)
        return;
    // At zoom 15 a factor of 2 gives 30, which is cut to 20.
    float zoom = pa->mZoom * factor;
    Trim(zoom, kMinZoom, kMaxZoom);
    pa->mZoom = zoom;
}

void C3dfViewer::SetTranslateDirect(float x, float y)
{
    pa->mTranspX = x;
    pa->mTranspY = y;
}

void C3dfViewer::Translate(float dx, float dy)
{
    // Dividing by the zoom makes the same input shift the model less when it is close: a dx of 10
    // adds -1.5 at zoom 1 and -0.75 at zoom 2.
    pa->mTranspX += dx / pa->mZoom * -0.15f;
    pa->mTranspY += dy / pa->mZoom * -0.15f;
    gdstr << "mTranspX=" << pa->mTranspX << " mTranspY=" << pa->mTranspY;
    gdlog();
}

// Sets only the target. GotoTargetScale then brings the z scale there over several frames and
// leaves x and y alone.
void C3dfViewer::SetScale(float sx, float sy, float sz)
{
    pa->mTargetScale.Set(sx, sy, sz);
}

// Scale and target are reset together, so no height animation follows. Flags, drag modes and the
// loaded model stay.
void C3dfViewer::ResetModel()
{
    pa->mRotX = pa->mRotY = pa->mRotZ = 0;
    pa->mTiltX = pa->mTiltY = 0;
    pa->mTranspX = pa->mTranspY = 0;
    pa->mAccel[0] = pa->mAccel[1] = pa->mAccel[2] = 0;
    pa->mZoom = 1;
    pa->mScale.Set(1, 1, 1);
    pa->mTargetScale.Set(1, 1, 1);
}

void C3dfViewer::Accelerator(float ax, float ay, float az)
{
    pa->mAccel[0] = 30 * ax;
    pa->mAccel[1] = 30 * ay;
    pa->mAccel[2] = az;
}

// Changes the height scale by one percent per call, so the speed depends on the frame rate. From 1
// to 2 takes 70 calls, the last one cut to the target so that the value neither overshoots nor
// swings around it. As the steps multiply, a scale of 0 could never grow again.
void C3dfViewer::GotoTargetScale()
{
    double s = pa->mScale.z;
    const double t = pa->mTargetScale.z;
    if (s < t) {
        s *= 1.01;
        if (s > t)
            s = t;
    } else if (s > t) {
        s /= 1.01;
        if (s < t)
            s = t;
    }
    pa->mScale.z = float(s);
}

// One number serves two settings: 0 and 1 choose what a drag acts on, 2 and 3 choose whether it
// rotates or shifts the model. Other values are ignored. A choice of 2 or 3 is remembered in mode
// 0 but affects drags only in mode 1.
void C3dfViewer::SetControlMode(int mode)
{
    if (mode == 0 || mode == 1)
        pa->mControlMode = mode;
    else if (mode == 2 || mode == 3)
        pa->mRotateMode = mode;
}

void C3dfViewer::SingleTouchMove(int x1, int y1, int x2, int y2)
{
    if (pa->mControlMode == 0) {
        MoveLight(x1, y1, x2, y2);
    } else if (pa->mControlMode == 1) {
        if (pa->mRotateMode == 3)
            MoveModel(x1, y1, x2, y2);
        else if (pa->mRotateMode == 2)
            RotateModel(x1, y1, x2, y2);
    }
}

void C3dfViewer::MoveModel(int x1, int y1, int x2, int y2)
{
    // An x1 of -1 means that there is nothing to move, here and in RotateModel.
    if (x1 == -1)
        return;
    // A drag of 150 pixels to the right gives -150 / -75 = 2 units. Unlike Translate, this does
    // not depend on the zoom.
    pa->mTranspX += float(x1 - x2) / -75.0f;
    pa->mTranspY += float(y1 - y2) / -75.0f;
}

void C3dfViewer::RotateModel(int x1, int y1, int x2, int y2)
{
    if (x1 == -1)
        return;
    // Four pixels make one degree, so dragging 40 pixels to the right adds 10 degrees about y.
    // Only the angle about x is limited, which keeps the block from tipping over.
    pa->mRotY = float(pa->mRotY - (x1 - x2) / 4.0);
    pa->mRotX = float(pa->mRotX + (y1 - y2) / 4.0);
    Trim(pa->mRotX, -90.0f, 90.0f);
}

// Flips each bit of the mask. With several bits the result tells whether at least one of them is
// now set.
bool C3dfViewer::SwitchFlag(unsigned mask)
{
    pa->mFlags ^= mask;
    return (pa->mFlags & mask) != 0;
}

void C3dfViewer::SetFlag(unsigned mask, bool on)
{
    if (on)
        pa->mFlags |= mask;
    else
        pa->mFlags &= ~mask;
}

// Builds the matrix afresh from the stored state, so no rounding errors pile up over the frames.
// The steps do not commute, so their order must be kept.
void C3dfViewer::SetMatrix(Matrix4 &m, bool withScale) const
{
    m.identity();
    if (withScale)
        m.scale(pa->mScale.x, pa->mScale.y, pa->mScale.z);
    m.rotate(pa->mRotZ, 0, 0, 1);
    m.rotate(pa->mRotY + pa->mTiltY, 0, 1, 0);
    m.rotate(pa->mRotX + pa->mTiltX, 1, 0, 0);
    m.translate(pa->mTranspX, pa->mTranspY, 0);
    // Zoom works as distance and not as scale: 1 puts the model at -400, 2 at -200 and the upper
    // bound of 20 at -20.
    m.translate(0, 0, float(-400.0 / double(pa->mZoom)));
}

void C3dfViewer::SetFrameRect(int w, int h)
{
    if (w != pa->mFrameWidth || h != pa->mFrameHeight)
        Resize();
    pa->mFrameWidth = w;
    pa->mFrameHeight = h;
    // The longer side is stored as the width, so a frame of 600 x 800 is kept as 800 x 600.
    if (pa->mFrameHeight > pa->mFrameWidth)
        std::swap(pa->mFrameWidth, pa->mFrameHeight);
}

void C3dfViewer::Resize()
{
    // An antialiasing frame has the old size: it goes, and whoever wants one makes it anew.
    delete pa->mFSAA;
    pa->mFSAA = nullptr;
}

void C3dfViewer::Draw3D(SShaderContext *context)
{
    // Three components are read from the background, so the pointer must be set. The alpha is
    // fixed at 1.
    const float *bg = context->mBackground;
    glClearColor(bg[0], bg[1], bg[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The step comes before the matrices so that this frame already shows the new height scale.
    GotoTargetScale();
    CGL_Shader_3D *shader = context->mShader3D;
    CGL_Shader_Water *water = context->mShaderWater;
    SetMatrix(shader->mModelviewMatrix, true);
    SetMatrix(shader->mUnscaledModelviewMatrix, false);
    // The projection is not computed here: the caller must have put it into the 3D shader. The
    // water gets the same matrices so that its surface lines up with the terrain.
    water->mProjectionMatrix = shader->mProjectionMatrix;
    water->mModelviewMatrix = shader->mModelviewMatrix;
    // The uniforms are sent only after the matrices of both shaders are complete, and before
    // anything is drawn.
    shader->SetMatrixUniforms();
    water->SetMatrixUniforms();
    DrawModel(shader, water);
}

void C3dfViewer::DrawModel(CGL_Shader_3D *shader3d, CGL_Shader_Water *water)
{
    if (pa->mModelKind == 0) {
        pa->mHeightMap.Draw(shader3d);
        SetMatrix(water->mModelviewMatrix, true);
        if (GetFlag(kFlagWater)) {
            // The level is multiplied by the terrain's height factor so that the water keeps its
            // place against the relief: a level of 0.5 with a factor of 2 becomes 1.
            water->mWaterLevelModel = water->mWaterLevel * pa->mHeightMap.ProfScale();
            pa->mHeightMap.DrawWaterSurface(water);
            // The waves advance once per frame drawn with water, and stand still while the flag is
            // off.
            water->AddPhase();
            water->SetWavePos();
        }
    } else if (pa->mModelKind == 1) {
        pa->m3dfReader.Draw(shader3d);
    }
}

void C3dfViewer::DrawTestSquare(const CGL_Shader_3D *shader) const
{
    const CRectT<float> corners(0, 0, 1, 1);
    const CRectT<float> texture(0, 0, 1, 1);
    SVertArray square;
    square.MakeVerts(4);
    square.MakeNorms(4);
    square.MakeTexts(4);
    // The corners run round the edge of the square, as a triangle fan needs. In zigzag order the
    // triangles would overlap.
    const float xs[4] = { corners.left, corners.right, corners.right, corners.left };
    const float ys[4] = { corners.top, corners.top, corners.bottom, corners.bottom };
    const float ts[4] = { texture.left, texture.right, texture.right, texture.left };
    const float us[4] = { texture.top, texture.top, texture.bottom, texture.bottom };
    for (int i = 0; i < 4; ++i) {
        square.AddVert(CVector3<float>(xs[i], ys[i], 0));
        square.AddNorm(CVector3<float>(0, 0, 1));
        square.AddText(CVector2<float>(ts[i], us[i]));
    }
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The arrays lie in main memory. With a buffer still bound, GL would take their addresses as
    // offsets into it. They must also live until glDrawArrays has read them.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLuint(shader->mAttribVertex), 3, GL_FLOAT, GL_FALSE, 0, square.mVerts.get());
    glVertexAttribPointer(GLuint(shader->mAttribNormal), 3, GL_FLOAT, GL_FALSE, 0, square.mNorms.get());
    glVertexAttribPointer(GLuint(shader->mAttribTextureCoord), 2, GL_FLOAT, GL_FALSE, 0, square.mTexts.get());
    glEnableVertexAttribArray(GLuint(shader->mAttribVertex));
    glEnableVertexAttribArray(GLuint(shader->mAttribNormal));
    glEnableVertexAttribArray(GLuint(shader->mAttribTextureCoord));
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDisableVertexAttribArray(GLuint(shader->mAttribVertex));
    glDisableVertexAttribArray(GLuint(shader->mAttribNormal));
    glDisableVertexAttribArray(GLuint(shader->mAttribTextureCoord));
    glDisable(GL_BLEND);
}

} // namespace NMap3D
