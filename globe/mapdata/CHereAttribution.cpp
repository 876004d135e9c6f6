/*
 * Looks up attribution labels in an area file and draws a logo over a translucent bar with
 * fixed-function OpenGL. Init parses the areas at once but only stores the logo's path. DrawLogo
 * then has MakeLogo read the picture, shrink it on the CPU and upload it, which happens again only
 * when the display scale differs from the one the texture was made for. The texture, its size and
 * its scale are mutable because drawing is const.
 */
#include "CHereAttribution.h"

#include "CDataRectMove.h"
#include "CGraflibPng.h"
#include "CXmlParser2.h"
#include "GlobalMetrics.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The logo is drawn at a sixteenth of its picture's size each way.
constexpr int kLogoShrink = 16;

// Where output pixel i of `to` samples a picture axis of `from` pixels as a linear texture
// filter does: between pixels a and b, weight f on b.
struct SLinearSample {
    int a;
    int b;
    float f;
};

// Pixel centres are mapped onto each other: shrinking 32 pixels to 2, output 0 gives s = 7.5, so
// pixels 7 and 8 count half each. At the edges both indices are clamped to the same pixel, which
// then gets the whole weight.
SLinearSample LinearSample(int i, int to, int from)
{
    const float s = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
    const float below = std::floor(s);
    const int a = int(below);
    return {std::clamp(a, 0, from - 1), std::clamp(a + 1, 0, from - 1), s - below};
}

// The picture (24 or 32 bits) at w x h, each pixel the sample a linear texture filter takes
// at its centre: what the whole picture showed drawn at that size.
CDataRect Resampled(const CDataRect &picture, int w, int h)
{
    const int bytes = int(picture.mBits / 8);
    CDataRect out;
    out.mWidth = w;
    out.mHeight = h;
    out.mBits = picture.mBits;
    // The caller owns these pixels and must release them with DeleteData, as MakeLogo does after
    // the upload.
    out.mData = new unsigned char[size_t(w) * size_t(h) * size_t(bytes)];
    const size_t row = size_t(picture.mWidth) * size_t(bytes);
    unsigned char *target = out.mData;
    for (int y = 0; y < h; ++y) {
        const SLinearSample v = LinearSample(y, h, picture.mHeight);
        const unsigned char *top = picture.mData + size_t(v.a) * row;
        const unsigned char *bottom = picture.mData + size_t(v.b) * row;
        for (int x = 0; x < w; ++x) {
            const SLinearSample u = LinearSample(x, w, picture.mWidth);
            // Blends along the row above and the row below first, then between the two; the added
            // 0.5 makes the cast round instead of truncate.
            for (int c = 0; c < bytes; ++c) {
                const float upper = float(top[u.a * bytes + c]) * (1.0f - u.f) + float(top[u.b * bytes + c]) * u.f;
                const float lower =
                    float(bottom[u.a * bytes + c]) * (1.0f - u.f) + float(bottom[u.b * bytes + c]) * u.f;
                *target++ = static_cast<unsigned char>(upper * (1.0f - v.f) + lower * v.f + 0.5f);
            }
        }
    }
    return out;
}

} // namespace

CHereAttribution::~CHereAttribution()
{
    CXmlParser2::DeleteKnot(mTree);
}

void CHereAttribution::Init(const std::string &xmlPath, const std::string &logoPath)
{
    mTree = CXmlParser2::Parse(xmlPath.c_str());
    if (mTree)
        mMaps.ParseXml(mTree);
    mLogoPath = logoPath;
}

void CHereAttribution::GetAreas(int zoom, double longitude, double latitude, std::vector<std::string> &list) const
{
    mMaps.FindSchemes(zoom, longitude, latitude, list, "normal");
}

void CHereAttribution::MakeLogo(float scale) const
{
    if (scale == mLogoScale)
        return;
    // The scale is recorded before the picture is read, so a missing or unreadable picture is not
    // tried again at every frame.
    mLogoScale = scale;
    mLogo.DeleteTexture();
    CGraflibPng png;
    if (mLogoPath.empty() || !png.Read(mLogoPath.c_str(), nullptr) || !png.mData)
        return;
    CDataRect picture;
    MovePixels(png, &picture);
    // The integer division drops the remainder before scaling: a picture 1000 pixels wide gives
    // 62, and 93 at scale 1.5.
    mLogoWidth = float(picture.mWidth / kLogoShrink) * scale;
    mLogoHeight = float(picture.mHeight / kLogoShrink) * scale;
    // A texture needs at least one pixel each way, even for a picture smaller than the shrink
    // factor.
    const int w = std::max(1, int(std::lround(mLogoWidth)));
    const int h = std::max(1, int(std::lround(mLogoHeight)));
    if (picture.mBits == 24 || picture.mBits == 32) {
        CDataRect drawn = Resampled(picture, w, h);
        mLogo.LoadTexture(&drawn, nullptr);
        drawn.DeleteData();
    }
    picture.DeleteData();
}

void CHereAttribution::DrawLogo(float x, float textEnd) const
{
    const float r = GlobalRetinaScaleFactor();
    MakeLogo(r);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_MODELVIEW);
    // With an identity modelview matrix the coordinates below are the window pixels of the
    // caller's projection; the caller's matrix comes back at the end.
    glPushMatrix();
    glLoadIdentity();

    // Texturing must be off here, or the bar would take its colour from whatever texture is bound.
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.3f);
    glRectf(x, 0.0f, std::max(x + 320.0f * r, textEnd), 36.0f * r);

    if (mLogo.mTexId != 0) {
        const float w = mLogoWidth;
        const float h = mLogoHeight;
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, mLogo.mTexId);
        glBegin(GL_QUADS);
        // The picture's first row is at texture coordinate 0, so the bottom corners take 1 to keep
        // the logo upright.
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(x, 0.0f);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(x + w, 0.0f);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(x + w, h);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(x, h);
        glEnd();
    }

    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
