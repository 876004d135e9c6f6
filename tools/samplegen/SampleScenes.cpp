/*
 * Composes three scene files: a Europe scene with a drawing, a comparison of two maps, and the
 * starter scene of the political map. SampleScenes::write() fills a SceneFrame (title, preview)
 * and a SceneLayout (the views) for each, and writeScene() turns them into an XML document and
 * stores it. Map pictures come through the lookup given to the constructor, but the drawing uses
 * the picture and the ring handed in by the two setters, which therefore have to be called before
 * write().
 */
#include "SampleScenes.h"

#include "BasisApplication.h"
#include "GermanyMap.h"
#include "Map.h"
#include "MapProjection.h"
#include "SampleAtlas.h"
#include "SampleDrawing.h"
#include "SampleFileKinds.h"
#include "SampleLayout.h"
#include "SampleSignatures.h"
#include "SceneFileWriter.h"
#include "WorldImageryMap.h"
#include "WorldPoliticalMap.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// Europe on the political world map (equirectangular): 15° E, 52° N, as fractions.
constexpr double kEuropeX = (15.0 + 180.0) / 360.0;
// Rows count from the north pole downwards, so the latitude is subtracted from 90: 38 / 180 =
// 0.211. Longitude counts from 180° W: 195 / 360 = 0.542.
constexpr double kEuropeY = (90.0 - 52.0) / 180.0;

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Position x, y is given as fractions of the map, so 0.5, 0.5 is its middle.
SceneViewState viewState(bool active, int id, const QString &mapId, double zoom, double x, double y,
                         const QStringList &layers = {})
{
    SceneViewState state;
    state.active = active;
    state.id = id;
    state.mapId = mapId;
    state.zoom = zoom;
    state.x1 = x;
    state.y1 = y;
    state.layers = layers;
    return state;
}

// Each view's drawing, by view id, fills that view's "info" element.
using DrawingWriter = std::function<bool(int viewId, QDomElement info, QString *error)>;

