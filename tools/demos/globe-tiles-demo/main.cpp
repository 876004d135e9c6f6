// globe-tiles-demo --level3-only <globe resources> [--lon X --lat Y] --png out.png
// globe-tiles-demo --tileserver HOST:PORT [--level L --lon X --lat Y] [--cache DIR] --png out.png
//
// Draws the globe in tile mode into an off-screen window of 512 x 512 (needs a display,
// e.g. Xvfb), writes the picture, and prints the tile under the window centre
// ("S= L= X= Y=") with the position inside it (u, v) from the picking pass.
// --level3-only: the level-3 patches of the satellite source and the polar caps.
// --tileserver: the physical map's tiles the view needs at the level, asked of the tile
// server (at most eight under way), cached in DIR (default: the current folder, which then
// holds "osmcache.idx" and "osmcache.dat") and drawn; tiles already cached are not asked for.
#include "CG3D_OsmTiles.h"
#include "CKalibrierSegment.h"
#include "COsmTileApi.h"
#include "CQGL_HRZ_Network.h"
#include "GlobalMetrics.h"
#include "GlobalStartState.h"
#include "SGlobalVars.h"
#include "SNetworkSettings.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>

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

// Fetches the view's tiles from the tile server into the tile manager; false when the
// answers did not all come within a minute.
bool FetchTiles(COsmTileApi &api, const std::string &hostPort, const std::string &cacheFolder, int level, double lon,
                double lat)
{
    SNetworkSettings &settings = GlobalNetworkSettings();
    settings.mGlobeServer = hostPort;
    settings.mSatServer = hostPort;
    GlobalVars.mOsmServer = hostPort;
    GlobalSetInitStage(EINITSTAGE_INITIALISED);

    uint32_t flags[SRavaveParams::kFlagWords] = {};
    SRavaveParams view;
    view.mFlags = flags;
    CG3D_OsmTiles tiles(api, view);
    api.InitFileCache(cacheFolder, true);
    api.mLoadMode = 1;
    std::deque<SOsmTile> request;
    tiles.GetNeededOsmTiles(EOSM_PHYSICAL, level, lon, lat, request, false);
    // The picking pass draws the tiles of the visible level.
    COsmApi::CalcVisibleOsmTiles(level, lon, lat, 0.0);
    const size_t cached = CG3D_OsmTiles::StaticCacheFiles().size();
    std::cout << "tiles: " << request.size() << " to ask for, " << cached << " in the cache\n";
    while (!CG3D_OsmTiles::StaticCacheFiles().empty())
        tiles.TestOsmCacheTiles();

    CQGL_HRZ_Network client;
    client.ConnectToServer(hostPort, "");
    int pending = 0;
    int received = 0;
    QObject::connect(&client, &CQGL_HRZ_Network::SignalOsmTileReceived,
                     [&](QByteArray *data, const SOsmTile &tile, EContentType type, int) {
                         --pending;
                         ++received;
                         if (data)
                             tiles.SetOsmTile(data->constData(), unsigned(data->size()), tile, type);
                         else
                             tiles.SetOsmTileEmpty(tile);
                     });
    QElapsedTimer clock;
    clock.start();
    while (!request.empty() || pending > 0) {
        while (!request.empty() && pending < 8) {
            if (client.ReceiveOsmTile(request.front()))
                ++pending;
            request.pop_front();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A request the client refused or the server never answered ends the wait here.
        if (pending > client.PendingTiles())
            pending = client.PendingTiles();
        if (clock.elapsed() > 60000) {
            std::cerr << "globe-tiles-demo: the tile server did not answer every request\n";
            return false;
        }
    }
    std::cout << "tiles: " << received << " received\n";
    return true;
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
    const QCommandLineOption server(QStringLiteral("tileserver"), QStringLiteral("Tile server to ask."),
                                    QStringLiteral("host:port"));
    const QCommandLineOption levelOption(QStringLiteral("level"), QStringLiteral("Tile level (4 to 12)."),
                                         QStringLiteral("level"), QStringLiteral("6"));
    const QCommandLineOption cacheOption(QStringLiteral("cache"), QStringLiteral("Tile cache folder."),
                                         QStringLiteral("folder"), QStringLiteral("."));
    parser.addOptions({level3, server, lonOption, latOption, levelOption, cacheOption, png});
    parser.process(app);
    if (parser.isSet(level3) == parser.isSet(server) || !parser.isSet(png)) {
        std::cerr << "usage: globe-tiles-demo --level3-only GLOBE_RESOURCES [--lon X --lat Y] --png OUT.png\n"
                     "       globe-tiles-demo --tileserver HOST:PORT [--level L --lon X --lat Y] [--cache DIR]"
                     " --png OUT.png\n";
        return 2;
    }
    const double lon = parser.value(lonOption).toDouble();
    const double lat = parser.value(latOption).toDouble();
    const int level = parser.isSet(server) ? parser.value(levelOption).toInt() : 3;
    if (level < 4 && parser.isSet(server)) {
        std::cerr << "globe-tiles-demo: the tile server is asked from level 4 on\n";
        return 2;
    }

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
    api.mTileLevel = level;
    COsmApi::SetPerspMinMax(level);
    if (parser.isSet(level3)) {
        api.SetLevel3Folder(parser.value(level3).toStdString() + "/daten/OsmTilesLevel3");
        api.SetOsmServer(EOSM_SATELLITE);
        api.InitLevel0Patches();
    } else {
        api.SetOsmServer(EOSM_PHYSICAL);
        const std::string cache = QDir(parser.value(cacheOption)).absolutePath().toStdString();
        if (!FetchTiles(api, parser.value(server).toStdString(), cache, level, lon, lat))
            return 1;
        std::cout << "cache: " << api.CacheDataFile() << "\n";
    }
    CGL_Texture kalib;
    CKalibrierSegment::InitTexture(&kalib);

    // The eye well above the tiles of the level: 45 globe units (a globe radius is 25) at
    // level 3, half as far for every finer level.
    double eye[3];
    double centre[3];
    GlobePoint(lon, lat, 25.0 + 45.0 / double(1 << (level - 3)), eye);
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
