// The night globe from the sample day and city-lights pictures, written to night.png.
#include <GL/glew.h> // before every other OpenGL header

#include "CG3D_NightGlobe.h"
#include "GlTestContext.h"
#include "GlobeResources.h"

#include <QImage>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <GL/glu.h>

#include <cmath>

namespace {

class NightRender : public GlTestContext
{
};

// A picture as the globe reads it: 24-bit RGB rows, first row north.
CDataRect Raster(const QString &path)
{
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB888);
    CDataRect r;
    r.mWidth = picture.width();
    r.mHeight = picture.height();
    r.mBits = 24;
    r.mData = new unsigned char[size_t(r.mWidth) * r.mHeight * 3];
    for (int y = 0; y < r.mHeight; ++y)
        std::memcpy(r.mData + size_t(y) * r.mWidth * 3, picture.constScanLine(y), size_t(r.mWidth) * 3);
    return r;
}

TEST_F(NightRender, SampleDayAndNightPictures)
{
    QTemporaryDir temp;
    QString error;
    ASSERT_TRUE(GlobeResources::writeInto(temp.path(), &error)) << error.toStdString();
    const QDir root(temp.path());
    CDataRect day = Raster(root.filePath(QStringLiteral("daten/nighttime/grafiken/day.jpg")));
    CDataRect night = Raster(root.filePath(QStringLiteral("daten/nighttime/grafiken/night.jpg")));
    ASSERT_EQ(day.mWidth, 2700);
    const std::string vert = root.filePath(QStringLiteral("daten/nighttime/shader/night.vert")).toStdString();
    const std::string frag = root.filePath(QStringLiteral("daten/nighttime/shader/night.frag")).toStdString();

    CG3D_NightGlobe globe;
    globe.SetShaders(vert.c_str(), frag.c_str());
    testing::internal::CaptureStdout();
    const bool built = globe.Init(&day, &night, nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(built) << globe.GetShaderMessage();
    // Evening over Europe: the sun stands east of the viewer, to the right. (Model
    // coordinates: the night globe turns its sphere by 36 degrees about the axis.)
    globe.SetLightPosition(-9260.0f, 3000.0f, 2540.0f);

    const int size = 512;
    QOpenGLFramebufferObject frame(size, size, QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(frame.bind());
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50, 1, 1, 300);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Looking at longitude 10, latitude 30 from 70 units.
    const double lon = 10 * M_PI / 180, lat = 30 * M_PI / 180;
    gluLookAt(-70 * std::cos(lat) * std::cos(lon), 70 * std::sin(lat), 70 * std::cos(lat) * std::sin(lon), 0, 0, 0, 0,
              1, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST); // as the globe frame has it
    globe.RenderRaw();
    QImage image(size, size, QImage::Format_RGB888);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int y = 0; y < size; ++y)
        glReadPixels(0, y, size, 1, GL_RGB, GL_UNSIGNED_BYTE, image.scanLine(size - 1 - y));
    EXPECT_TRUE(image.save(QStringLiteral(VELMORA_BINARY_DIR "/night.png")));
    // The globe covers the middle of the frame; the corners stay black.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 0));
    // Day on the right, night on the left of the centre.
    int right = 0, left = 0;
    for (int x = 0; x < size / 4; ++x) {
        right += image.pixelColor(size / 2 + size / 8 + x, size / 2).green();
        left += image.pixelColor(size / 2 - size / 8 - x, size / 2).green();
    }
    EXPECT_GT(right, 3 * left);
    CG3D_NightGlobe::DeleteShader();
    day.DeleteData();
    night.DeleteData();
}

} // namespace
