/*
 * Implements the base item of a drawing: a content rectangle that drawContent() fills, with
 * handles around it and a row of buttons below. Size changes end in setContentRect(), which
 * announces the new geometry, lays out handles and buttons and repaints. Map zoom scales
 * m_initialContentRect by the ratio of the new zoom to scaleFactor, so setInitialContentRect() has
 * to run before the item can follow the map. toXml() and fromXml() carry geometry and flags to and
 * from a drawing, and toXml() adds a PNG made by toPixmap(), which runs the same paint() as the
 * screen.
 */
#include "AbstractContent.h"

#include "MoveZoomScene.h"
#include "SCol.h"
#include "StyleServices.h"

#include <QBuffer>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPropertyAnimation>

#include <limits>

namespace {

// Keeps six significant digits: 1234.5678 is stored as 1234.57 and 1234567 as 1.23457e+06. The
// parent is passed by value but still changes in the document, because a QDomElement is a
// reference to its node.
void appendNumber(QDomElement parent, const QString &tag, double value)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement child = document.createElement(tag);
    child.appendChild(document.createTextNode(QString::number(value, 'g', 6)));
    parent.appendChild(child);
}

void appendFlag(QDomElement parent, const QString &tag, bool value)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement child = document.createElement(tag);
    child.appendChild(document.createTextNode(value ? QStringLiteral("1") : QStringLiteral("0")));
    parent.appendChild(child);
}

// A missing element reads as false: its text is empty and toInt() then gives 0.
bool readFlag(const QDomElement &element, const QString &tag)
{
    return element.firstChildElement(tag).text().toInt() != 0;
}

} // namespace

AbstractContent::AbstractContent(QGraphicsScene *scene, bool fadeIn, bool rotateOnly, QGraphicsItem *parent)
    : AbstractDisposeable(fadeIn, parent)
    , ItemData(this)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setFlag(ItemClipsChildrenToShape, false);
    setAcceptHoverEvents(true);

    // The order of m_corners is relied on elsewhere: 0 to 3 are the corners as paint() reads them,
    // 4 to 7 the edges, and 8 to 11 the extra rotation handles from the second loop.
    // setControlsVisible() tells the groups apart by index alone.
    for (CornerItem::Corner corner : { CornerItem::TopLeftCorner, CornerItem::TopRightCorner,
                                       CornerItem::BottomLeftCorner, CornerItem::BottomRightCorner,
                                       CornerItem::LeftEdge, CornerItem::BottomEdge, CornerItem::TopEdge,
                                       CornerItem::RightEdge })
        createCorner(corner, rotateOnly);
    for (CornerItem::Corner corner : { CornerItem::TopLeftCorner, CornerItem::TopRightCorner,
                                       CornerItem::BottomLeftCorner, CornerItem::BottomRightCorner })
        createCorner(corner, true);
    layoutChildren();

    // An item with a parent joins the parent's scene by itself, so only a top-level item is added
    // here.
    if (scene && !parent)
        scene->addItem(this);

    setLocked(true);
    setPixelCoordinate(QPointF(0, 0));

    const double s = StyleServices::currentScale();
    // Taken from the scale in force at construction and not adjusted later: at scale 2 the limits
    // are 20 and 11000.
    minSize = QSizeF(float(10 * s), float(10 * s));
    maxSize = QSizeF(float(5500 * s), float(5500 * s));
}

AbstractContent::~AbstractContent()
{
    // The list is empty after dispose(), so no handle is deleted twice.
    qDeleteAll(m_corners);
}

void AbstractContent::createCorner(CornerItem::Corner corner, bool rotationHandle)
{
    auto *handle = new CornerItem(corner, rotationHandle, this, -1);
    handle->setVisible(m_controlsVisible);
    handle->setZValue(2.0);
    m_corners.append(handle);
}

CornerItem *AbstractContent::getCorner(CornerItem::Corner corner) const
{
    // Each of the four corners has two handles; the search returns the one from the constructor's
    // first loop, as it comes earlier in the list. After dispose() the result is null.
    for (CornerItem *handle : m_corners) {
        if (handle->corner() == corner)
            return handle;
    }
    return nullptr;
}

