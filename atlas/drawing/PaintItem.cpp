/*
 * Turns mouse events over the map into drawing items, according to the paint mode. The mouse
 * handlers pass an event with its phase to the function of the tool, which keeps a temporary line
 * or the scratch layer until the shape is complete. Finished shapes go through insertItem or
 * straight to addItem, and clicked paths grow through changePolyline. One timer, shared by clicked
 * paths and freehand text, ends a drawing when no further input comes, so both start it afresh on
 * release.
 */
#include "PaintItem.h"

#include "GraphicsItemTypes.h"
#include "GraphicsPathItem.h"
#include "GraphicsSimpleTextItem.h"
#include "LabelItem.h"
#include "MyGraphicsLineItem.h"
#include "MyUI.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintArea.h"
#include "StyleServices.h"
#include "TextContent.h"
#include "ViewScene2.h"
#include "VLPsdManager.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QRandomGenerator>
#include <QTimer>
#include <QtGlobal>

#include <cmath>

namespace {

double scale()
{
    return StyleServices::currentScale();
}

// The label number of a distance text, "3.0 km" → 3.0.
double kmOf(const QString &text)
{
    QString number = text;
    return number.remove(QStringLiteral(" km")).toDouble();
}

} // namespace

// The timer has to exist before the first mouse event, because startTimer and stopTimer use it
// without a check. With a null scene, the scratch layer waits for a later setMapScene.
PaintItem::PaintItem(ViewScene2 *scene, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("PaintItem"));
    setMapScene(scene);
    cleanLines();
    initializeTimerPathPaint();
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_pen.setStyle(Qt::SolidLine);
}

PaintItem::~PaintItem()
{
    delete m_tmpLine;
    delete m_pathTimer;
}

// Null leaves the current scene in use; detachMapScene lets go of it. The scratch layer is kept
// when the scene changes, since QGraphicsScene::addItem takes an item out of its old scene.
void PaintItem::setMapScene(ViewScene2 *scene)
{
    if (!scene)
        return;
    m_scene = scene;
    if (!m_paintArea)
        m_paintArea = new PaintArea;
    if (m_paintArea->scene() != scene)
        scene->addItem(m_paintArea);
}

void PaintItem::detachMapScene()
{
    cleanLines();
    if (m_paintArea) {
        if (m_paintArea->scene())
            m_paintArea->scene()->removeItem(m_paintArea);
        delete m_paintArea;
        m_paintArea = nullptr;
    }
    m_scene = nullptr;
}

GraphicsPathItem *PaintItem::currentPathItem() const
{
    return m_currentPathItem;
}

TextContent *PaintItem::lastTextItem() const
{
    return m_lastTextItem;
}

GraphicsSimpleTextItem *PaintItem::totalLabel() const
{
    return m_totalLabel;
}

GraphicsSimpleTextItem *PaintItem::segmentLabel() const
{
    return m_segmentLabel;
}

void PaintItem::setPaintMode(int mode, bool)
{
    cleanLines();
    m_paintMode = mode;
}

void PaintItem::setPaintColor(const QColor &colour)
{
    m_pen.setColor(colour);
    QColor half = colour;
    half.setAlpha(128);
    m_brush = QBrush(half);
}

void PaintItem::setLineWidth(int width)
{
    m_pen.setWidth(width);
}

QPen PaintItem::getPen(int mode) const
{
    QPen pen = m_pen;
    switch (mode) {
    case FreehandFill:
    case PolygonFill:
        pen.setWidth(int(2 * scale()));
        break;
    case Distance:
        pen.setColor(Qt::red);
        pen.setWidth(int(6 * scale()));
        break;
    case TriangleFill:
    case RectFill:
    case CircleFill:
    case QuarterCircleFill:
        // A fresh pen takes over just the colour; width, caps and joins are Qt's defaults, so
        // setLineWidth does not affect these shapes.
        pen = QPen(m_pen.color());
        break;
    default:
        break;
    }
    return pen;
}

QBrush PaintItem::getBrush(int mode) const
{
    switch (mode) {
    case FreehandFill:
    case PolygonFill:
    case TriangleFill:
    case RectFill:
    case CircleFill:
    case QuarterCircleFill:
        return m_brush;
    default:
        return QBrush();
    }
}

