// Drawing the tile layer and its picking pass.
#include "COsmTileApi.h"

#include "CSaveScreenGL.h"
#include "GlobalMetrics.h"
#include "OsmTileGlobals.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstring>
#include <map>

namespace {

constexpr int kCapSteps = 64;
constexpr double kCapRadius = 25.0;

const float kLevel3Outline[4] = {0.7f, 0.7f, 0.7f, 1.0f};
const float kTileOutline[4] = {0.1f, 0.0f, 1.0f, 1.0f};

void SecondaryColourFunctions()
{
    if (!glSecondaryColor3f) {
        glewExperimental = GL_TRUE;
        glewInit();
        glGetError(); // glewInit may leave GL_INVALID_ENUM behind
    }
}

std::unique_ptr<CGL_EllipsoidSegment> MakeCap(int firstLat, int lastLat, const float *rgba, const char *name)
{
    auto cap = std::make_unique<CGL_EllipsoidSegment>(0, kCapSteps, firstLat, lastLat);
    cap->CreateEllipsoid(kCapSteps, kCapRadius, kCapSteps, kCapRadius, rgba);
    cap->Init(name);
    return cap;
}

// The value v = slot + 16: its low byte as the secondary blue, its high byte as alpha.
void PickColour(int value)
{
    glSecondaryColor3f(0.0f, 0.0f, float(value & 0xFF) / 255.0f);
    glColor4f(1.0f, 1.0f, 1.0f, float((value >> 8) & 0xFF) / 255.0f);
}

void Arrays(bool on)
{
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        on ? glEnableClientState(array) : glDisableClientState(array);
}

} // namespace

void COsmTileApi::SetTileProjection() const
{
    const float aspect = GlobalWindowAspect();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, aspect > 0.0f ? aspect : 1.0, GetNearPlane(), GetFarPlane());
    glMatrixMode(GL_MODELVIEW);
}

