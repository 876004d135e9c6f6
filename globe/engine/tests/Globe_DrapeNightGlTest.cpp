// The night globe: split textures, the shared program, the turned light and a rendered frame.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_NightGlobe.h"
#include "CGL_NGO_EllipsoidPatched.h"
#include "CGL_NGO_ShaderNighttexture.h"
#include "GlTestContext.h"

#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A w x h RGB picture whose pixel (x, y) is (x mod 256, y mod 256, (x / 256) * 16 + y / 256).
CDataRect Picture(int w, int h)
{
    CDataRect r;
    r.mWidth = w;
    r.mHeight = h;
    r.mBits = 24;
    r.mData = new unsigned char[size_t(w) * h * 3];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char *p = r.mData + (size_t(y) * w + x) * 3;
            p[0] = (unsigned char)(x % 256);
            p[1] = (unsigned char)(y % 256);
            // Red and green repeat after 256 pixels, so blue tells the 256-pixel blocks apart.
            // Pixel (700, 300) is (188, 44, 2 * 16 + 1 = 33). Positions stay unique below 4096 in
            // both directions, which covers the 2700 x 1350 picture.
            p[2] = (unsigned char)((x / 256) * 16 + y / 256);
        }
    return r;
}

// A one-colour RGB picture. The buffer comes from array new, and the caller frees it with
// DeleteData.
CDataRect Solid(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    CDataRect d;
    d.mWidth = w;
    d.mHeight = h;
    d.mBits = 24;
    d.mData = new unsigned char[size_t(w) * h * 3];
    for (int i = 0; i < w * h; ++i) {
        d.mData[3 * i] = r;
        d.mData[3 * i + 1] = g;
        d.mData[3 * i + 2] = b;
    }
    return d;
}

// Returns the string by value: its c_str() may be passed straight into a call, but a pointer
// needed for longer requires a named string.
std::string Shader(const char *name)
{
    return std::string(VELMORA_SOURCE_DIR) + "/resources/globe/nighttime/shader/" + name;
}

// Fixture with loaded GL entry points, plus the tile comparison shared by the picture sizes below.
class NightGl : public GlTestContext
{
protected:
    void SetUp() override
    {
        // The context has to exist before glewInit; the error read afterwards drops what glewInit
        // may have left.
        GlTestContext::SetUp();
        glewExperimental = GL_TRUE;
        glewInit();
        glGetError();
    }

    // Every tile of a split picture reads back as the picture's rectangle at (c w, r h).
    void ExpectTiles(int width, int height)
    {
        CDataRect picture = Picture(width, height);
        testing::internal::CaptureStdout();
        const std::vector<unsigned> names = CG3D_NightGlobe::CreateSplitTextures(&picture, 10, 5, false);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "CG3D_NightGlobe::CreateSplitTextures OK \n");
        ASSERT_EQ(names.size(), 50u);
        // Integer division: a 405 x 203 picture gives tiles of 40 x 40, and the last 5 columns and
        // 3 rows belong to no tile.
        const int w = width / 10, h = height / 5;
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4); // restored
        // Tiles of the 2700 picture have rows of 270 * 3 = 810 bytes. With the default alignment
        // of 4 GL would pad them to 812 and write past the end of texels.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c) {
                // Texture names are stored row by row, ten to a row.
                glBindTexture(GL_TEXTURE_2D, names[size_t(r) * 10 + c]);
                GLint tw = 0, th = 0;
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
                glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
                ASSERT_EQ(tw, w);
                ASSERT_EQ(th, h);
                std::vector<unsigned char> texels(size_t(w) * h * 3);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
                // First, inner and last positions in both directions, so that a rectangle shifted
                // by one pixel shows at an edge.
                for (int y : {0, h / 2, h - 1})
                    for (int x : {0, w / 3, w - 1}) {
                        // Tile row 1, column 2 of the 400 x 200 picture starts at pixel (80, 40),
                        // which is byte (40 * 400 + 80) * 3 = 48240.
                        const unsigned char *expected = picture.mData + (size_t(r * h + y) * width + c * w + x) * 3;
                        const unsigned char *got = texels.data() + (size_t(y) * w + x) * 3;
                        // Compared as ints so that a failure prints numbers instead of characters.
                        ASSERT_EQ(std::vector<int>(got, got + 3), std::vector<int>(expected, expected + 3))
                            << width << " tile " << r << "," << c << " at " << x << "," << y;
                    }
            }
        glDeleteTextures(GLsizei(names.size()), names.data());
        picture.DeleteData();
    }
};