// The frame is taken by value because version and product are filled in here, the same for every
// scene. The file is written last, so a failing drawing leaves no new file behind.
bool writeScene(const QString &path, SceneFrame frame, const SceneLayout &layout, QString *error,
                const DrawingWriter &drawing = {})
{
    frame.version = BasisApplication::version();
    frame.produkt = SampleAtlas::atlasId();
    QDomElement scene;
    QDomDocument document = SceneFileWriter::document(frame, &scene);
    SceneFileWriter::appendMapManager(scene, layout);
    // The ids keep the order of the views; the loop below relies on it to pair each info element
    // with its view.
    QList<int> ids;
    for (const SceneViewState &view : layout.views)
        ids << view.id;
    const QList<QDomElement> infos = SceneFileWriter::appendPaintManager(scene, ids);
    // An empty `drawing` converts to false and skips the loop, leaving the info elements as the
    // writer made them.
    for (int i = 0; drawing && i < infos.size(); ++i) {
        if (!drawing(ids.at(i), infos.at(i), error))
            return false;
    }
    if (!QDir().mkpath(QFileInfo(path).path()) || !SceneFileWriter::write(path, document)) {
        *error = QStringLiteral("cannot write the scene %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

// The layout is kept as a reference and must outlive this object; the lookup and the layer lists
// are moved in.
SampleScenes::SampleScenes(const SampleLayout &layout, PictureLookup pictures, QHash<QString, QStringList> layers)
    : mLayout(layout)
    , mPictures(std::move(pictures))
    , mLayers(std::move(layers))
{
}

// The order counts: write() stores the Europe scene under the first path and the comparison under
// the second.
QStringList SampleScenes::suppliedScenes()
{
    return { QStringLiteral("ReduzurUvevev/Europa politisch.vl"),
             QStringLiteral("ReduzurUvevev/Vergleiche/Deutschland und die Welt.vl") };
}

// `part` is given in fractions of the picture, so QRectF(0, 0, 1, 1) is the whole of it. A null
// picture gives a null preview.
QImage SampleScenes::preview(const QImage &picture, const QRectF &part)
{
    if (picture.isNull())
        return QImage();
    // Rounding outwards to whole pixels can reach past the border, which the intersection takes
    // back.
    const QRect area = QRectF(part.x() * picture.width(), part.y() * picture.height(), part.width() * picture.width(),
                              part.height() * picture.height())
                           .toAlignedRect()
                           .intersected(picture.rect());
    // The shorter side becomes 256 and the longer one overhangs, to be cut evenly on both sides:
    // an area of 300 x 600 becomes 256 x 512 and loses 128 rows above and below.
    const QImage scaled = picture.copy(area).scaled(256, 256, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - 256) / 2, (scaled.height() - 256) / 2, 256, 256);
}

bool SampleScenes::write(QString *error) const
{
    const QString political = WorldPoliticalMap().id();
    const QString germany = GermanyMap().id();
    const QString physical = WorldImageryMap(WorldImageryMap::Day).id();
    const QString material = mLayout.materialFolder();
    // A map without an entry gives an empty list, and its views then name no layers.
    const QStringList politicalLayers = mLayers.value(political);
    // Europe's countries with their names: the content layers and their labels.
    QStringList europeLayers;
    // Keeps the first two entries in the order of the layer page, or fewer where the map has
    // fewer.
    for (const QString &entry : politicalLayers) {
        if (europeLayers.size() < 2)
            europeLayers << entry;
    }

    SceneFrame europe;
    europe.titel = QStringLiteral("Europa – Staaten");
    europe.description = QStringLiteral("Die Staaten Europas auf der politischen Weltkarte.\nMit Staatsnamen.");
    europe.withPreview = true;
    // The part spans 57.6 degrees of longitude and 36 of latitude, that is 13.8° W to 43.8° E and
    // 34° N to 70° N.
    europe.previewPng = png(preview(mPictures(political), QRectF(kEuropeX - 0.08, kEuropeY - 0.1, 0.16, 0.2)));
    SceneLayout europeLayout;
    europeLayout.views << viewState(true, 0, political, 1.0, kEuropeX, kEuropeY, europeLayers);

    SceneFrame compare;
    compare.titel = QStringLiteral("Deutschland und die Welt");
    compare.description = QStringLiteral("Links Deutschland, rechts die physische Weltkarte.");
    compare.withPreview = true;
    QImage joined(512, 256, QImage::Format_RGB32);
    // White remains in a half whose map picture is null.
    joined.fill(Qt::white);
    {
        const QImage left = preview(mPictures(germany), QRectF(0, 0, 1, 1));
        const QImage right = preview(mPictures(physical), QRectF(0, 0, 1, 1));
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Reading a pixel of a null image is invalid, so each half is tested by itself.
                if (!left.isNull())
                    joined.setPixel(x, y, left.pixel(x, y));
                if (!right.isNull())
                    joined.setPixel(256 + x, y, right.pixel(x, y));
            }
        }
    }
    // The joined picture is 512 x 256 and the preview is square, so only columns 128 to 383
    // remain: the right half of Germany beside the left half of the world.
    compare.previewPng = png(preview(joined, QRectF(0, 0, 1, 1)));
    SceneLayout compareLayout;
    compareLayout.layoutCode = 15;
    compareLayout.sizes = { 640, 640 };
    SceneViewState physicalView = viewState(false, 1, physical, 0.25, 0.5, 0.5);
    // The physical world map has variants: its time slider stands at the first one.
    QDomDocument sliderDocument;
    // An element can only be created through a document; it is not inserted into that one.
    physicalView.variante = sliderDocument.createElement(QStringLiteral("variante"));
    physicalView.variante.setAttribute(QStringLiteral("step"), 0);
    compareLayout.views << viewState(true, 0, germany, 0.25, 0.5, 0.5) << physicalView;

    SceneLayout starterLayout;
    starterLayout.views << viewState(true, 0, political, 0.25, 0.5, 0.5, politicalLayers);

    // The Europe scene's drawing.
    SampleDrawing::Inputs drawing;
    drawing.mapId = political;
    drawing.mapPicture = mPoliticalMap;
    // The projection is made for this very picture size. The drawing holds a bare pointer to it,
    // so the owner here must live until the scene is written.
    const std::unique_ptr<MapProjection> projection = WorldPoliticalMap().mapProjection(drawing.mapPicture.size());
    drawing.projection = projection.get();
    const QString description = mLayout.mapFile(political, kDescriptionFile);
    const QSizeF reference = Map::svgDim(description);
    // The scale is the picture's width over the map's reference width: a picture twice as wide
    // gives 2. Without a reference width the value is 0, which avoids dividing by zero.
    drawing.metresPerPixel = reference.width() > 0
        ? SampleDrawing::metresPerPixel(description, double(float(drawing.mapPicture.width()) / float(reference.width())))
        : 0;
    drawing.centre = QPointF(kEuropeX, kEuropeY);
    // Taken from the view, so drawing and view cannot differ in zoom.
    drawing.zoom = europeLayout.views.first().zoom;
    const QVector<SampleSignatures::Group> signatures = SampleSignatures::groups();
    // The stamp is the first sign of the first group, so reordering SampleSignatures::groups()
    // changes this scene.
    if (!signatures.isEmpty() && !signatures.first().signatures.isEmpty())
        drawing.stamp = signatures.first().signatures.first().picture;
    drawing.legendPath = mLayout.mapFile(political, kLegendFile);
    drawing.germanyRing = mGermanyRing;
    // Views other than 0 count as success and get no drawing. `drawing` is captured by reference,
    // which holds because the function runs only within this method.
    const DrawingWriter europeDrawing = [&drawing](int viewId, QDomElement info, QString *failure) {
        return viewId != 0 || SampleDrawing::write(drawing, info, failure);
    };

    const QStringList supplied = suppliedScenes();
    // The first failure stops the chain and keeps its message; scenes already written stay.
    return writeScene(QDir(material).filePath(supplied.at(0)), europe, europeLayout, error, europeDrawing)
        && writeScene(QDir(material).filePath(supplied.at(1)), compare, compareLayout, error)
        && writeScene(mLayout.mapFile(political, kStarterScene), SceneFrame(), starterLayout, error);
}