// The offset is a fraction of the picture's size, x from its left edge and y from its bottom edge,
// as insertObjectFcn applies it. An offset of (0, 0) means no shift.
void PaintItem::setCustomObject(const QPixmap &pixmap, const QPointF &offset)
{
    m_customObject = pixmap;
    m_customObjectOffset = offset;
}

bool PaintItem::mousePress(QGraphicsSceneMouseEvent *event)
{
    if (event->isAccepted())
        return false;
    // While something is selected, a press draws nothing and drops the points collected so far.
    // insertTextFcn selects its new text, so the next press ends here if that selection still
    // stands.
    if (m_scene && !m_scene->selectedItems().isEmpty()) {
        cleanLines();
        return false;
    }
    if (event->button() != Qt::LeftButton)
        return true;
    switch (m_paintMode) {
    case Freehand:
    case FreehandFill:
    case FreehandText:
        insertFreehandFcn(MousePress, event);
        break;
    case Line:
        insertSimpleLineFcn(MousePress, event);
        break;
    case PolyLine:
    case PolygonFill:
    case Distance:
        insertLinePathFcnNew(MousePress, event);
        break;
    case Text:
        insertTextFcn(event->scenePos());
        break;
    default:
        // The object modes are tested as a range, so their enum values have to lie between
        // FlagObject and CustomObject; insertObjectFcn ignores values it has no case for.
        if (m_paintMode >= FlagObject && m_paintMode <= CustomObject)
            insertObjectFcn(m_paintMode, event->scenePos());
        break;
    }
    return true;
}

bool PaintItem::mouseMove(QGraphicsSceneMouseEvent *event)
{
    switch (m_paintMode) {
    case Freehand:
    case FreehandFill:
    case FreehandText:
        insertFreehandFcn(MouseMove, event);
        break;
    case Line:
        insertSimpleLineFcn(MouseMove, event);
        break;
    default:
        break;
    }
    return false;
}

bool PaintItem::mouseRelease(QGraphicsSceneMouseEvent *event)
{
    switch (m_paintMode) {
    case Freehand:
    case FreehandFill:
    case FreehandText:
        insertFreehandFcn(MouseRelease, event);
        break;
    case PolyLine:
    case PolygonFill:
    case Distance:
        insertLinePathFcnNew(MouseRelease, event);
        break;
    case Line:
        insertSimpleLineFcn(MouseRelease, event);
        break;
    default:
        break;
    }
    return true;
}

// Qt delivers the second press of a double click as this event instead of a press, so it adds no
// point. Once the path is finished, the release that follows finds no points and returns early.
bool PaintItem::mouseDoubleClick(QGraphicsSceneMouseEvent *event)
{
    if (m_paintMode == PolyLine || m_paintMode == PolygonFill || m_paintMode == Distance)
        insertLinePathFcnNew(MouseDoubleClick, event);
    return true;
}

// Shifts the path so that its bounds start at (0, 0) and hands on their centre as position: bounds
// from (10, 20) to (110, 60) give a 100 by 40 path and the position (60, 40). Without withUndo the
// caller has to pass the item to addItem itself.
GraphicsPathItem *PaintItem::insertItem(QPainterPath path, int mode, bool withUndo, bool, bool itemFlag)
{
    auto *item = new GraphicsPathItem(itemFlag, nullptr, nullptr);
    item->setPathType(mode);
    const QRectF bounds = path.boundingRect();
    const QPointF centre = bounds.center();
    path.translate(-bounds.topLeft());
    item->setPen(getPen(mode));
    item->setBrush(getBrush(mode));
    item->setPath(path);
    item->setZValue(getMaxZ());
    if (withUndo)
        addItem(item, centre);
    else
        setInitialPos(item, centre);
    return item;
}

MyGraphicsLineItem *PaintItem::insertTmpLine(const QLineF &line)
{
    auto *tmp = new MyGraphicsLineItem(line);
    tmp->setZValue(getMaxZ());
    tmp->setPen(getPen(m_paintMode));
    return tmp;
}

void PaintItem::drawUnitLine(const QPointF &from, const QPointF &to, const QPen &pen)
{
    if (m_paintArea)
        m_paintArea->setLine(from, to, pen);
}

