/*
 * Holds a drawn path, paints it at the size of its content rectangle and keeps a matching outline
 * for hit tests. setPathType sets the flags that setPath and myPaint branch on, so it comes first.
 * setPath stores the points twice: reference copies stay unscaled, while the working copies follow
 * the current size, so repeated resizing does not add up errors. The path's own coordinates are
 * expected to start at (0, 0), whereas the content rectangle is centred on the origin; shape() and
 * the SVG output shift between the two.
 */
#include "GraphicsPathItem.h"

#include "MyGraphicsLineItem.h"
#include "SCol.h"
#include "StyleServices.h"

#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QSvgGenerator>

#include <limits>

namespace {

// |x - 1| small against x: the factor leaves the geometry as it is.
bool isOne(qreal x)
{
    // The difference may be at most a 1e-12 part: 1 + 1e-13 counts as one, 1.001 does not.
    return qAbs(x - 1) * 1000000000000.0 <= qMin(qAbs(x), qreal(1));
}

} // namespace

GraphicsPathItem::GraphicsPathItem(bool fadeIn, QGraphicsScene *scene, QGraphicsItem *parent)
    : MyAbstractContent(scene, fadeIn, false, parent)
{
    // The item listens to its own signal, so that the outline follows a finished resize.
    connect(this, &AbstractContent::signalItemTransformed, this, &GraphicsPathItem::slotItemTransformed);
}

GraphicsPathItem::~GraphicsPathItem()
{
    // Taking the path out of its scene takes its distance labels out too: a path deleted
    // outside every scene is their last owner. A path deleted by its scene leaves them to
    // that scene, which may have deleted them already.
    if (scene())
        return;
    for (QGraphicsItem *child : qAsConst(m_children)) {
        if (child && !child->scene())
            delete child;
    }
}

// Flags are only ever switched on here, so an item should keep the kind it was first given. A
// measured line stays selectable, but cannot be moved and has no handles.
void GraphicsPathItem::setPathType(int kind)
{
    m_kind = kind;
    if (kind == PaintItem::Line || kind == PaintItem::PolyLine || kind == PaintItem::Distance)
        m_lineKind = true;
    if (kind == PaintItem::FreehandFill || kind == PaintItem::PolygonFill || (kind >= 10 && kind <= 16))
        m_filled = true;
    if (kind == PaintItem::FreehandText)
        m_handwriting = true;
    if (kind == PaintItem::Distance) {
        m_measuring = true;
        notransform = true;
        showcontrols = false;
        showselection = true;
        setFlag(ItemIsMovable, false);
        setFlag(ItemIsSelectable, true);
    }
}

QPainterPath GraphicsPathItem::strokeOutline(const QPainterPath &path) const
{
    QPainterPathStroker stroker;
    // The hit band reaches 17.5 scaled units to either side of the line, so thin lines can still
    // be grabbed.
    stroker.setWidth(35 * StyleServices::currentScale());
    // The stroke's winding fill already covers exactly the hit area; merging its overlaps
    // (simplified()) changes nothing a hit test sees and took most of a second for a long,
    // self-crossing freehand stroke.
    return stroker.createStroke(path);
}

void GraphicsPathItem::setPath(const QPainterPath &path)
{
    if (path.isEmpty())
        return;
    m_path = path;
    float w = float(path.boundingRect().width());
    float h = float(path.boundingRect().height());
    // A straight horizontal or vertical line has no extent in one direction. It counts as 1, here
    // as in scaleFactors, which divides by it.
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    resizeContents(QRectF(-w / 2, -h / 2, w, h), false, false);
    // A filled path is hit anywhere inside, a line only near its stroke.
    m_outline = m_filled ? path : strokeOutline(path);
    m_referenceOutline = m_outline;
    m_strokes = path.toSubpathPolygons(QTransform());
    m_referenceStrokes = m_strokes;
    if (m_lineKind) {
        // The chain takes the first piece whole and from each later piece only its last point:
        // pieces A-B, B-C and C-D become A, B, C, D without doubled joints.
        QPolygonF chain;
        for (int i = 0; i < m_strokes.size(); ++i) {
            if (i == 0)
                chain = m_strokes.first();
            else if (!m_strokes.at(i).isEmpty())
                chain << m_strokes.at(i).last();
        }
        // A path of several pieces that is no line kind leaves the vertices alone; handwriting is
        // painted from the strokes instead.
        m_vertices = chain;
    } else if (m_strokes.size() == 1) {
        m_vertices = m_strokes.first();
    }
    m_referenceVertices = m_vertices;
}

void GraphicsPathItem::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

void GraphicsPathItem::setBrush(const QBrush &brush)
{
    m_brush = brush;
    update();
}

void GraphicsPathItem::setFinished(bool finished)
{
    m_finished = finished;
    update();
}

