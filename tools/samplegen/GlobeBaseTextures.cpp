/*
 * Makes the globe's base pictures from a day texture, country shapes and an elevation mosaic. The
 * satellite and navigation pictures are plain rescalings of the day texture. The physical one
 * colours each pixel by height and mixes that with the sea colour according to a land mask drawn
 * from the shapes. All inputs are loaded and checked before the first picture is saved, so a
 * missing input leaves no partial set.
 */
#include "GlobeBaseTextures.h"

#include "EquirectangularProjection.h"
#include "GeoData.h"
#include "SampleReliefs.h"
#include "ReliefShading.h"
#include "SampleInputs.h"
#include "TopoJsonReader.h"
#include "VectorMapPainter.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

// Stops must be listed with strictly rising heights: tint() takes the first one above a height and
// divides by the distance to its predecessor.
struct Stop {
    int metres;
    QColor colour;
};

// The tints of the classic school-atlas scale, blended between their heights.
const Stop kTints[] = {
    {0, QColor(96, 160, 96)},     {200, QColor(150, 196, 112)}, {500, QColor(222, 222, 140)},
    {1000, QColor(222, 190, 120)}, {2000, QColor(190, 140, 90)}, {3500, QColor(150, 100, 70)},
    {5000, QColor(236, 236, 236)},
};

// Linear per channel: t = 0 gives a and t = 1 gives b. Callers keep t within 0 to 1, as values
// outside could leave the range fromRgbF() accepts.
QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The value 90 sets the JPEG quality; PNG output is lossless regardless of it.
bool save(const QImage &picture, const QString &path, const char *format, QString *error)
{
    if (!picture.save(path, format, 90)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QColor GlobeBaseTextures::tint(int metres)
{
    if (metres <= kTints[0].metres)
        return kTints[0].colour;
    // For 350 m the first stop above is 500 m, so t = (350 - 200) / 300 = 0.5 and the result is
    // about (186, 209, 126), halfway between the two tints. Heights from 5000 m up leave the loop
    // and get the last colour.
    for (size_t i = 1; i < std::size(kTints); ++i)
        if (metres < kTints[i].metres)
            return blend(kTints[i - 1].colour, kTints[i].colour,
                         double(metres - kTints[i - 1].metres) / (kTints[i].metres - kTints[i - 1].metres));
    return kTints[std::size(kTints) - 1].colour;
}

QImage GlobeBaseTextures::physical(const Topology &world, const QImage &elevation, const QSize &size)
{
    const EquirectangularProjection projection(size);
    const VectorMapPainter areas(world, GeoData::countries(world), projection);

    // Land coverage per pixel: 0 is sea, 255 is land, and antialiasing leaves values between them
    // along the coast.
    QImage land(size, QImage::Format_Grayscale8);
    land.fill(0);
    {
        QPainter painter(&land);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < areas.featureCount(); ++i)
            areas.fill(&painter, i, Qt::white);
    }
    // Smooth scaling answers a 32-bit picture: grey again afterwards.
    const QImage heights = elevation.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_Grayscale8);

    QImage map(size, QImage::Format_RGB32);
    const QColor water = sea();
    for (int y = 0; y < size.height(); ++y) {
        const uchar *landRow = land.constScanLine(y);
        const uchar *heightRow = heights.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(map.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Coverage becomes the blend factor, so coastal pixels mix sea and tint instead of
            // showing steps. Elevation below the sea has no effect where coverage is 0.
            const double a = landRow[x] / 255.0;
            out[x] = blend(water, tint(SampleReliefs::metres(heightRow[x])), a).rgb();
        }
    }
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel wide at 4000 pixels; at 400 the computed 0.1 is raised to 0.6.
    painter.setPen(QPen(border(), std::max(0.6, size.width() / 4000.0)));
    // An arc used by two or more areas is a shared border. Coasts belong to one area only and are
    // left out.
    areas.strokeArcs(&painter, [](int useCount) { return useCount >= 2; });
    return map;
}

bool GlobeBaseTextures::write(const QDir &root, const SampleInputs &inputs, bool small, QString *error)
{
    if (!root.mkpath(QStringLiteral("daten"))) {
        *error = QStringLiteral("cannot create %1").arg(root.filePath(QStringLiteral("daten")));
        return false;
    }
    QImageReader reader(inputs.dayTexture());
    const QImage day = reader.read();
    if (day.isNull()) {
        *error = QStringLiteral("cannot read %1: %2 (scripts/bootstrap installs the globe data)")
                     .arg(inputs.dayTexture(), reader.errorString());
        return false;
    }
    TopoJsonReader shapes;
    if (!shapes.read(inputs.countries50m())) {
        *error = shapes.errorString();
        return false;
    }
    const QSize level0 = size(small);
    // The tile level follows from the output width. On failure elevation() has been given the
    // error string, so only the null image is checked here.
    const QImage elevation =
        ReliefShading::elevation(inputs.elevationLevel(ReliefShading::levelFor(level0.width())), error);
    if (elevation.isNull())
        return false;
    const QImage rgb = day.convertToFormat(QImage::Format_RGB32);
    // The && chain stops at the first failed save, which keeps that error message; pictures saved
    // before it remain on disk.
    return save(rgb.scaled(level0, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                root.filePath(QStringLiteral("daten/Level1sat.jpg")), "JPG", error)
        && save(physical(shapes.topology(), elevation, level0), root.filePath(QStringLiteral("daten/Level1phy.jpg")),
                "JPG", error)
        && save(rgb.scaled(navigationSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                root.filePath(QStringLiteral("daten/levelk.png")), "PNG", error);
}