void PaintItem::insertFreehandFcn(MouseMode phase, QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    switch (phase) {
    case MousePress:
        m_freehandActive = true;
        m_lastFreehandPoint = p;
        // A freehand text may take several strokes: stopping the timer keeps the earlier ones in
        // the scratch layer, and the new stroke joins them.
        stopTimer();
        if (m_paintArea)
            m_paintArea->startNewStroke();
        break;
    case MouseMove:
        if (!m_freehandActive)
            return;
        drawUnitLine(m_lastFreehandPoint, p, getPen(m_paintMode));
        m_lastFreehandPoint = p;
        break;
    case MouseRelease:
        if (!m_freehandActive)
            return;
        m_freehandActive = false;
        drawUnitLine(m_lastFreehandPoint, p, getPen(m_paintMode));
        if (m_paintMode == FreehandText)
            startTimer();
        else
            commitScratch();
        break;
    default:
        break;
    }
}

// Makes one item of all strokes in the scratch layer. A path with a start and four lines has 5
// elements and is dropped; one more line makes 6 and gives an item. The layer is emptied in both
// cases.
void PaintItem::commitScratch()
{
    if (!m_paintArea)
        return;
    const QPainterPath path = m_paintArea->getPainterPath();
    if (path.elementCount() > 5) {
        GraphicsPathItem *item = insertItem(path, m_paintMode, true, false, false);
        item->setFinished(true);
    }
    m_paintArea->cleanPaintArea();
}

void PaintItem::beendeFreehandTextFcn()
{
    stopTimer();
    commitScratch();
}

// Stretches a temporary line from the press to the pointer and replaces it by an item on release.
// m_lineDragged tells a drag from a plain click, which leaves nothing behind.
void PaintItem::insertSimpleLineFcn(MouseMode phase, QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    switch (phase) {
    case MousePress:
        if (!m_tmpLine) {
            m_tmpLine = insertTmpLine(QLineF(p, p));
            if (m_scene)
                m_scene->addItem(m_tmpLine);
        }
        m_lineDragged = false;
        break;
    case MouseMove:
        if (!m_tmpLine)
            return;
        m_tmpLine->setLine(QLineF(m_tmpLine->line().p1(), p));
        if (!m_scene || m_scene->selectedItems().isEmpty())
            m_lineDragged = true;
        break;
    case MouseRelease:
        if (m_tmpLine && m_lineDragged) {
            const QPointF start = m_tmpLine->line().p1();
            m_tmpLine->setLine(QLineF(start, p));
            QPainterPath path(start);
            path.lineTo(p);
            insertItem(path, m_paintMode, true, false, false)->setFinished(true);
        }
        cleanLines();
        break;
    default:
        break;
    }
}

QPainterPath PaintItem::scenePath(const QVector<QPointF> &mapPoints) const
{
    QPainterPath path;
    if (!m_scene || mapPoints.isEmpty())
        return path;
    path.moveTo(m_scene->screenPos(mapPoints.first()));
    for (int i = 1; i < mapPoints.size(); ++i)
        path.lineTo(m_scene->screenPos(mapPoints.at(i)));
    return path;
}

// Builds a path click by click: a press adds a point, the release creates or extends the item, a
// double click ends it. Only the press reads `event`, which lets the timer end a path with a null
// one.
void PaintItem::insertLinePathFcnNew(MouseMode phase, QGraphicsSceneMouseEvent *event)
{
    switch (phase) {
    case MousePress: {
        if (!m_scene)
            return;
        const QPointF p = event->scenePos();
        m_previousPathPoints = m_pathPoints;
        m_pathPoints.append(m_scene->pixelPos(p));
        // A temporary line means that this path has an earlier point, as cleanLines clears both
        // together; the index size() - 2 below relies on that.
        if (m_tmpLine) {
            if (m_paintMode == Distance) {
                const QPointF previous = m_scene->screenPos(m_pathPoints.at(m_pathPoints.size() - 2));
                linePathDistance(MousePress, QLineF(previous, m_scene->screenPos(m_pathPoints.last())));
            } else if (m_paintMode == PolygonFill) {
                const QPointF first = m_scene->screenPos(m_pathPoints.first());
                const QPointF d = first - p;
                // A click within about 7 scene units of the first point closes the polygon. The
                // squared distance is compared: an offset of (5, 4) gives 41 and closes, (5, 5)
                // gives 50 and does not. The clicked point is already in the list and becomes part
                // of the item.
                if (d.x() * d.x() + d.y() * d.y() < 50) {
                    releaseLinePathFcn();
                    insertLinePathFcnNew(MouseDoubleClick, event);
                }
            }
            return;
        }
        m_tmpLine = insertTmpLine(QLineF(p, p));
        m_scene->addItem(m_tmpLine);
        break;
    }
    case MouseRelease:
        stopTimer();
        if (m_pathPoints.size() < 2)
            return;
        releaseLinePathFcn();
        // Taken out of the scene but not deleted: m_tmpLine stays set as the sign that the path
        // has begun, until cleanLines deletes it.
        if (m_tmpLine && m_tmpLine->scene())
            m_tmpLine->scene()->removeItem(m_tmpLine);
        if (m_paintMode == Distance)
            linePathDistance(MouseRelease, QLineF());
        // A further click renews the waiting time; when it runs out, beendePaint ends the path as
        // a double click does.
        startTimer();
        break;
    case MouseDoubleClick:
        if (m_pathPoints.size() < 2)
            return;
        finishPath();
        break;
    default:
        break;
    }
}