void COsmTileApi::DrawDeckel() const
{
    glEnable(GL_CULL_FACE);
    if (!mCapNorth) {
        const float north[4] = {0.2784f, 0.5608f, 0.7137f, 1.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float grey[4] = {0.78f, 0.78f, 0.78f, 1.0f};
        mCapSouthWhite = MakeCap(0, 2, white, "south cap");
        mCapSouthGrey = MakeCap(0, 2, grey, "south cap grey");
        mCapNorth = MakeCap(kCapSteps - 2, kCapSteps, north, "north cap");
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    if (mOsmServer == EOSM_PHYSICAL)
        glColor4f(0.2784f, 0.5608f, 0.7137f, 1.0f);
    else
        glColor4f(0.051f, 0.169f, 0.263f, 1.0f);
    mCapNorth->Draw();

    glEnable(GL_LIGHTING);
    if (mOsmServer == EOSM_PHYSICAL) {
        const float specular[4] = {0, 0, 0, 1};
        const float grey[4] = {0.78f, 0.78f, 0.78f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 30.0f);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
        glColor4fv(grey);
        mCapSouthGrey->Draw();
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        mCapSouthWhite->Draw();
    }
}

bool COsmTileApi::Visible(const SRavaveParams &view, int slot) const
{
    return view.InScreenRect2(mDocPatches[size_t(slot)].mCornerVerts);
}

void COsmTileApi::DrawTilePolygon(const CGL_DocumentPatch &patch, const float *rgba) const
{
    if (!mWireFrame)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(rgba);
    glLineWidth(2.0f);
    glPolygonMode(GL_FRONT, GL_LINE);
    patch.DrawNoTexture();
    glPolygonMode(GL_FRONT, GL_FILL);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

namespace {

bool HiddenBehindGlobe(const CGL_DocumentPatch &patch, const GlobeHorizon &horizon)
{
    return patch.mArrays && horizon.HidesAll(patch.mArrays->mVertices);
}

bool AnisotropicFiltering()
{
    static const bool available = [] {
        const char *extensions = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
        return extensions
               && (std::strstr(extensions, "GL_EXT_texture_filter_anisotropic")
                   || std::strstr(extensions, "GL_ARB_texture_filter_anisotropic"));
    }();
    return available;
}

// A patch across the globe's visible edge is seen edge-on there: some of its triangles
// shrink to slivers whose texture footprint is a line. On the software renderer the
// anisotropic filter then walks a large part of the texture for each pixel of such a sliver
// (a third of a second for one pixel of one level-3 tile, depending on where the edge falls
// on the pixel grid). Such a patch shows a band a few pixels high at the globe's edge, where
// trilinear filtering looks the same: it is drawn without the anisotropic filter.
void DrawPatch(const CGL_DocumentPatch &patch, const GlobeHorizon &horizon)
{
    const bool edgeOn = patch.mArrays && AnisotropicFiltering() && horizon.CrossesEdge(patch.mArrays->mVertices);
    if (!edgeOn) {
        patch.Draw();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, patch.mTexture.mTexId);
    GLfloat anisotropy = 1.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    patch.Draw();
    glBindTexture(GL_TEXTURE_2D, patch.mTexture.mTexId);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

} // namespace

void COsmTileApi::DrawLevel3(bool withOutlines, const GlobeHorizon &horizon) const
{
    if (!mLevel3Patches)
        return;
    for (int i = 0; i < kLevel3Tiles; ++i) {
        const CGL_DocumentPatch &patch = mLevel3Patches[size_t(i)];
        if (!patch.mCreated || HiddenBehindGlobe(patch, horizon))
            continue;
        if (!UploadLevel3Picture(i))
            continue;
        DrawPatch(patch, horizon);
        if (withOutlines)
            DrawTilePolygon(patch, kLevel3Outline);
    }
}

void COsmTileApi::DrawTiles(const SRavaveParams &view) const
{
    SetTileProjection();
    DrawDeckel();
    // Patches on the far side of the globe would only be rasterised to fail the depth test;
    // seen edge-on past the horizon they can cost the software renderer more than all the
    // rest of the frame.
    const GlobeHorizon horizon = GlobeHorizon::Current(kCapRadius);

    glEnable(GL_DEPTH_TEST);
    Arrays(true);
    glEnable(GL_TEXTURE_2D);
    const float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);

    DrawLevel3(true, horizon);

    if (mTileLevel > 3) {
        // One slot per key, coarse levels first.
        std::map<SOsmTile, int> shown;
        for (int i = 0; i < PoolSize(); ++i)
            if (Patch(i).mValid)
                shown.emplace(Patch(i).mKey, i);
        int previousLevel = -1;
        for (const auto &entry : shown) {
            if (entry.first.mLevel != previousLevel)
                glClear(GL_DEPTH_BUFFER_BIT);
            previousLevel = entry.first.mLevel;
            if (!Visible(view, entry.second) || HiddenBehindGlobe(mDocPatches[size_t(entry.second)], horizon))
                continue;
            DrawPatch(mDocPatches[size_t(entry.second)], horizon);
            DrawTilePolygon(mDocPatches[size_t(entry.second)], kTileOutline);
        }
    }

    // Steep views at middle levels: the level-3 shape only in the depth buffer, so that
    // what is drawn later hides behind the globe's edge.
    if (view.mTilt > 45.0 && mTileLevel >= 4 && mTileLevel <= 9) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_TEXTURE_2D);
        DrawLevel3(false, horizon);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    glDisable(GL_TEXTURE_2D);
    Arrays(false);
    glPolygonMode(GL_FRONT, GL_FILL);
}

void COsmTileApi::DrawKalibTiles(unsigned texture) const
{
    SecondaryColourFunctions();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The picking buffer has no depth buffer: only culling keeps patches on the far side
    // of the globe from covering the near ones.
    glEnable(GL_CULL_FACE);
    Arrays(true);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_COLOR_SUM);
    glDisable(GL_BLEND);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    SetTileProjection();
    // Without a depth buffer a patch on the far side would even win over the near one where
    // culling lets it through.
    const GlobeHorizon horizon = GlobeHorizon::Current(kCapRadius);

    if (mTileLevel == 3) {
        if (mLevel3Patches)
            for (int i = 0; i < kLevel3Tiles; ++i) {
                if (HiddenBehindGlobe(mLevel3Patches[size_t(i)], horizon))
                    continue;
                PickColour(i + 16);
                mLevel3Patches[size_t(i)].Draw(texture);
            }
    } else {
        const int level = GetVisibleLevel();
        for (int i = 0; i < PoolSize(); ++i) {
            if (!Patch(i).mValid || Patch(i).mKey.mLevel != level || HiddenBehindGlobe(mDocPatches[size_t(i)], horizon))
                continue;
            PickColour(i + 16);
            mDocPatches[size_t(i)].Draw(texture);
        }
    }

    glSecondaryColor3f(0.0f, 0.0f, 0.0f);
    glDisable(GL_COLOR_SUM);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    Arrays(false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

bool COsmTileApi::ReadOsmPixelFromKalib(unsigned texture, int x, int y, CPixel32 *pixel)
{
    // The caller's target may be another buffer than the window's (an offscreen frame):
    // it is bound again afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const int width = int(GlobalWindowWidth());
    const int height = int(GlobalWindowHeightValue());
    // The buffer follows the window: a grown window would otherwise read outside it.
    if (mPickBuffer.mFramebuffer && (mPickBuffer.mWidth != width || mPickBuffer.mHeight != height))
        mPickBuffer.DeleteFramebuffer();
    if (!mPickBuffer.mFramebuffer)
        mPickBuffer.CreateFramebufferObjectNoDepth(width, height, GL_LINEAR, GL_LINEAR);

    mPickBuffer.DrawToFrameBuffer(true);
    // Only the pixel under the cursor is read: the pass, run on every frame, clears and
    // textures that pixel alone instead of the whole window again (the saved picture of
    // the pass needs all of it).
    const bool wholePass = GlobalSaveScreen();
    if (!wholePass) {
        glScissor(x, y, 1, 1);
        glEnable(GL_SCISSOR_TEST);
    }
    DrawKalibTiles(texture);
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!wholePass)
        glDisable(GL_SCISSOR_TEST);
    if (pixel)
        pixel->Set(rgba[0], rgba[1], rgba[2], rgba[3]);
    if (GlobalSaveScreen()) {
        CSaveScreenGL saver;
        saver.SaveScreenPng((mTempFolder + "/hrz_savescreen_kalib.png").c_str(), width, height);
        SetGlobalSaveScreen(false);
    }
    mPickBuffer.DrawToFrameBuffer(false);
    if (glBindFramebuffer)
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (bound == 0)
        glReadBuffer(GL_BACK);
    return true;
}

const COsmPatch *COsmTileApi::GetDocPatch(int index) const
{
    if (mTileLevel == 3)
        return mLevel3 && index >= 0 && index < kLevel3Tiles ? &mLevel3[size_t(index)] : nullptr;
    return index >= 0 && index < PoolSize() ? &Patch(index) : nullptr;
}

const CGL_DocumentPatch *COsmTileApi::GetDocPatchMesh(int index) const
{
    if (mTileLevel == 3)
        return mLevel3Patches && index >= 0 && index < kLevel3Tiles ? &mLevel3Patches[size_t(index)] : nullptr;
    return index >= 0 && index < PoolSize() ? &mDocPatches[size_t(index)] : nullptr;
}

void COsmTileApi::DrawColorCodeTiles() const
{
    const int level = GetVisibleLevel();
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < PoolSize(); ++i) {
        if (!Patch(i).mValid || Patch(i).mKey.mLevel != level)
            continue;
        const unsigned colour = 0x808080u + unsigned(i);
        glColor3ub(GLubyte(colour & 0xFF), GLubyte((colour >> 8) & 0xFF), GLubyte((colour >> 16) & 0xFF));
        mDocPatches[size_t(i)].DrawNoTexture();
    }
    glColor3f(1.0f, 1.0f, 1.0f);
}