// Makes the item inert before the closing animation starts, so that it cannot be moved, selected
// or resized by its handles while it still shows.
void AbstractContent::dispose()
{
    setFlag(ItemIsMovable, false);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    setSelected(false);
    qDeleteAll(m_corners);
    // Must follow the deletion, because paint() and layoutChildren() still run during the
    // animation and would use dangling pointers. paint() checks for at least four handles for the
    // same reason.
    m_corners.clear();
    m_controlsVisible = false;

    auto *turn = new QPropertyAnimation(this, "rotation", this);
    turn->setStartValue(rotation());
    // An absolute angle, not a step: an item at 10 degrees turns back by 40.
    turn->setEndValue(-30.0);
    turn->setDuration(300);
    turn->setEasingCurve(QEasingCurve::InQuad);
    turn->start(QAbstractAnimation::DeleteWhenStopped);
    AbstractDisposeable::dispose();
}

QRectF AbstractContent::boundingRect() const
{
    return m_contentRect;
}

void AbstractContent::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (contentOpacity() < 1.0)
        painter->setOpacity(contentOpacity());
    painter->save();
    // Moves the origin to the rectangle's top left, so drawContent() gets a rectangle starting at
    // (0, 0) wherever the content lies in the item.
    painter->translate(m_contentRect.topLeft());
    drawContent(painter, QRectF(0, 0, m_contentRect.width(), m_contentRect.height()), Qt::IgnoreAspectRatio);
    painter->restore();

    if (!showselection || !m_controlsVisible || m_corners.size() < 4)
        return;
    // The band joins the centres of the four corner handles.
    const double s = StyleServices::currentScale();
    painter->setPen(QPen(SCol::c(100), s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(SCol::c(80));
    const QPointF topLeft = m_corners.at(0)->pos();
    const QPointF topRight = m_corners.at(1)->pos();
    const QPointF bottomLeft = m_corners.at(2)->pos();
    const QPointF bottomRight = m_corners.at(3)->pos();
    const QPointF half(2 * s, 2 * s);
    // Spans p to q, widened by 2 * s on each side. At scale 1, p = (0, 0) and q = (0, 50) give a
    // rectangle at (-2, -2) of 4 x 54. The calls name the left or upper corner first, which keeps
    // the size positive.
    const auto band = [&](const QPointF &p, const QPointF &q) {
        const QPointF size = q - p + 2 * half;
        painter->drawRect(QRectF(p - half, QSizeF(size.x(), size.y())));
    };
    band(topLeft, bottomLeft);
    band(topLeft, topRight);
    band(topRight, bottomRight);
    band(bottomLeft, bottomRight);
}

void AbstractContent::setContentRect(const QRectF &rect)
{
    // Has to come before m_contentRect changes: boundingRect() returns that field, and the scene
    // must learn of the change while the old bounds still hold.
    prepareGeometryChange();
    m_previousContentRect = m_contentRect;
    m_contentRect = rect;
    layoutChildren();
    update();
}

void AbstractContent::setInitialContentRect(const QRectF &rect, float zoom)
{
    // The rectangle and the zoom belong together as the base of resizeToMapZoom(). With a zoom of
    // 0 or less the item keeps its size when the map zooms.
    m_initialContentRect = rect;
    scaleFactor = zoom;
    resizeContents(rect, false, false);
}

void AbstractContent::resizeContents(const QRectF &rect, bool fitHeight, bool)
{
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(rect.width() > 0) || !(rect.height() > 0))
        return;
    QRectF next = rect;
    if (fitHeight) {
        // The width decides the height here. A content height of 101 gives top -50 and height 101,
        // centred on the item's origin by integer halves; below 2 the given rectangle is used
        // unchanged.
        const int h = contentHeightForWidth(int(rect.width()));
        if (h >= 2) {
            next.setTop(-(h / 2));
            next.setHeight(h);
        }
    }
    setContentRect(next);
}

void AbstractContent::resizeContents(float factor)
{
    QRectF scaled = QTransform::fromScale(factor, factor).mapRect(m_contentRect);
    // A maximum above 1 decides alone; the minimum counts only without one. At scale 1 a width of
    // 6000 is cut to 5500.
    const auto limit = [](qreal size, qreal minimum, qreal maximum) {
        return maximum > 1 ? qMin(size, maximum) : qMax(size, minimum);
    };
    const int W = int(limit(scaled.width(), minSize.width(), maxSize.width()));
    const int H = int(limit(scaled.height(), minSize.height(), maxSize.height()));
    // Centres the result on the item's origin and drops any earlier offset: 100 x 60 scaled by 1.5
    // becomes 150 x 90 starting at (-75, -45).
    const QRectF rect(-(W / 2), -(H / 2), W, H);
    if (W > 0 && H > 0)
        setContentRect(rect);
    // Later map zooms start from this size, or they would undo the scaling.
    m_initialContentRect = rect;
}