void PaintItem::finishPath()
{
    if (m_paintMode == Distance) {
        if (m_currentPathItem) {
            m_currentPathItem->setPathType(Distance);
            m_currentPathItem->skipConfigRequest = true;
        }
        // The labels stay with the finished path and just the pointers are cleared. With
        // m_totalLabel still set, the next measurement would add its distance to this path's
        // total.
        m_segmentLabel = nullptr;
        m_totalLabel = nullptr;
    }
    stopTimer();
    if (GraphicsPathItem *item = m_currentPathItem) {
        setInitialPos(item, item->pos());
        item->setFinished(true);
        item->update();
        m_currentPathItem = nullptr;
    }
    cleanLines();
}

// Ends a path like finishPath, but leaves the label pointers and the path type alone, so a
// distance path has to end through finishPath.
void PaintItem::beendeLinePathFcn()
{
    stopTimer();
    if (GraphicsPathItem *item = m_currentPathItem) {
        setInitialPos(item, item->pos());
        item->setFinished(true);
        item->update();
        m_currentPathItem = nullptr;
    }
    cleanLines();
}

void PaintItem::releaseLinePathFcn()
{
    stopTimer();
    if (!m_pathPoints.isEmpty()) {
        if (GraphicsPathItem *item = m_currentPathItem) {
            changePolyline(item->name, m_pathPoints, m_previousPathPoints, m_segmentLabel.data(),
                           m_totalLabel.data(), item->getChildList());
        } else {
            m_currentPathItem = insertItem(scenePath(m_pathPoints), m_paintMode, true, false, false);
        }
    }
    if (m_tmpLine && m_currentPathItem)
        m_tmpLine->setZValue(m_currentPathItem->zValue() + 0.1);
}

// The press makes a label for the newest segment and adds its value to the total. A segment of
// length zero gives no label, and the total then stays as it is.
void PaintItem::linePathDistance(MouseMode phase, const QLineF &line)
{
    switch (phase) {
    case MousePress:
        m_segmentLabel = setDistanceTextItem(m_scene, line);
        if (m_segmentLabel)
            m_totalLabel = setAllDistanceTextItem(m_scene, m_totalLabel, m_segmentLabel->text(),
                                                  m_segmentLabel->pos(), m_segmentLabel->boundingRect(), true);
        break;
    case MouseRelease:
        // Attaches the first pair of labels to the item. Once its child list is filled, later
        // labels reach it through changePolyline.
        if (m_currentPathItem && m_currentPathItem->getChildList().isEmpty() && m_segmentLabel) {
            m_currentPathItem->addToChildList(m_segmentLabel);
            m_currentPathItem->addToChildList(m_totalLabel);
        }
        break;
    case MouseDoubleClick:
        finishPath();
        break;
    default:
        break;
    }
}

// With one decimal 2.96 becomes 3.0 km, without it 3 km. kmOf reads this text back, so the unit
// and its leading space have to match there.
QString PaintItem::formatKm(double km) const
{
    return QString::asprintf(m_oneDecimal ? "%.1f km" : "%.0f km", km);
}

