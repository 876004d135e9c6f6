#include "SampleDrawing.h"

#include "AnchorPointW.h"
#include "GeoData.h"
#include "GraphicsPathItem.h"
#include "LegendeFileContainer.h"
#include "Map.h"
#include "MapProjection.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "StandInServices.h"
#include "TextContent.h"
#include "VelmoraResources.h"
#include "ViewScene2.h"

#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// The drawing manager with the drawing tools' hand-over open to the generator.
class Drawing : public PaintItemManager
{
public:
    void add(MyAbstractContent *item, const QPointF &scenePos) { addItem(item, scenePos); }
};

// One phase of a click of the path tools at a scene position.
void click(Drawing &drawing, PaintItem::MouseMode phase, const QPointF &scenePos)
{
    QGraphicsSceneMouseEvent event(phase == PaintItem::MousePress ? QEvent::GraphicsSceneMousePress
                                                                   : QEvent::GraphicsSceneMouseRelease);
    event.setScenePos(scenePos);
    event.setButton(Qt::LeftButton);
    drawing.insertLinePathFcnNew(phase, &event);
}

// The legend line named `text`, else the first one: its entry name and its text.
bool legendLine(const QString &legendPath, const QString &mapId, const QString &text, QString *name,
                QString *caption)
{
    LegendeFileContainer container;
    QByteArray lines;
    if (!container.openFileContainer(legendPath)
        || !container.getFileBuffer(QStringLiteral("L_") + mapId + QStringLiteral(".txt"), &lines))
        return false;
    container.closeFileContainer();
    for (const QString &line : QString::fromUtf8(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        if (parts.size() < 3)
            continue;
        if (name->isEmpty() || parts.at(2) == text) {
            *name = parts.at(0);
            *caption = parts.at(2);
        }
        if (parts.at(2) == text)
            break;
    }
    return !name->isEmpty();
}

} // namespace

QVector<QPointF> SampleDrawing::capitals()
{
    // Berlin, Paris, Rome.
    return { QPointF(13.405, 52.52), QPointF(2.3522, 48.8566), QPointF(12.4964, 41.9028) };
}

QVector<QPointF> SampleDrawing::largestRing(const Topology &topology, const QString &country)
{
    QVector<QPointF> largest;
    double largestArea = 0;
    for (const TopoFeature &feature : GeoData::countries(topology)) {
        if (feature.name != country)
            continue;
        for (const TopoPolygon &polygon : feature.polygons) {
            if (polygon.rings.isEmpty())
                continue;
            const QVector<QPointF> ring = topology.ringPoints(polygon.rings.first());
            double area = 0;
            for (int i = 0; i < ring.size(); ++i) {
                const QPointF &a = ring.at(i);
                const QPointF &b = ring.at((i + 1) % ring.size());
                area += a.x() * b.y() - b.x() * a.y();
            }
            if (std::abs(area) > largestArea) {
                largestArea = std::abs(area);
                largest = ring;
            }
        }
    }
    return largest;
}

TSizes SampleDrawing::sizes(const QSize &mapSize)
{
    return TSizes{ double(viewSize().width()), double(viewSize().height()), mapSize.width(), mapSize.height() };
}

QPolygonF SampleDrawing::projectedRing(const QVector<QPointF> &ring, const MapProjection &projection)
{
    QPolygonF polygon;
    for (const QPointF &point : ring)
        polygon << projection.toPixel(point.x(), point.y());
    return polygon;
}

float SampleDrawing::metresPerPixel(const QString &descriptionFile, double pixelsPerUnit)
{
    const QPair<float, int> scale = Map::massstab(descriptionFile, float(pixelsPerUnit));
    if (scale.second <= 0)
        return 0;
    float metres = scale.first / float(scale.second);
    metres *= 1000.0f;
    return metres;
}

