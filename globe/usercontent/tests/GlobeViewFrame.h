#pragma once

#include "GlTestContext.h"

#include <QOpenGLFramebufferObject>

#include <memory>
#include <vector>

struct SRavaveParams;

// A GL test drawing into a square frame buffer with a fixed view of the globe: an
// orthographic projection of globe-space -5..5 onto the frame, looking at longitude 90,
// latitude 0 (one degree is about 4.4 % of the frame there), depths 0..100 in front of the
// viewer so the far half of the globe is clipped away as the globe hides it in the program.
class GlobeViewFrame : public GlTestContext
{
public:
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };

protected:
    // Makes and binds the frame buffer, sets the viewport and a pixel ratio of 1.
    void SetUpFrame(int size);
    void TearDown() override;

    // The view's matrices and viewport into the record.
    void SetGlobeView(SRavaveParams *params) const;
    // The record's matrices into OpenGL.
    static void LoadGlobeView(const SRavaveParams &params);
    // Window pixels for overlays.
    void LoadWindowView() const;

    void ClearFrame(float grey = 0.0f) const;
    static Rgb Pixel(int x, int y);
    // The frame as RGBA bytes, bottom row first.
    std::vector<unsigned char> Frame() const;

    int mSize = 0;
    std::unique_ptr<QOpenGLFramebufferObject> mFrame;
};