GraphicsSimpleTextItem *PaintItem::setDistanceTextItem(ViewScene2 *scene, const QLineF &line)
{
    if (!scene)
        return nullptr;
    const QPointF a = scene->pixelPos(line.p1());
    const QPointF b = scene->pixelPos(line.p2());
    const float km = float(QLineF(a, b).length()) * m_onePixelToMeter / 1000.0f;
    if (km == 0.0f)
        return nullptr;
    auto *label = new GraphicsSimpleTextItem;
    scene->addItem(label);
    label->setLocked(true);
    label->setFlag(QGraphicsItem::ItemIsMovable, false);
    label->setFlag(QGraphicsItem::ItemIsSelectable, false);
    label->setText(formatKm(km));
    label->setPos(line.center());
    // Centres the text on the middle of the line: a text of 40 by 12 moves by (-20, -6). This has
    // to follow setText, because the bounding rectangle depends on the text.
    label->setTransform(QTransform::fromTranslate(-label->boundingRect().center().x(),
                                                  -label->boundingRect().center().y()));
    label->setZValue(810);
    setInitialPos(label, label->pos());
    return label;
}

// Keeps the running total in the label's own text: the old sum is read back, changed by the
// segment and written again. It is therefore the sum of the rounded segment labels: with one
// decimal, two segments of 1.24 km give 2.4 km. A null `total` creates the label, and the caller
// has to store the result.
GraphicsSimpleTextItem *PaintItem::setAllDistanceTextItem(ViewScene2 *scene, GraphicsSimpleTextItem *total,
                                                          const QString &segmentText, const QPointF &pos,
                                                          const QRectF &segmentRect, bool add)
{
    const double segment = kmOf(segmentText);
    double sum = 0;
    if (total) {
        sum = kmOf(total->text()) + (add ? segment : -segment);
    } else {
        total = new GraphicsSimpleTextItem;
        total->setFlag(QGraphicsItem::ItemIsMovable, false);
        total->setFlag(QGraphicsItem::ItemIsSelectable, false);
        total->setLocked(true);
        total->highlight = true;
        total->setZValue(m_segmentLabel ? m_segmentLabel->zValue() + 1 : 811);
        // Puts the total below the segment label, which is centred on the same position. A segment
        // text of 40 by 12 ends 6 below it and the total is shifted by (-20, 14), which leaves a
        // gap of 8.
        total->setTransform(QTransform::fromTranslate(
            -(segmentRect.x() + segmentRect.width() / 2),
            segmentRect.height() - (segmentRect.y() + segmentRect.height() / 2) + 8));
        if (scene)
            scene->addItem(total);
        sum = add ? segment : -segment;
    }
    total->setText(formatKm(sum));
    total->setPos(pos);
    setInitialPos(total, total->pos());
    return total;
}

void PaintItem::insertObjectFcn(int mode, QPointF pos, const QPixmap &)
{
    // The exact origin counts as no position given and is replaced by a point near the visible
    // centre.
    if (pos.x() == 0 && pos.y() == 0)
        pos = visibleCenter();
    const double s = scale();
    if (mode == FlagObject || mode == CustomObject) {
        const bool flag = mode == FlagObject;
        const QPixmap picture = flag ? MyUI::productImages()->pixmapFromName(QStringLiteral("fahne_objekt"))
                                     : m_customObject;
        auto *label = new LabelItem(QString(), picture, nullptr, true);
        if (!flag) {
            label->rotationHandles = false;
            label->disportional = false;
            label->holddim = false;
        }
        label->editable = true;
        label->setFlag(QGraphicsItem::ItemIsMovable, true);
        label->setFlag(QGraphicsItem::ItemIsSelectable, true);
        label->showcontrols = false;
        label->showselection = true;
        const QSizeF content = label->contentRect().size();
        if (flag) {
            label->setTransform(QTransform::fromTranslate(content.width() / 2 - 5 * s,
                                                          content.height() / 2 - 120 * s + 5 * s));
        } else if (!m_customObjectOffset.isNull()) {
            const QPointF offset = m_customObjectOffset;
            const QSizeF picturePx = picture.size();
            label->posOffset = offset;
            label->setTransform(QTransform::fromTranslate(
                content.width() / 2 - offset.x() * picturePx.width(),
                content.height() / 2 - picturePx.height() + offset.y() * picturePx.height()));
        }
        label->setPos(pos);
        label->setZValue(getMaxZ());
        addItem(label, pos);
        return;
    }
    QPainterPath path;
    switch (mode) {
    case TriangleFill:
        path.moveTo(50 * s, 0);
        path.lineTo(int(-50 * s), 0);
        path.lineTo(0, int(-75 * s));
        path.closeSubpath();
        break;
    case RectFill:
        path.addRect(QRectF(0, 0, 100 * s, 100 * s));
        break;
    case CircleFill:
        path.addEllipse(QRectF(0, 0, 100 * s, 100 * s));
        break;
    case QuarterCircleFill:
        // A quarter at every scale: the angles are degrees, not lengths.
        path.moveTo(50 * s, 50 * s);
        // Runs from the top of the circle counter-clockwise to its left side; joined to the centre
        // at both ends, this gives the upper-left quarter.
        path.arcTo(QRectF(0, 0, 100 * s, 100 * s), 90, 90);
        path.closeSubpath();
        break;
    default:
        return;
    }
    // Created without undo because insertItem would hand on the centre of the unplaced path.
    // addItem follows once setPos has given the item its real position.
    GraphicsPathItem *item = insertItem(path, mode, false, false, true);
    item->setFinished(true);
    item->setPos(pos);
    addItem(item, item->pos());
}