// The sizes stand for three cases: an even split, a split with a remainder, and tiles whose rows
// are not a multiple of four bytes.
TEST_F(NightGl, SplitTexturesHoldTheirPictureRectangles)
{
    ExpectTiles(400, 200);
    ExpectTiles(405, 203);
    ExpectTiles(2700, 1350);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(CG3D_NightGlobe::CreateSplitTextures(nullptr, 10, 5, false).empty());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** drect = NULL!\n");

    CGL_NGO_EllipsoidPatched sphere;
    sphere.SetPatches(10, 5);
    // Segments are numbered like the tiles, so segment i and texture i cover the same area.
    // Segment 23 is column 3, row 2: its west edge is 3 * 36 - 180 = -72 and its north edge 90 - 2
    // * 36 = 18.
    for (int i : {0, 7, 23, 49}) {
        float lon, lat, width, height;
        sphere.GetSegmentLongLati(i, &lon, &lat, &width, &height);
        EXPECT_FLOAT_EQ(lon, (i % 10) * 36.0f - 180.0f);
        EXPECT_FLOAT_EQ(lat, 90.0f - (i / 10) * 36.0f);
        EXPECT_FLOAT_EQ(width, 36.0f);
        EXPECT_FLOAT_EQ(height, 36.0f);
    }
}

