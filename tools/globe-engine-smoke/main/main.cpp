// globe-engine-smoke: draws one frame of the globe engine from a resource folder into a PNG.
//   globe-engine-smoke --resources DIR --out FILE [--size WxH] [--lon X --lat Y --dist KM
//                      --tilt DEG] [--physical]
#include "CartoFonts.h"
#include "GeoNamesPlaceReader.h"
#include "GlobeSmokeFrame.h"
#include "SampleInputs.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Reads one numeric option. A missing option gives the fallback and leaves ok alone; an unreadable
// one clears ok, which is never set back to true, so several calls can share one flag and be
// checked once at the end.
double number(const QCommandLineParser &parser, const QCommandLineOption &option, double fallback, bool *ok)
{
    if (!parser.isSet(option))
        return fallback;
    bool parsed = false;
    const double value = parser.value(option).toDouble(&parsed);
    *ok = *ok && parsed;
    return value;
}

} // namespace

// Ends with 2 for a wrong command line, 1 when the context, the engine or the output file fails,
// and 0 once the picture is written.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws one frame of the globe engine into a PNG."));
    parser.addHelpOption();
    const QCommandLineOption resources(QStringLiteral("resources"), QStringLiteral("The globe resource folder."),
                                       QStringLiteral("folder"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The PNG to write."), QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Frame size (default 1024x768)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption lon(QStringLiteral("lon"), QStringLiteral("View centre longitude."), QStringLiteral("X"));
    const QCommandLineOption lat(QStringLiteral("lat"), QStringLiteral("View centre latitude."), QStringLiteral("Y"));
    const QCommandLineOption dist(QStringLiteral("dist"), QStringLiteral("Camera distance, km."), QStringLiteral("KM"));
    const QCommandLineOption tilt(QStringLiteral("tilt"), QStringLiteral("Tilt, degrees."), QStringLiteral("DEG"));
    const QCommandLineOption physical(QStringLiteral("physical"), QStringLiteral("The physical map as base texture."));
    parser.addOptions({resources, out, size, lon, lat, dist, tilt, physical});
    // Ends the program by itself for --help and for unknown options.
    parser.process(app);

    QTextStream err(stderr);
    if (parser.value(resources).isEmpty() || parser.value(out).isEmpty()) {
        err << "globe-engine-smoke: --resources and --out are required" << Qt::endl;
        return 2;
    }
    GlobeSmokeFrame::SView view;
    bool ok = true;
    // The defaults of SView serve as fallbacks, so an option left out keeps the value from the
    // header.
    view.longitude = number(parser, lon, view.longitude, &ok);
    view.latitude = number(parser, lat, view.latitude, &ok);
    view.distanceKm = number(parser, dist, view.distanceKm, &ok);
    view.tiltDegrees = number(parser, tilt, view.tiltDegrees, &ok);
    view.physical = parser.isSet(physical);
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split(QLatin1Char('x'));
        // "640x480" splits into two parts and gives 640 and 480. Any other number of parts gives 0
        // x 0, which the range check of 1 to 8192 on the next line refuses.
        const int w = parts.size() == 2 ? parts[0].toInt() : 0, h = parts.size() == 2 ? parts[1].toInt() : 0;
        ok = ok && w > 0 && h > 0 && w <= 8192 && h <= 8192;
        view.size = QSize(w, h);
    }
    if (!ok) {
        err << "globe-engine-smoke: a number or the size cannot be read" << Qt::endl;
        return 2;
    }

    QSurfaceFormat format;
    // The frame is drawn with fixed-function calls such as glColor3f, which OpenGL 2.1 still has.
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QOffscreenSurface surface;
    surface.setFormat(format);
    // The surface has to exist before the context can be made current on it.
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
        err << "globe-engine-smoke: no OpenGL context (run it under xvfb-run)" << Qt::endl;
        return 1;
    }
    // Made absolute before Start changes the current folder; otherwise a relative --out would end
    // up in the resource folder.
    const QString outFile = QFileInfo(parser.value(out)).absoluteFilePath();
    // Declared before the frame, so the engine is gone before the temporary home is removed. The
    // context stands above both and outlives the OpenGL objects of the frame.
    QTemporaryDir home;
    GlobeSmokeFrame frame;
    QString error;
    if (!frame.Start(QFileInfo(parser.value(resources)).absoluteFilePath(), home.path(), view, &error)) {
        err << "globe-engine-smoke: " << error << Qt::endl;
        return 1;
    }
    // Towns come from the default sample folders, not from --resources.
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(),
                              CartoFonts::defaultFolder());
    GeoNamesPlaceReader places;
    // Missing towns are only reported: the globe is still drawn and the program can still end with
    // 0. The towns have to be handed over before Draw.
    if (places.read(inputs.places()))
        frame.HandTowns(places.places());
    else
        err << "globe-engine-smoke: no towns: " << places.errorString() << Qt::endl;
    frame.Draw();
    // No format is given, so Qt picks it by the file's suffix; a name without a known image suffix
    // makes the save fail.
    if (!frame.Picture().save(outFile)) {
        err << "globe-engine-smoke: cannot write " << outFile << Qt::endl;
        return 1;
    }
    return 0;
}