void AbstractContent::resetContentsRatio()
{
    if (!(m_contentRect.width() > 0) || !(m_contentRect.height() > 0))
        return;
    // Width and left edge stay; only top and height follow the content. A height below 2 counts as
    // no answer and leaves the rectangle alone.
    const int h = contentHeightForWidth(int(m_contentRect.width()));
    if (h < 2)
        return;
    QRectF next = m_contentRect;
    next.setTop(-(h / 2));
    next.setHeight(h);
    setContentRect(next);
}

void AbstractContent::setControlsVisible(bool visible)
{
    // Stored even when showcontrols is off, since paint() reads it too; the handles themselves
    // then keep their state.
    m_controlsVisible = visible;
    if (!showcontrols)
        return;
    for (int i = 0; i < m_corners.size(); ++i) {
        bool shown = visible;
        // Rotation handles and edge handles each need their own flag as well, while the four
        // corners follow `visible` alone.
        if (i >= 8 && !rotationHandles)
            shown = false;
        if (i >= 4 && i < 8 && !disportional)
            shown = false;
        m_corners.at(i)->setVisible(shown);
    }
}

void AbstractContent::layoutChildren()
{
    for (CornerItem *handle : qAsConst(m_corners))
        handle->relayout(m_contentRect);
    if (m_buttonRow.isEmpty())
        return;
    const double s = StyleServices::currentScale();
    qreal x = m_contentRect.left() + 5 * s;
    const qreal y = m_contentRect.bottom() + 10 * s;
    // The QPointer is null once its button has been deleted elsewhere, and the row closes up over
    // the gap. With left edge 0 and scale 1, two buttons 20 wide stand at 5 and 30. The positions
    // are in the coordinates of the button's parent, so they fit buttons that are children of this
    // item.
    for (const QPointer<QGraphicsObject> &button : qAsConst(m_buttonRow)) {
        if (!button)
            continue;
        button->setPos(x, y);
        x += button->boundingRect().width() + 5 * s;
    }
}

void AbstractContent::setButtonRow(const QList<QGraphicsObject *> &buttons)
{
    m_buttonRow.clear();
    for (QGraphicsObject *button : buttons)
        m_buttonRow << button;
    layoutChildren();
}

void AbstractContent::transformChanged(PaintItem::TransformType kind, float startRotation, const QRectF &startRect)
{
    emit signalItemTransformed(this, kind, startRotation, startRect);
}

void AbstractContent::setOutline(const QPainterPath &path, bool flag)
{
    m_outline = path;
    m_outlineFlag = flag;
}

QPixmap AbstractContent::toPixmap(double margin) const
{
    const QRectF b = boundingRect().adjusted(-margin, -margin, margin, margin);
    // A damaged drawing can give an item any extent (or none that is a number): beyond
    // what whole pixels can count there is no picture.
    const qreal limit = std::numeric_limits<int>::max() / 2;
    // NaN fails every comparison and so ends here too. With both edges within half the int range,
    // right - left below cannot overflow.
    if (!(qAbs(b.left()) < limit && qAbs(b.right()) < limit && qAbs(b.top()) < limit && qAbs(b.bottom()) < limit))
        return QPixmap();
    // Rounds the edges rather than the size: content from 0.4 to 10.6 covers pixels 0 to 11 and
    // gives a pixmap 11 wide.
    const int left = qRound(b.x());
    const int top = qRound(b.y());
    const int right = qRound(b.x() + b.width());
    const int bottom = qRound(b.y() + b.height());
    if (right - left <= 0 || bottom - top <= 0)
        return QPixmap();
    QPixmap pixmap(right - left, bottom - top);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Content usually lies around the item's origin; without this shift the part left of and above
    // it would be cut off.
    painter.translate(-left, -top);
    // paint() is not const, hence the cast. It must go on ignoring its option and widget, which
    // are null here.
    const_cast<AbstractContent *>(this)->paint(&painter, nullptr, nullptr);
    return pixmap;
}

qreal AbstractContent::devicePixelRatio() const
{
    // An item outside every view is written as painted.
    if (!scene() || scene()->views().isEmpty())
        return 1.0;
    // With several views the first one decides.
    return scene()->views().first()->devicePixelRatioF();
}

