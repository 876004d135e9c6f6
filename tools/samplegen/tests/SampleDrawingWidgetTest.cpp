// The drawing of the supplied Europe scene of a small sample run, read back by the atlas
// program's drawing manager on a map scene standing as the scene's view: every kind of
// item is there, the distance labels are what the distance tool gives for the capitals
// with the catalogue's metres per pixel, and the border of Germany is the projected ring.
#include "AnchorPointW.h"
#include "BildItem2.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "Map.h"
#include "MapInfoExt.h"
#include "MapProjection.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "SampleDrawing.h"
#include "SampleInputs.h"
#include "SampleScenes.h"
#include "SmallSampleTest.h"
#include "SnapShotItem.h"
#include "StandInServices.h"
#include "SvgParser.h"
#include "TextContent.h"
#include "TopoJsonReader.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"
#include "WorldPoliticalMap.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsView>

namespace {

class SampleDrawingTest : public SmallSampleTest
{
protected:
    static void SetUpTestSuite()
    {
        SmallSampleTest::SetUpTestSuite();
        initVelmoraResources();
    }
};

QDomElement paintInfo(const QDomDocument &document, int viewId)
{
    const QDomNodeList managers = document.elementsByTagName(QStringLiteral("manager"));
    for (int i = 0; i < managers.size(); ++i) {
        const QDomElement manager = managers.at(i).toElement();
        if (manager.attribute(QStringLiteral("id")) != QLatin1String("paint"))
            continue;
        for (QDomElement info = manager.firstChildElement(QStringLiteral("info")); !info.isNull();
             info = info.nextSiblingElement(QStringLiteral("info"))) {
            if (info.attribute(QStringLiteral("id")).toInt() == viewId)
                return info;
        }
    }
    return QDomElement();
}

QString kilometres(double km)
{
    return QString::asprintf("%.0f km", km);
}

} // namespace

