// globe-tiles-demo --level3-only <globe resources> [--lon X --lat Y] --png out.png
//
// Draws the globe in tile mode from the level-3 patches of the satellite source and the
// polar caps into an off-screen window of 512 x 512 (needs a display, e.g. Xvfb), writes
// the picture, and prints the tile under the window centre ("S= L= X= Y=") with the
// position inside it (u, v) from the picking pass.
#include "CKalibrierSegment.h"
#include "COsmTileApi.h"
#include "GlobalMetrics.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <iostream>

namespace {

constexpr int kSize = 512;

void GlobePoint(double lonDeg, double latDeg, double r, double out[3])
{
    const double lon = lonDeg * M_PI / 180.0;
    const double lat = latDeg * M_PI / 180.0;
    out[0] = -r * std::cos(lat) * std::cos(lon);
    out[1] = r * std::sin(lat);
    out[2] = r * std::cos(lat) * std::sin(lon);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption level3(QStringLiteral("level3-only"), QStringLiteral("Globe resource folder."),
                                    QStringLiteral("folder"));
    const QCommandLineOption lonOption(QStringLiteral("lon"), QStringLiteral("View centre longitude."),
                                       QStringLiteral("degrees"), QStringLiteral("10"));
    const QCommandLineOption latOption(QStringLiteral("lat"), QStringLiteral("View centre latitude."),
                                       QStringLiteral("degrees"), QStringLiteral("51"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Picture to write."), QStringLiteral("file"));
    parser.addOptions({level3, lonOption, latOption, png});
    parser.process(app);
    if (!parser.isSet(level3) || !parser.isSet(png)) {
        std::cerr << "usage: globe-tiles-demo --level3-only GLOBE_RESOURCES [--lon X --lat Y] --png OUT.png\n";
        return 2;
    }
    const double lon = parser.value(lonOption).toDouble();
    const double lat = parser.value(latOption).toDouble();

    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QOpenGLContext context;
    context.setFormat(format);
    QOffscreenSurface surface;
    surface.setFormat(format);
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::cerr << "globe-tiles-demo: no OpenGL context\n";
        return 1;
    }
    QOpenGLFramebufferObject window(kSize, kSize, QOpenGLFramebufferObject::CombinedDepthStencil);
    window.bind();
    GlobalSetWindow(kSize, kSize);
    GlobalSetPanelHeight(0);
    SetGlobalRetinaScaleFactor(1.0f);
    glViewport(0, 0, kSize, kSize);

    COsmTileApi api;
    api.SetLevel3Folder(parser.value(level3).toStdString() + "/daten/OsmTilesLevel3");
    api.SetOsmServer(EOSM_SATELLITE);
    api.mTileLevel = 3;
    COsmApi::SetPerspMinMax(3);
    api.InitLevel0Patches();
    CGL_Texture kalib;
    CKalibrierSegment::InitTexture(&kalib);

    double eye[3];
    double centre[3];
    GlobePoint(lon, lat, 25.0 + 45.0, eye);
    GlobePoint(lon, lat, 25.0, centre);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float light[4] = {0, 0, 1, 0};
    const float one[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
    glEnable(GL_LIGHT0);
    gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], 0, 1, 0);
    SRavaveParams view;
    api.DrawTiles(view);
    const QImage picture = window.toImage();

    CPixel32 pixel{};
    api.ReadOsmPixelFromKalib(kalib.mTexId, kSize / 2, kSize / 2, &pixel);
    context.doneCurrent();
    if (!picture.save(parser.value(png))) {
        std::cerr << "globe-tiles-demo: cannot write " << parser.value(png).toStdString() << "\n";
        return 1;
    }
    const int value = COsmTileApi::PickValue(pixel);
    const COsmPatch *tile = value >= 16 ? api.GetDocPatch(value - 16) : nullptr;
    if (!tile) {
        std::cout << "no tile under the centre\n";
        return 0;
    }
    std::cout << tile->mKey.ToString() << " u=" << pixel.g / 255.0 << " v=" << pixel.r / 255.0 << "\n";
    return 0;
}