void PaintItem::insertTextFcn(const QPointF &pos)
{
    auto *text = new TextContent(false, nullptr, nullptr);
    m_lastTextItem = text;
    text->setZValue(getMaxZ());
    text->setTextColor(m_textColor);
    text->setPos(pos);
    addItem(text, pos);
    text->setSelected(true);
}

void PaintItem::insertNotizFcn()
{
    if (!m_scene)
        return;
    insertNotizFcn(m_scene->sceneRect().center(), true);
}

// A note has an item and a window, and both get the same shift: an item moved off an arrow by (20,
// 20) takes its window along. The window is moved before addItem, because a note entering its
// first scene can take its anchor's place from the window's lower-left corner.
void PaintItem::insertNotizFcn(const QPointF &centre, bool avoidArrows)
{
    auto *note = new NotizItem5(mainGraphicsView());
    note->setZValue(840);
    const QRectF bounds = note->boundingRect();
    QPointF pos = centre - QPointF(bounds.width(), bounds.height()) / 2;
    QPointF shift;
    if (avoidArrows) {
        const QPointF free = getNotizItemOffset(pos);
        shift = free - pos;
        pos = free;
    }
    note->setPos(pos);
    NotizWidget *window = note->notizWidget();
    if (window)
        window->move(int(centre.x() - window->width() / 2.0 + shift.x()),
                     int(centre.y() - window->height() / 2.0 + shift.y()));
    addItem(note, note->pos());
    // A new note is there to be written: its editor opens ready for typing.
    if (window)
        window->openEditor();
}

// Tests the single point `p`, the note's upper-left corner in insertNotizFcn, and not the note's
// whole area.
QPointF PaintItem::getNotizItemOffset(QPointF p) const
{
    if (!m_scene)
        return p;
    // Each step moves off the arrow by (10, 10); the arrows are finite, so this ends.
    for (;;) {
        bool arrow = false;
        for (const QGraphicsItem *item : m_scene->items(p, Qt::IntersectsItemShape)) {
            if (item->type() == GraphicsItemType::Arrow) {
                arrow = true;
                break;
            }
        }
        if (!arrow)
            return p;
        p += QPointF(10, 10);
    }
}

QGraphicsView *PaintItem::mainGraphicsView() const
{
    return m_scene && !m_scene->views().isEmpty() ? m_scene->views().first() : nullptr;
}

QPointF PaintItem::visibleCenter() const
{
    QPointF centre;
    if (QGraphicsView *view = mainGraphicsView()) {
        const QWidget *viewport = view->viewport();
        centre = view->mapToScene(QPoint((viewport->width() - 1) / 2, (viewport->height() - 1) / 2));
    } else if (m_scene) {
        centre = m_scene->sceneRect().center();
    }
    // The upper limit is excluded, so this adds -2 to 2 in each direction, and objects inserted in
    // a row seldom cover each other exactly.
    centre.rx() += QRandomGenerator::global()->bounded(-2, 3);
    centre.ry() += QRandomGenerator::global()->bounded(-2, 3);
    return centre;
}