// Factors from the stored path to the wanted size: a path of 200 by 100 shown at 300 by 100 gives
// 1.5 and 1.
bool GraphicsPathItem::scaleFactors(const QSizeF &size, qreal &sx, qreal &sy) const
{
    qreal bw = m_path.boundingRect().width();
    qreal bh = m_path.boundingRect().height();
    if (bw == 0)
        bw = 1;
    if (bh == 0)
        bh = 1;
    if (bw < 0 || bh < 0)
        return false;
    sx = size.width() / bw;
    sy = size.height() / bh;
    return true;
}

// Only the size of the target counts; the painter's origin must already lie at its top left
// corner.
void GraphicsPathItem::myPaint(QPainter *painter, const QRectF &target, Qt::AspectRatioMode)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setPen(m_pen);
    painter->setBrush(m_brush);
    // Each pass starts from the unscaled strokes, otherwise the factors would be applied to points
    // scaled before.
    m_strokes = m_referenceStrokes;
    qreal sx = 1;
    qreal sy = 1;
    if (scaleFactors(target.size(), sx, sy) && !(isOne(sx) && isOne(sy))) {
        // Scaling the painter widens the pen along with the shape. With notransform the points are
        // mapped instead, which keeps the pen's width.
        if (!notransform) {
            painter->scale(sx, sy);
        } else if (m_handwriting) {
            const QTransform scale = QTransform::fromScale(sx, sy);
            for (QPolygonF &stroke : m_strokes)
                stroke = scale.map(stroke);
        } else {
            m_vertices = QTransform::fromScale(sx, sy).map(m_referenceVertices);
        }
    }
    if (m_handwriting) {
        for (const QPolygonF &stroke : qAsConst(m_strokes))
            painter->drawPolyline(stroke);
    } else {
        if (m_filled)
            painter->drawPolygon(m_vertices, Qt::OddEvenFill);
        else
            painter->drawPolyline(m_vertices);
        // Vertex marks help while a polyline or polygon is still being drawn and go away once it
        // is finished.
        if (!m_finished && (m_kind == PaintItem::PolyLine || m_kind == PaintItem::PolygonFill || m_measuring)) {
            for (const QPointF &vertex : qAsConst(m_vertices))
                MyGraphicsLineItem::drawPoint(PaintItem::PaintMode(13), painter, vertex, Qt::white, SCol::c(280), -1);
        }
    }
    // A measured line shows its vertices on screen; its stored document does not.
    if (m_measuring && !m_svgOutput) {
        for (const QPointF &vertex : qAsConst(m_vertices))
            MyGraphicsLineItem::drawPoint(PaintItem::PaintMode(13), painter, vertex, Qt::white, SCol::c(280), -1);
    }
}

void GraphicsPathItem::drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio)
{
    myPaint(painter, rect, ratio);
}

// A selected path can be grabbed anywhere in its frame. Otherwise the outline is moved from the
// path's coordinates to the centred ones, by (-100, -50) for a content of 200 by 100.
QPainterPath GraphicsPathItem::shape() const
{
    QPainterPath result;
    if (isSelected() || m_outline.isEmpty()) {
        result.addRect(boundingRect());
        return result;
    }
    const QRectF content = contentRect();
    return m_outline.translated(-float(content.width()) / 2, -float(content.height()) / 2);
}

void GraphicsPathItem::slotItemTransformed(AbstractContent *, PaintItem::TransformType kind, float, QRectF)
{
    if (kind != PaintItem::TransformScale)
        return;
    qreal sx = 1;
    qreal sy = 1;
    // With notransform the outline is built again from the scaled points, so that the hit band
    // keeps its width. Strokes and polygon vertices are used as myPaint last left them; line
    // vertices are scaled here.
    if (notransform) {
        if (m_handwriting) {
            QPainterPath strokes;
            for (const QPolygonF &stroke : qAsConst(m_strokes))
                strokes.addPolygon(stroke);
            m_outline = strokeOutline(strokes);
        } else if (m_filled) {
            QPainterPath polygon;
            polygon.addPolygon(m_vertices);
            m_outline = polygon;
        } else {
            if (scaleFactors(contentRect().size(), sx, sy) && !(isOne(sx) && isOne(sy)))
                m_vertices = QTransform::fromScale(sx, sy).map(m_referenceVertices);
            QPainterPath line;
            line.addPolygon(m_vertices);
            m_outline = strokeOutline(line);
        }
        m_referenceOutline = m_outline;
    } else {
        if (!scaleFactors(contentRect().size(), sx, sy))
            return;
        // Mapped from the reference rather than from the current outline, so two resizes in a row
        // do not multiply.
        m_outline = QTransform::fromScale(sx, sy).map(m_referenceOutline);
    }
    update();
}