TEST_F(SampleDrawingTest, EuropeSceneCarriesEveryKindOfDrawing)
{
    ProduktFileStructure files;
    VLMapManager maps;
    ASSERT_TRUE(loadCatalogue(&files, &maps));
    const QString id = WorldPoliticalMap().id();
    const MapInfoExt *record = maps.mapInfoExt(id);
    ASSERT_NE(record, nullptr);
    const QSize mapSize = WorldPoliticalMap().size(true);
    // The scale as the catalogue reads it from the map's description file, and the metres
    // per map pixel the measuring tool gets from it, in the same single precision.
    const QSizeF reference = Map::svgDim(record->iniFile);
    ASSERT_GT(reference.width(), 0);
    const QPair<float, int> scale = Map::massstab(record->iniFile, float(mapSize.width()) / float(reference.width()));
    ASSERT_GT(scale.second, 0);
    float metresPerPixel = scale.first / float(scale.second);
    metresPerPixel *= 1000.0f;

    QFile file(QDir(SampleLayout(root()).materialFolder()).filePath(SampleScenes::suppliedScenes().first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement info = paintInfo(document, 0);
    ASSERT_FALSE(info.isNull());
    const QDomElement mapInfo = document.elementsByTagName(QStringLiteral("mapInfo")).item(0).toElement();
    ASSERT_EQ(mapInfo.attribute(QStringLiteral("mapId")), id);

    // The view as the scene opens it: 1000 × 700 on the map's pixel size, at the scene's
    // zoom with its centre in the middle.
    StandInServices services(1.0);
    QGraphicsView view;
    view.resize(SampleDrawing::viewSize());
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(SampleDrawing::viewSize())));
    view.setScene(&scene);
    scene.viewInfo()->mapWidth = mapSize.width();
    scene.viewInfo()->mapHeight = mapSize.height();
    scene.viewInfo()->viewWidth = view.width();
    scene.viewInfo()->viewHeight = view.height();
    const QDomElement place = mapInfo.firstChildElement(QStringLiteral("view"));
    const double zoom = place.attribute(QStringLiteral("zoom")).toDouble();
    scene.viewInfo()->scale = zoom;
    scene.viewInfo()->translateX = (0.5 - place.attribute(QStringLiteral("x1")).toDouble()) * mapSize.width() * zoom;
    scene.viewInfo()->translateY = (0.5 - place.attribute(QStringLiteral("y1")).toDouble()) * mapSize.height() * zoom;
    PaintItemManager drawing;
    drawing.setScene(&scene);
    // The catalogue that finds the map's legend, handed in as the view control does.
    drawing.setMapManager(&maps);
    const TSizes sizes = SampleDrawing::sizes(mapSize);
    ASSERT_TRUE(drawing.fromXml(info, &sizes));

    QList<GraphicsPathItem *> paths;
    int texts = 0;
    int stamps = 0;
    int notes = 0;
    for (QGraphicsItem *item : drawing.paintItems()) {
        if (auto *path = dynamic_cast<GraphicsPathItem *>(item))
            paths << path;
        if (auto *text = dynamic_cast<TextContent *>(item)) {
            ++texts;
            EXPECT_EQ(text->getText(), QStringLiteral("Hauptstädte"));
            EXPECT_TRUE(text->hasShape()) << "the text lies on a curve";
        }
        if (dynamic_cast<LabelItem *>(item))
            ++stamps;
        if (auto *note = dynamic_cast<NotizItem5 *>(item)) {
            ++notes;
            EXPECT_EQ(note->notizWidget()->title(), QStringLiteral("Berlin"));
            EXPECT_TRUE(note->notizWidget()->isLocked());
            ASSERT_NE(note->anchorPoint(), nullptr);
            // The anchor sits on Berlin (it keeps its place in the view, which the scene
            // opens where it was drawn).
            const std::unique_ptr<MapProjection> projection = WorldPoliticalMap().mapProjection(mapSize);
            const QPointF berlin = projection->toPixel(SampleDrawing::capitals().first().x(),
                                                       SampleDrawing::capitals().first().y());
            EXPECT_LE(QLineF(note->anchorPoint()->pixelCoordinate(), berlin).length(), 1.0);
        }
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(stamps, 1);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(drawing.snapShotItems().size(), 1);
    int popUps = 0;
    for (BildItem2 *popUp : drawing.bildItems()) {
        if (!popUp->isVisible())
            continue;
        ++popUps;
        EXPECT_TRUE(popUp->id.startsWith(id));
        EXPECT_EQ(popUp->caption(), SampleDrawing::popUpEntry());
        // The picture came from the map's legend container: more than the white frame.
        EXPECT_GT(popUp->shownPicture().width(), 20);
    }
    EXPECT_EQ(popUps, 1);
    ASSERT_EQ(paths.size(), 2);

    // The distance path: a label per segment and the total, as the tool measures.
    GraphicsPathItem *distance = paths.at(0)->pathType() == PaintItem::Distance ? paths.at(0) : paths.at(1);
    GraphicsPathItem *border = distance == paths.at(0) ? paths.at(1) : paths.at(0);
    ASSERT_EQ(distance->pathType(), PaintItem::Distance);
    const std::unique_ptr<MapProjection> projection = WorldPoliticalMap().mapProjection(mapSize);
    QStringList expected;
    double total = 0;
    const QVector<QPointF> capitals = SampleDrawing::capitals();
    for (int i = 1; i < capitals.size(); ++i) {
        const QPointF a = projection->toPixel(capitals.at(i - 1).x(), capitals.at(i - 1).y());
        const QPointF b = projection->toPixel(capitals.at(i).x(), capitals.at(i).y());
        const float km = float(QLineF(a, b).length()) * metresPerPixel / 1000.0f;
        expected << kilometres(km);
        total += kilometres(km).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    expected << kilometres(total);
    QStringList labels;
    for (QGraphicsItem *child : distance->getChildList()) {
        if (auto *label = dynamic_cast<GraphicsSimpleTextItem *>(child))
            labels << label->text();
    }
    labels.sort();
    expected.sort();
    EXPECT_EQ(labels, expected);

    // The border of Germany: its stored outline reads back through the SVG reader with the
    // size of the projected ring (the view shows the map at zoom 1).
    TopoJsonReader countries;
    ASSERT_TRUE(countries.read(SampleInputs(SampleInputs::defaultGeodataFolder(), QString(), QString()).countries50m()));
    const QPolygonF ring = SampleDrawing::projectedRing(
        SampleDrawing::largestRing(countries.topology(), QStringLiteral("Germany")), *projection);
    ASSERT_GT(ring.size(), 20);
    EXPECT_EQ(border->pathType(), PaintItem::PolygonFill);
    QDomElement stored;
    for (QDomElement item = info.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        const QDomElement path = item.firstChildElement(QStringLiteral("path"));
        if (path.attribute(QStringLiteral("type")).toInt() == PaintItem::PolygonFill)
            stored = path;
    }
    ASSERT_FALSE(stored.isNull());
    QByteArray svg = stored.firstChildElement(QStringLiteral("path-svg")).text().toLatin1();
    QBuffer buffer(&svg);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    SvgParser parser;
    ASSERT_TRUE(parser.readXmlFile(&buffer));
    const QRectF read = parser.path().boundingRect();
    const QRectF projected = ring.boundingRect();
    EXPECT_NEAR(read.width(), projected.width(), 1.0);
    EXPECT_NEAR(read.height(), projected.height(), 1.0);
}