// A null item means that no path is left, so the points, the item and the label pointers are
// forgotten. An unfinished item keeps the path open with a fresh waiting time, and only then is
// the result true. Other modes leave the timer untouched.
bool PaintItem::undoLastAction(GraphicsPathItem *item)
{
    if (m_paintMode != PolyLine && m_paintMode != Distance)
        return false;
    stopTimer();
    if (!item) {
        cleanLines();
        m_currentPathItem = nullptr;
        m_totalLabel = nullptr;
        m_segmentLabel = nullptr;
        return false;
    }
    if (item->isFinished())
        return false;
    startTimer();
    return true;
}

bool PaintItem::redoLastAction(GraphicsPathItem *item)
{
    if (m_paintMode != PolyLine && m_paintMode != Distance)
        return false;
    stopTimer();
    if (!item || item->isFinished())
        return false;
    startTimer();
    return true;
}

// Lifts the counter in steps of 500 until it is at least 500: 1 gives 501. The items in the scene
// are not consulted and the call does not count on, so two new items can share a value; Qt then
// draws the later one on top.
float PaintItem::getMaxZ()
{
    while (m_zCounter < 500)
        m_zCounter += 500;
    return float(m_zCounter);
}

void PaintItem::changeZValue(bool up)
{
    m_zCounter += up ? 0.1 : -0.1;
}

void PaintItem::resetItemsVariables()
{
    m_lastTextItem = nullptr;
    m_zCounter = 1;
}

bool PaintItem::isItemChange(int type) const
{
    if (!m_scene)
        return false;
    for (const QGraphicsItem *item : m_scene->selectedItems()) {
        if (item->type() == type)
            return true;
    }
    return false;
}

// Leaves m_currentPathItem, the label pointers and the timer as they are; a function that ends a
// path has to deal with those itself.
void PaintItem::cleanLines()
{
    if (m_tmpLine) {
        if (m_tmpLine->scene())
            m_tmpLine->scene()->removeItem(m_tmpLine);
        delete m_tmpLine;
        m_tmpLine = nullptr;
    }
    m_pathPoints.resize(0);
    m_previousPathPoints.resize(0);
}

void PaintItem::abort(bool keepSelection)
{
    m_paintMode = NoPaint;
    if (!keepSelection && m_scene)
        m_scene->clearSelection();
}

void PaintItem::initializeTimerPathPaint()
{
    if (m_pathTimer)
        return;
    m_pathTimer = new QTimer;
    m_pathTimer->setObjectName(QStringLiteral("TimerPathPaint"));
    m_pathTimer->setInterval(PathTimerInterval);
    // The mode is read when the time runs out, not when the timer was started.
    connect(m_pathTimer, &QTimer::timeout, this, [this] { beendePaint(m_paintMode); });
}

void PaintItem::startTimer()
{
    m_pathTimer->stop();
    m_pathTimer->start();
}

void PaintItem::stopTimer()
{
    if (m_pathTimer->isActive())
        m_pathTimer->stop();
}

void PaintItem::beendePaint(int mode)
{
    switch (mode) {
    case PolyLine:
    case PolygonFill:
    case Distance:
        insertLinePathFcnNew(MouseDoubleClick, nullptr);
        break;
    case FreehandText:
        beendeFreehandTextFcn();
        break;
    default:
        break;
    }
}

// Callers go on using the item after this returns, for example to mark it finished or select it,
// so it has to stay alive.
void PaintItem::addItem(MyAbstractContent *, QPointF) {}
void PaintItem::setInitialPos(AbstractContent *, QPointF) {}
void PaintItem::changePath(const QString &, const QPainterPath &, QPointF, QGraphicsItem *, QGraphicsItem *) {}
// Either label can be null: polylines and polygons create none, and neither does a segment of
// length zero.
void PaintItem::changePolyline(const QString &, const QVector<QPointF> &, const QVector<QPointF> &, QGraphicsItem *,
                               QGraphicsItem *, const QList<QGraphicsItem *> &)
{
}

QGraphicsItem *PaintItem::itemAt(const QPointF &) const
{
    return nullptr;
}