bool SampleDrawing::write(const Inputs &inputs, QDomElement info, QString *error)
{
    const QSize mapSize = inputs.mapPicture.size();
    if (mapSize.isEmpty() || !inputs.projection || inputs.metresPerPixel <= 0) {
        *error = QStringLiteral("the drawing of the Europe scene needs the map picture, its projection and its scale");
        return false;
    }
    StandInServices services(1.0);
    initVelmoraResources();

    // The map view as the scene shows it: the map at the scene's zoom, the centre in the middle.
    QGraphicsView view;
    view.resize(viewSize());
    ViewScene2 scene(QStringLiteral("ViewObject1"), nullptr);
    scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewSize())));
    view.setScene(&scene);
    ViewInfo *viewInfo = scene.viewInfo();
    viewInfo->mapWidth = mapSize.width();
    viewInfo->mapHeight = mapSize.height();
    viewInfo->viewWidth = viewSize().width();
    viewInfo->viewHeight = viewSize().height();
    viewInfo->scale = inputs.zoom;
    viewInfo->translateX = (0.5 - inputs.centre.x()) * mapSize.width() * inputs.zoom;
    viewInfo->translateY = (0.5 - inputs.centre.y()) * mapSize.height() * inputs.zoom;
    const auto onScreen = [&](const QPointF &lonLat) {
        return scene.screenPos(inputs.projection->toPixel(lonLat.x(), lonLat.y()));
    };

    Drawing drawing;
    drawing.setScene(&scene);

    // The border of Germany, drawn as the polygon tool draws.
    const QPolygonF ring = projectedRing(inputs.germanyRing, *inputs.projection);
    if (ring.size() >= 3) {
        QPainterPath border;
        border.moveTo(scene.screenPos(ring.first()));
        for (int i = 1; i < ring.size(); ++i)
            border.lineTo(scene.screenPos(ring.at(i)));
        border.closeSubpath();
        drawing.setPaintMode(PaintItem::PolygonFill);
        drawing.setPaintColor(QColor(0, 110, 60));
        drawing.setLineWidth(2);
        drawing.insertItem(border, PaintItem::PolygonFill, true, false, false)->setFinished(true);
    }

    // The distance path, clicked capital by capital and ended with a double click.
    drawing.doDistanzBerechnung(inputs.metresPerPixel, false);
    for (const QPointF &capital : capitals()) {
        click(drawing, PaintItem::MousePress, onScreen(capital));
        click(drawing, PaintItem::MouseRelease, onScreen(capital));
    }
    click(drawing, PaintItem::MouseDoubleClick, onScreen(capitals().last()));

    // The text, bent along an arc over the Alps.
    drawing.setPaintMode(PaintItem::Text);
    drawing.setTextColor(QColor(140, 20, 90));
    drawing.insertTextFcn(onScreen(QPointF(7.5, 46.0)));
    if (TextContent *text = drawing.lastTextItem()) {
        text->setText(QStringLiteral("Hauptstädte"));
        const QRectF box = text->contentRect();
        QPainterPath curve(QPointF(box.left(), box.bottom()));
        curve.cubicTo(QPointF(box.left() + box.width() / 3, box.top() - box.height()),
                      QPointF(box.left() + 2 * box.width() / 3, box.top() - box.height()),
                      QPointF(box.right(), box.bottom()));
        text->setShapePath(curve);
        text->setSelected(false);
    }

    // A stamp on the Baltic Sea, standing on its foot.
    if (!inputs.stamp.isNull()) {
        drawing.setPaintMode(PaintItem::CustomObject);
        drawing.setCustomObject(QPixmap::fromImage(inputs.stamp), QPointF(0.5, 0.0));
        drawing.insertObjectFcn(PaintItem::CustomObject, onScreen(QPointF(18.0, 56.0)));
    }

    // A locked note north-west of Berlin, its anchor on Berlin.
    auto *note = new NotizItem5(&view);
    drawing.add(note, onScreen(QPointF(4.0, 57.0)));
    NotizWidget *window = note->notizWidget();
    window->setTitle(QStringLiteral("Berlin"));
    window->document()->setPlainText(
        QStringLiteral("Hauptstadt Deutschlands. Von hier misst die Strecke über Paris nach Rom."));
    window->resize(220, 110);
    window->move(onScreen(QPointF(4.0, 60.0)).toPoint());
    if (AnchorPointW *anchor = window->anchorPoint()) {
        anchor->setPos(onScreen(capitals().first()));
        scene.setItemPixelPos(anchor, anchor->scenePos());
    }
    window->allLock(true);

    // A card cut from the map itself: the Alps, in the lower left corner of the view.
    const QPointF alps = inputs.projection->toPixel(9.5, 46.5);
    const QSize cut(std::max(24, mapSize.width() / 40), std::max(16, mapSize.width() / 60));
    const QRect part(QPoint(int(alps.x()) - cut.width() / 2, int(alps.y()) - cut.height() / 2), cut);
    drawing.showSnapShot(QPointF(60, viewSize().height() - cut.height() - 120), inputs.mapPicture.copy(part));

    // The pop-up of the capitals' legend picture.
    QString entry;
    QString caption;
    if (!legendLine(inputs.legendPath, inputs.mapId, popUpEntry(), &entry, &caption)) {
        *error = QStringLiteral("the legend container %1 holds no line for the pop-up").arg(inputs.legendPath);
        return false;
    }
    LegendeFileContainer container;
    container.openFileContainer(inputs.legendPath);
    const QPixmap picture = container.getImageData(entry + QStringLiteral(".png"), QStringLiteral("png"));
    container.closeFileContainer();
    drawing.showBildItem(entry, picture, caption);

    drawing.setPaintMode(PaintItem::NoPaint);
    const TSizes written = sizes(mapSize);
    QDomDocument made;
    QDomElement first = made.createElement(QStringLiteral("info"));
    made.appendChild(first);
    drawing.toXml(first, &written);
    // Shipped as the program saves a loaded drawing: reading gives paths the pen form of the
    // stored SVG and cards their stored size, so a scene saved again stays as it is.
    drawing.resetBildItems();
    drawing.fromXml(first, &written);
    drawing.toXml(info, &written);
    // The note windows belong to the view; they go with the drawing.
    drawing.deleteAllItems(false);
    return true;
}
