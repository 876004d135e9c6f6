/*
 * Brings up an OpenGL context on an offscreen surface, binds a square frame buffer, and writes the
 * pictures and the font files into the test's folder. Tests draw into the buffer and read single
 * pixels back. The base SetUp comes first, then the context, then the buffer, and the font is
 * loaded last, with the context current. TearDown goes the other way: GL objects first, then the
 * context, then the base.
 */
#pragma once

// A toolkit test that draws: a 200 x 200 frame buffer with the overlay's 2D projection
// (window pixels, origin bottom-left), pixels read back, a red/blue tableau picture and a
// font of white 10 x 16 glyphs.
#include "CG3DResourceFont.h"
#include "CG3DResourceTableau.h"
#include "Interface3dFixture.h"

#include <QColor>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

class GlFrameFixture : public Interface3dFixture
{
public:
    static constexpr int kSize = 200;

protected:
    // A failed ASSERT leaves SetUp at once; googletest then skips the test body but still runs
    // TearDown.
    void SetUp() override
    {
        Interface3dFixture::SetUp();
        mGlobals.mWindowWidth = kSize;
        mGlobals.mWindowHeight = kSize;
        mSurface.create();
        ASSERT_TRUE(mContext.create());
        ASSERT_TRUE(mContext.makeCurrent(&mSurface));
        mFbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize);
        ASSERT_TRUE(mFbo->bind());
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit is one pixel and y grows upwards, so a spot 20 pixels below the top edge is
        // read back at y = 200 - 20 = 180.
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        clear();

        // A 256 x 128 tableau: red on the left half, blue on the right.
        QImage picture(256, 128, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 128; ++y)
            for (int x = 128; x < 256; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        mTableauFile = folder() + "tableau.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(mTableauFile)));
        QImage small(64, 64, QImage::Format_ARGB32);
        small.fill(Qt::green);
        mSmallFile = folder() + "small.png";
        ASSERT_TRUE(small.save(QString::fromStdString(mSmallFile)));

        QImage glyphs(16, 16, QImage::Format_ARGB32);
        glyphs.fill(Qt::white);
        ASSERT_TRUE(glyphs.save(QString::fromStdString(folder() + "Fixed.png")));
        // 256 records of 16 bytes fill the 4096 bytes. Each code gets the same cell, so code 65
        // has its copy at byte 1040.
        std::string table(4096, '\0');
        for (int c = 0; c < 256; ++c) {
            const int32_t record[4] = {0, 0, 10, 16};
            std::memcpy(&table[size_t(c) * 16], record, sizeof record);
        }
        writeBytes("R_Fixed.bin", table);
        ASSERT_TRUE(mFont.LoadPngAlpha(folder() + "Fixed.png", folder() + "R_Fixed.bin", kSize, ETEXMODE_NEAREST));
    }

    void TearDown() override
    {
        mList.reset(); // textures go while the context is current
        mFont.DeleteTexture();
        mFbo.reset();
        mContext.doneCurrent();
        Interface3dFixture::TearDown();
    }

    void clear()
    {
        // Alpha is 1 because QColor compares alpha too: QColor(0, 0, 0) is opaque and would not
        // equal a cleared pixel with alpha 0.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The pixel at OpenGL window coordinates.
    QColor pixel(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    static SG3DDrawParams at(float x, float y)
    {
        SG3DDrawParams p;
        p.x = x;
        p.y = y;
        return p;
    }

    std::unique_ptr<CG3DResourceTableau> loadedTableau()
    {
        auto tableau = std::make_unique<CG3DResourceTableau>();
        tableau->mFile = mTableauFile;
        tableau->Load();
        return tableau;
    }

    QOffscreenSurface mSurface;
    QOpenGLContext mContext;
    std::unique_ptr<QOpenGLFramebufferObject> mFbo;
    std::string mTableauFile;
    std::string mSmallFile;
    CG3DResourceFont mFont;
};