QVariant GraphicsPathItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // At ItemSceneChange scene() still returns the old scene, so the labels can be taken out of it
    // before the path leaves.
    if (change == ItemSceneChange && !value.value<QGraphicsScene *>() && !m_children.isEmpty() && scene()) {
        m_childrenPending = true;
        for (QGraphicsItem *child : qAsConst(m_children)) {
            // removeItem is only valid for items of that very scene; a label elsewhere is left
            // alone.
            if (child->scene() == scene())
                scene()->removeItem(child);
        }
    } else if ((change == ItemVisibleHasChanged || (change == ItemSceneHasChanged && isVisible()))
               && !m_children.isEmpty() && m_childrenPending && scene()) {
        // A shown path brings its labels along, also one that enters its scene already
        // visible, as a path read from a drawing does; a label outside every scene would
        // stay unseen and have no owner once the scene deletes the path.
        for (QGraphicsItem *child : qAsConst(m_children)) {
            if (!child->scene())
                scene()->addItem(child);
        }
        // Cleared so that later changes of visibility do not go through the labels again until the
        // path has left a scene once more.
        m_childrenPending = false;
    }
    return MyAbstractContent::itemChange(change, value);
}

// An unselected path lets the move pass, so that dragging across it does not shift it.
void GraphicsPathItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isSelected())
        MyAbstractContent::mouseMoveEvent(event);
    else
        event->ignore();
}

void GraphicsPathItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isSelected())
        return;
    event->accept();
    MyAbstractContent::mouseReleaseEvent(event);
}

// Paints the path into the buffer as SVG through myPaint, with m_svgOutput set meanwhile to leave
// out the marks of a measured line. A buffer that cannot be opened stays unwritten.
void GraphicsPathItem::generateToSvgFile(QBuffer *buffer)
{
    if (!buffer->isOpen() && !buffer->open(QIODevice::ReadWrite))
        return;
    m_svgOutput = true;
    const QRectF content = contentRect();
    QSvgGenerator generator;
    generator.setOutputDevice(buffer);
    // A damaged drawing can give the path any extent; the picture's size in whole units
    // stays within what an int holds.
    const auto whole = [](qreal length) { return int(qBound<qreal>(0, length, std::numeric_limits<int>::max())); };
    generator.setSize(QSize(whole(content.width()), whole(content.height())));
    generator.setViewBox(content);
    QPainter painter(&generator);
    // The view box is centred on the origin, while myPaint draws from its top left corner.
    painter.translate(content.topLeft());
    myPaint(&painter, QRectF(0, 0, content.width(), content.height()), Qt::IgnoreAspectRatio);
    // Ending the painter completes the document, so this comes before the buffer is rewound for
    // reading.
    painter.end();
    m_svgOutput = false;
    buffer->seek(0);
}

// Writes the kind, the SVG text and the labels into a new path element, followed by the common
// attributes.
void GraphicsPathItem::toXml(QDomElement parent, const TSizes *sizes)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(QStringLiteral("path"));
    parent.appendChild(element);
    element.setAttribute(QStringLiteral("type"), m_kind);

    QBuffer buffer;
    generateToSvgFile(&buffer);
    QByteArray svg = buffer.data();
    // Anything from the first null byte on is cut off, as it cannot be part of the text.
    const int end = svg.indexOf('\0');
    if (end >= 0)
        svg.truncate(end);
    QDomElement data = document.createElement(QStringLiteral("path-svg"));
    // A CDATA section keeps the SVG markup as plain text inside the element.
    data.appendChild(document.createCDATASection(QString::fromLatin1(svg)));
    element.appendChild(data);

    if (!m_children.isEmpty()) {
        QDomElement children = document.createElement(QStringLiteral("pathchildren"));
        element.appendChild(children);
        for (QGraphicsItem *child : qAsConst(m_children)) {
            QDomElement holder = document.createElement(QStringLiteral("pathchild"));
            children.appendChild(holder);
            if (auto *data = dynamic_cast<ItemData *>(child))
                data->toXml(holder, sizes);
        }
    }

    // Half the pen lies outside the path's edge, so a pen of 4 gives 2; a measured line takes the
    // full width.
    pixmapMargin = m_measuring ? m_pen.widthF() : m_pen.widthF() / 2;
    AbstractContent::toXml(element, sizes);
    element.setTagName(QStringLiteral("path"));
}

// Sets the kind first, so that the flags are ready when a path is later set from the returned
// text. A missing type reads as 0, and ok tells a missing element from an empty one.
QString GraphicsPathItem::svgDataFromXml(const QDomElement &element, bool *ok)
{
    setPathType(element.attribute(QStringLiteral("type")).toInt());
    const QDomElement data = element.firstChildElement(QStringLiteral("path-svg"));
    if (ok)
        *ok = !data.isNull();
    return data.isNull() ? QString() : data.text();
}
