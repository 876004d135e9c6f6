// Description files that load pictures: tableaux (at once, nearest or linear) and fonts.
#include "CG3DResourceFont.h"
#include "CG3DResourceImage.h"
#include "CG3DResourceString.h"
#include "CG3DResourceTableau.h"
#include "Interface3dFixture.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

namespace {

// Adds to the base fixture a current OpenGL context on an offscreen surface, and the picture and
// font files that the description names, all written under Resource1x in the temporary folder.
class LoaderGlTest : public Interface3dFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: it checks the temporary folder written to below and makes
        // the list that TearDown destroys.
        Interface3dFixture::SetUp();
        mSurface.create();
        ASSERT_TRUE(mContext.create());
        ASSERT_TRUE(mContext.makeCurrent(&mSurface));

        QImage picture(256, 128, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QDir().mkpath(QString::fromStdString(folder() + "Resource1x/Fonts"));
        ASSERT_TRUE(picture.save(QString::fromStdString(folder() + "Resource1x/tableau.png")));

        // A font of two glyphs, each 8 x 16: the blank and "A".
        QImage glyphs(16, 16, QImage::Format_ARGB32);
        glyphs.fill(Qt::white);
        ASSERT_TRUE(glyphs.save(QString::fromStdString(folder() + "Resource1x/Fonts/Mini.png")));
        // 4096 bytes are 256 records of 16 bytes, indexed by character code: 'A' is 65, so its
        // record starts at byte 1040. Characters not set below keep an all-zero, empty rectangle.
        std::string table(4096, '\0');
        const auto setGlyph = [&table](int c, int32_t left, int32_t right) {
            const int32_t record[4] = {left, 0, right, 16};
            std::memcpy(&table[size_t(c) * 16], record, sizeof record);
        };
        setGlyph(' ', 0, 8);
        setGlyph('A', 8, 16);
        writeBytes("Resource1x/Fonts/R_Mini.bin", table);
    }
    void TearDown() override
    {
        mList.reset(); // textures go while the context is current
        mContext.doneCurrent();
        // The list is already gone, so the base class's own reset destroys no texture after the
        // context was released.
        Interface3dFixture::TearDown();
    }

    // Goes through TexId() instead of reading mTexId, because that first use is what creates the
    // texture. The tableau stays bound afterwards.
    static int filterOf(const CG3DResourceTableau *tableau)
    {
        GLint filter = 0;
        glBindTexture(GL_TEXTURE_2D, tableau->TexId());
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        return filter;
    }

    // The context is declared after the surface, so it is destroyed before the surface it was made
    // current on.
    QOffscreenSurface mSurface;
    QOpenGLContext mContext;
};

TEST_F(LoaderGlTest, TableauxAndFontsLoadFromTheDescriptionsFolder)
{
    write("Resource1x/RavaveResource.r3d", {
        "NAME\tROOT\tRoot",
        "NAME\tTABL\tNear",
        "FILES\tLOAD\ttableau.png",
        "NAME\tTABL\tSmooth",
        "FILES\tLOADLINEAR\ttableau.png",
        "NAME\tTABL\tLater",
        "FILES\tNOLOAD\ttableau.png",
        "NAME\tIMAGE\tImg",
        "IRECT\t0\t64\t32\t128\t96",
        "REF\tNear",
        "NAME\tFONT\tMini",
        "FILES\tFonts\tMini",
        "NAME\tSTRING\tText",
        "TEXT\tDE\tAA",
        "REF\tMini",
    });
    // Streams the first error box, if there was one, so a failed reading tells its reason.
    ASSERT_TRUE(mList->Read(folder() + "Resource1x/RavaveResource.r3d")) << (mBoxes.empty() ? "" : mBoxes[0]);
    auto *near = node<CG3DResourceTableau>("Near");
    auto *smooth = node<CG3DResourceTableau>("Smooth");
    auto *later = node<CG3DResourceTableau>("Later");
    EXPECT_TRUE(near->mLoaded);
    EXPECT_EQ(near->mFile, folder() + "Resource1x/tableau.png");
    EXPECT_FALSE(later->mLoaded);
    // Loaded as far as the faces can tell and sized from the picture's header, so images
    // place their rectangles; the picture itself is decoded when its texture is first used.
    EXPECT_EQ(near->mTexId, 0u);
    EXPECT_EQ(near->mWidth, 256);
    EXPECT_EQ(near->mHeight, 128);
    // The rectangle 64, 32 to 128, 96 divided by the picture's 256 x 128: 64/256 = 0.25, 128/256 =
    // 0.5, 32/128 = 0.25 and 96/128 = 0.75.
    const CRectT<float> &uv = node<CG3DResourceImage>("Img")->mTexKoors[0];
    EXPECT_FLOAT_EQ(uv.left, 0.25f);
    EXPECT_FLOAT_EQ(uv.right, 0.5f);
    EXPECT_FLOAT_EQ(uv.top, 0.25f);
    EXPECT_FLOAT_EQ(uv.bottom, 0.75f);

    // Must follow the check that mTexId is 0, since filterOf creates the texture.
    EXPECT_EQ(filterOf(near), GL_NEAREST);
    EXPECT_EQ(filterOf(smooth), GL_LINEAR);
    EXPECT_NE(near->mTexId, 0u);
    EXPECT_EQ(near->mWidth, 256);

    auto *text = node<CG3DResourceString>("Text");
    // "AA" is two glyphs of 8 pixels each.
    EXPECT_EQ(text->UnscaledWidth(), 16);
    EXPECT_EQ(text->UnscaledHeight(), 16);
    EXPECT_EQ(node<CG3DResourceFont>("Mini")->UnscaledHeight(), 16);
}

} // namespace