void AbstractContent::toXml(QDomElement element, const TSizes *sizes)
{
    QDomDocument document = element.ownerDocument();
    element.setTagName(QStringLiteral("abstract"));

    QDomElement rect = document.createElement(QStringLiteral("rect"));
    appendNumber(rect, QStringLiteral("x"), m_contentRect.x());
    appendNumber(rect, QStringLiteral("y"), m_contentRect.y());
    appendNumber(rect, QStringLiteral("width"), m_contentRect.width());
    appendNumber(rect, QStringLiteral("height"), m_contentRect.height());
    element.appendChild(rect);
    // Without sizes there is nothing to relate the position to.
    if (sizes)
        ItemData::toXml(element, sizes);
    appendNumber(element, QStringLiteral("zvalue"), zValue());
    appendFlag(element, QStringLiteral("visible"), isVisible());
    // Rotation and translation are written only when there is something to keep. Of the transform
    // just the shift is stored. A shifted item gets a rotation element even at 0 degrees.
    const bool identity = transform().isIdentity();
    if (!identity || rotation() != 0) {
        QDomElement turn = document.createElement(QStringLiteral("rotation"));
        turn.setAttribute(QStringLiteral("zRot"), rotation());
        element.appendChild(turn);
    }
    if (!identity) {
        QDomElement shift = document.createElement(QStringLiteral("translation"));
        shift.setAttribute(QStringLiteral("xT"), transform().dx());
        shift.setAttribute(QStringLiteral("yT"), transform().dy());
        element.appendChild(shift);
    }
    appendFlag(element, QStringLiteral("locked"), isLocked());
    appendFlag(element, QStringLiteral("holddim"), holddim);
    appendFlag(element, QStringLiteral("notransform"), notransform);
    appendFlag(element, QStringLiteral("showcontrols"), showcontrols);
    appendFlag(element, QStringLiteral("showselection"), showselection);
    appendFlag(element, QStringLiteral("disportional"), disportional);
    appendFlag(element, QStringLiteral("trans"), trans);
    if (!posOffset.isNull()) {
        QDomElement offset = document.createElement(QStringLiteral("posoffset"));
        offset.setAttribute(QStringLiteral("xT"), posOffset.x());
        offset.setAttribute(QStringLiteral("yT"), posOffset.y());
        element.appendChild(offset);
    }

    QPixmap picture = toPixmap(pixmapMargin);
    const qreal ratio = devicePixelRatio();
    // Below 2 the picture is brought to the view's pixels: 200 x 100 at ratio 1.5 becomes 300 x
    // 150. From 2 on it stays as painted.
    if (!picture.isNull() && ratio < 2) {
        picture = picture.scaled(int(picture.width() * ratio), int(picture.height() * ratio), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    }
    float width = 0;
    float height = 0;
    QByteArray png;
    if (!picture.isNull()) {
        // The stored size is a fraction of the map for a locked item and of the scene otherwise:
        // 200 pixels on a map 1000 wide give 0.2. Missing sizes or an extent of 0 give 0 instead
        // of a division by zero.
        const double w = sizes ? (isLocked() ? sizes->mapWidth : sizes->sceneWidth) : 0;
        const double h = sizes ? (isLocked() ? sizes->mapHeight : sizes->sceneHeight) : 0;
        width = w > 0 ? float(picture.width()) / float(w) : 0;
        height = h > 0 ? float(picture.height()) / float(h) : 0;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // Written even when there is no picture, then with size 0 and empty data.
    QDomElement image = document.createElement(QStringLiteral("pixelimage"));
    image.setAttribute(QStringLiteral("width"), width);
    image.setAttribute(QStringLiteral("height"), height);
    image.appendChild(document.createCDATASection(QString::fromLatin1(png.toBase64())));
    element.appendChild(image);
}

bool AbstractContent::fromXml(QDomElement element, const TSizes *sizes)
{
    const QDomElement rect = element.firstChildElement(QStringLiteral("rect"));
    if (!rect.isNull()) {
        const auto number = [&rect](const char *tag) {
            return rect.firstChildElement(QLatin1String(tag)).text().toDouble();
        };
        // A missing width or height reads as 0, fails the check below and leaves the present
        // rectangle as it was.
        const QRectF read(number("x"), number("y"), number("width"), number("height"));
        if (read.width() > 0 && read.height() > 0)
            setContentRect(read);
    }
    // Absent values fall back to 0 or false, so an element without "visible" hides the item.
    // Rotation, translation and offset differ: without their element the present value stays.
    setZValue(element.firstChildElement(QStringLiteral("zvalue")).text().toDouble());
    setVisible(readFlag(element, QStringLiteral("visible")));
    const QDomElement turn = element.firstChildElement(QStringLiteral("rotation"));
    if (!turn.isNull())
        setRotation(turn.attribute(QStringLiteral("zRot")).toDouble());
    const QDomElement shift = element.firstChildElement(QStringLiteral("translation"));
    if (!shift.isNull()) {
        // The last argument combines the shift with the present transform instead of replacing it:
        // on an item already shifted by 5, an xT of 10 gives 15.
        setTransform(QTransform::fromTranslate(shift.attribute(QStringLiteral("xT")).toDouble(),
                                               shift.attribute(QStringLiteral("yT")).toDouble()),
                     true);
    }
    const QDomElement offset = element.firstChildElement(QStringLiteral("posoffset"));
    if (!offset.isNull())
        posOffset = QPointF(offset.attribute(QStringLiteral("xT")).toFloat(), offset.attribute(QStringLiteral("yT")).toFloat());
    setLocked(readFlag(element, QStringLiteral("locked")));
    holddim = readFlag(element, QStringLiteral("holddim"));
    notransform = readFlag(element, QStringLiteral("notransform"));
    showcontrols = readFlag(element, QStringLiteral("showcontrols"));
    showselection = readFlag(element, QStringLiteral("showselection"));
    disportional = readFlag(element, QStringLiteral("disportional"));
    trans = readFlag(element, QStringLiteral("trans"));
    ItemData::fromXml(element, sizes);
    return true;
}

QVariant AbstractContent::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSelectedHasChanged)
        selectionChanged(value.toBool());
    // Sent before the move, so the returned point becomes the position; this relies on
    // ItemSendsGeometryChanges from the constructor. The origin is what gets limited, not the
    // edges: in a scene from 0 to 800 an x of 900 becomes 800, and content may still reach beyond.
    if (change == ItemPositionChange && scene() && keepInScene) {
        const QRectF area = scene()->sceneRect();
        QPointF next = value.toPointF();
        if (!area.contains(next)) {
            next.setX(qBound(area.left(), next.x(), area.right()));
            next.setY(qBound(area.top(), next.y(), area.bottom()));
            return QGraphicsItem::itemChange(change, next);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

void AbstractContent::resizeToMapZoom(float zoom)
{
    // An item whose zoom was never set would grow to infinite size.
    if (!(scaleFactor > 0.0f))
        return;
    // Always starts from the initial rectangle, so rounding does not add up over many zoom steps.
    // Set at zoom 2 with width 100, the item is 150 wide at zoom 3. A zoom of 0 gives an empty
    // rectangle, which resizeContents() ignores.
    const qreal s = zoom / scaleFactor;
    const QRectF initial = m_initialContentRect;
    resizeContents(QRectF(initial.x() * s, initial.y() * s, initial.width() * s, initial.height() * s), false, false);
}

void AbstractContent::followMapPan(MoveZoomScene &scene)
{
    scene.posItem(this);
}

void AbstractContent::followMapZoom(MoveZoomScene &scene, float zoom)
{
    // Resized first, so that posItem() meets the item at its new size.
    resizeToMapZoom(zoom);
    scene.posItem(this);
}

void AbstractContent::followMapZoomAboutOffset(MoveZoomScene &scene, float zoom)
{
    // With holddim the item keeps its size and transform and is only positioned anew.
    if (!holddim) {
        const QPointF offset = posOffset;
        if (offset.isNull()) {
            resizeToMapZoom(zoom);
        } else {
            // The offset is a fraction of the bounding rectangle, and the shift is its distance
            // from half the content size: 0.5 gives 0 when both rectangles are equal, and 0.25 at
            // width 200 gives 100 - 50 = 50.
            const auto shift = [this, offset](float &dx, float &dy) {
                const QRectF c = contentRect();
                const QRectF b = boundingRect();
                dx = float(c.width() / 2) - float(offset.x() * b.width());
                dy = float(c.height() / 2) - float(offset.y() * b.height());
            };
            float dx = 0, dy = 0;
            shift(dx, dy);
            setTransform(QTransform::fromTranslate(-dx, dy));
            resizeToMapZoom(zoom);
            // Worked out again because it grows with the size: the 50 at width 200 is 100 at width
            // 400. The setTransform() that follows replaces the earlier shift rather than adding
            // to it.
            shift(dx, dy);
            setTransform(QTransform::fromTranslate(dx, -dy));
        }
    }
    scene.posItem(this);
}