// A fresh temporary directory guarantees that the named files do not exist.
TEST_F(NightGl, ShaderBuildReportsMissingFiles)
{
    QTemporaryDir dir;
    CGL_NGO_ShaderNighttexture shader;
    const std::string missing = dir.filePath("none.vert").toStdString();
    EXPECT_FALSE(shader.InitShaders(missing.c_str(), Shader("night.frag").c_str(), nullptr));
    EXPECT_EQ(shader.mMessage, "***** Vert program file error:" + missing + "\n");
    const std::string missingFrag = dir.filePath("none.frag").toStdString();
    EXPECT_FALSE(shader.InitShaders(Shader("night.vert").c_str(), missingFrag.c_str(), nullptr));
    // The exact match shows that the message of the failed first attempt was replaced and not
    // added to.
    EXPECT_EQ(shader.mMessage, "***** Frag program file error:" + missingFrag + "\n");
    testing::internal::CaptureStdout();
    // Setting an unknown uniform answers false and prints a line, but does not abort.
    EXPECT_FALSE(shader.SetUniform("Nothing", 1.0f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "***** uniform not found:Nothing\n");
}

// One process-wide program: the whole life of the shared night globe in one test.
TEST_F(NightGl, SharedProgramLightAndRenderedFrame)
{
    CG3D_NightGlobe globe;
    // The shader is static, so this holds only if nothing earlier in the process has left one
    // behind.
    ASSERT_EQ(CG3D_NightGlobe::Shader(), nullptr);
    globe.SetGamma(2.0f);
    globe.RotateLightPosition(90.0f);
    EXPECT_FLOAT_EQ(globe.mLightRotated[0], 10000.0f); // nothing before Init

    const std::string vert = Shader("night.vert"), frag = Shader("night.frag");
    globe.SetShaders(vert.c_str(), frag.c_str());
    // Day has no blue and night no red or green, so red in a pixel stands for the day picture and
    // blue for the night picture.
    CDataRect day = Solid(400, 200, 255, 200, 0), night = Solid(400, 200, 0, 0, 160);
    testing::internal::CaptureStdout();
    QTemporaryDir logs;
    ASSERT_TRUE(globe.Init(&day, &night, logs.path().toLocal8Bit().constData()));
    testing::internal::GetCapturedStdout();
    const std::string message = globe.GetShaderMessage();
    EXPECT_NE(message.find("Program OK\n"), std::string::npos) << message;
    EXPECT_NE(message.find("mShaderProgram = "), std::string::npos);
    const unsigned program = CG3D_NightGlobe::Shader()->mShaderProgram;
    EXPECT_NE(program, 0u);
    // The gamma of 2 set before Init was not kept. Once the program exists, the same call stores
    // the inverse, 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(CG3D_NightGlobe::Shader()->mInvGamma, 1.0f);
    globe.SetGamma(2.0f);
    EXPECT_FLOAT_EQ(CG3D_NightGlobe::Shader()->mInvGamma, 0.5f);

    // A second Init keeps the program and answers false; the old sphere's textures go.
    const unsigned oldDay = CG3D_NightGlobe::Sphere()->mDayTextures[0];
    testing::internal::CaptureStdout();
    // The same two rasters go into Init again, so it has to leave them intact; the test deletes
    // them at its end.
    EXPECT_FALSE(globe.Init(&day, &night, nullptr));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(CG3D_NightGlobe::Shader()->mShaderProgram, program);
    const auto &names = CG3D_NightGlobe::Sphere()->mDayTextures;
    const auto &nightNames = CG3D_NightGlobe::Sphere()->mNightTextures;
    // GL may give a deleted name to a new texture. The old name can be tested for deletion only if
    // neither new list contains it.
    const bool reused = std::find(names.begin(), names.end(), oldDay) != names.end()
        || std::find(nightNames.begin(), nightNames.end(), oldDay) != nightNames.end();
    if (!reused) {
        EXPECT_FALSE(glIsTexture(oldDay));
    }

    globe.RotateLightPosition(90.0f);
    // The tolerance is needed because the cosine of 90 degrees is not exactly 0 in floats, and it
    // is multiplied by 10000.
    EXPECT_NEAR(globe.mLightRotated[0], 0.0f, 1e-2);
    EXPECT_NEAR(globe.mLightRotated[1], 10000.0f, 1e-2);
    // Going back to 0 restores the start, so the angle is absolute and not added to the previous
    // turn.
    globe.RotateLightPosition(0.0f);
    EXPECT_FLOAT_EQ(globe.mLightRotated[0], 10000.0f);
    EXPECT_FLOAT_EQ(globe.mLightRotated[1], 0.0f);

    // A frame seen from +z. The globe is turned by one patch width (36 degrees about y), so a
    // light at model (cos 36, 0, sin 36) lies to the viewer's right: the right side shows
    // the day, the left the night.
    globe.SetLightPosition(10000.0f * std::cos(36 * M_PI / 180), 0.0f, 10000.0f * std::sin(36 * M_PI / 180));
    const int size = 256;
    // The depth attachment backs the depth test enabled below.
    QOpenGLFramebufferObject frame(size, size, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1, 1, 300);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 70, 0, 0, 0, 0, 1, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    globe.RenderRaw();
    std::vector<unsigned char> pixels(size * size * 4);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Row 0 is the bottom of the frame, so adding to y moves up the picture.
    auto pixel = [&](int x, int y) { return pixels.data() + (size_t(y) * size + x) * 4; };
    const unsigned char *dayPixel = pixel(size / 2 + 40, size / 2 + 10);
    EXPECT_GT(dayPixel[0], 60); // yellow, lit by the cosine
    EXPECT_LT(dayPixel[2], 20);
    const unsigned char *nightPixel = pixel(size / 2 - 40, size / 2 + 10);
    EXPECT_LT(nightPixel[0], 10);
    // The night side keeps most of its blue of 160, whereas the day side is dimmed by the angle to
    // the light.
    EXPECT_GT(nightPixel[2], 120);
    // The blue axis above the north pole.
    const unsigned char *axis = pixel(size / 2, size / 2 + 90);
    EXPECT_EQ(axis[0], 0);
    EXPECT_NEAR(axis[1], 128, 2);
    EXPECT_EQ(axis[2], 255);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // RenderRaw has to unbind its program, or later fixed-function drawing would run through it.
    EXPECT_EQ(current, 0);

    CG3D_NightGlobe::DeleteShader();
    EXPECT_FALSE(glIsProgram(program));
    // A night globe made after the program was deleted builds it again.
    testing::internal::CaptureStdout();
    // Init answers true again because it had to build the program. Its result reports that and not
    // whether the textures were replaced, which also happened in the call that answered false.
    EXPECT_TRUE(globe.Init(&day, &night, nullptr));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(glIsProgram(CG3D_NightGlobe::Shader()->mShaderProgram));
    CG3D_NightGlobe::DeleteShader();
    day.DeleteData();
    night.DeleteData();
}

} // namespace
