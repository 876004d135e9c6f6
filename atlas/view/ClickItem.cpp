/*
 * Draws a picture button and turns presses into id signals. The pictures give the bounding
 * rectangle, the outlines give the hit shape, and the highlight flag together with the enabled
 * state picks the picture to paint. A press is first checked against the topmost item of the
 * scene, then reported, and only then changes the look; the release ends the look of a momentary
 * button.
 */
#include "ClickItem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ClickItem::ClickItem(const QMap<QString, int> &map, QGraphicsItem *parent, int flag)
    : QGraphicsObject(parent)
    , m_name(tr("nicht definiert"))
    , m_itemFlag(flag)
{
    // QMap sorts by key, so the entry used is the one with the smallest name, not the first
    // inserted. An empty map keeps the default name and id -1.
    if (!map.isEmpty()) {
        m_name = map.firstKey();
        m_id = map.first();
    }
    setAcceptedMouseButtons(Qt::AllButtons);
}

QPixmap ClickItem::disabledLook(const QPixmap &pixmap, QSizeF size)
{
    // A button without a picture yet has nothing to fade.
    if (size.toSize().isEmpty())
        return QPixmap();
    QPixmap disabled(size.toSize());
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    painter.setOpacity(0.3f);
    painter.drawPixmap(0, 0, pixmap);
    return disabled;
}

void ClickItem::setPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    // The scene must hear of the change while boundingRect still gives the old size, so this
    // precedes the assignment.
    prepareGeometryChange();
    m_pixmap = pixmap;
    // Made once, after m_pixmap is set, because the size comes from it; later pictures keep the
    // first disabled look.
    if (m_disabledPixmap.isNull())
        m_disabledPixmap = disabledLook(m_pixmap, boundingRect().size());
    update();
}

void ClickItem::setHighlightPixmap(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_highlightPixmap = pixmap;
    update();
}

void ClickItem::setItemActive(const bool &on)
{
    if (on == m_highlighted || clickInProgress)
        return;
    m_highlighted = on;
    setHighlight(on);
}

// A state whose picture is missing is refused: the flag stays as it was and nothing is repainted.
void ClickItem::setHighlight(const bool &on)
{
    if (on && m_highlightPixmap.isNull())
        return;
    if (!on && m_pixmap.isNull())
        return;
    m_highlighted = on;
    update();
}

void ClickItem::setOutline(const QPainterPath &path, bool align)
{
    prepareGeometryChange();
    m_outline = path;
    m_alignOutline = align;
}

void ClickItem::setHighlightOutline(const QPainterPath &path)
{
    prepareGeometryChange();
    m_highlightOutline = path;
}

QRectF ClickItem::boundingRect() const
{
    if (!m_pixmap.isNull())
        return QRectF(m_pixmap.rect());
    if (!m_highlightPixmap.isNull())
        return QRectF(m_highlightPixmap.rect());
    return QRectF(0, 0, 5, 5);
}

QPainterPath ClickItem::shape() const
{
    const QRectF b = boundingRect();
    if (m_outline.isEmpty()) {
        QPainterPath path;
        path.addRect(b);
        return path;
    }
    if (!m_highlighted || m_highlightOutline.isEmpty()) {
        if (!m_alignOutline)
            return m_outline;
        // Moves the outline so that its bottom right corner meets that of the picture: a 20 x 10
        // outline at the origin on a 40 x 30 picture shifts by (20, 20).
        const QRectF o = m_outline.boundingRect();
        return m_outline.translated(b.x() + b.width() - (o.x() + o.width()), b.y() + b.height() - (o.y() + o.height()));
    }
    const QRectF p = QRectF(m_pixmap.rect());
    return m_highlightOutline.translated(b.x() + b.width() - (p.x() + p.width()), b.y() + b.height() - (p.y() + p.height()));
}

void ClickItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!isEnabled())
        painter->drawPixmap(0, 0, m_disabledPixmap);
    else if (m_highlighted)
        painter->drawPixmap(0, 0, m_highlightPixmap);
    else
        painter->drawPixmap(0, 0, m_pixmap);
}

void ClickItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton || !isEnabled())
        return;
    QGraphicsItem *top = nullptr;
    if (scene()) {
        const QList<QGraphicsItem *> under = scene()->items(event->scenePos(), Qt::IntersectsItemShape,
                                                            Qt::DescendingOrder, QTransform());
        top = under.value(0, nullptr);
    }
    // Ignoring the event lets the scene offer the press to the next item below. Without a scene,
    // top stays null and the press ends here too.
    if (!top || top->type() != Type || static_cast<ClickItem *>(top)->id() != m_id) {
        event->ignore();
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    // The layout buttons report without changing their look.
    if (m_id == 14 || m_id == 15 || m_id == 16) {
        emit signalClicked(m_id);
        event->accept();
        return;
    }
    // The flag makes setItemActive do nothing during the signal. Otherwise a slot that activates a
    // toggle button would set the highlight, and the toggle below would switch it straight off
    // again.
    clickInProgress = true;
    emit signalClicked(m_id);
    clickInProgress = false;
    if (m_itemFlag == ToggleItem) {
        if (m_highlighted) {
            m_highlighted = false;
            setHighlight(false);
        } else {
            m_highlighted = true;
            setHighlight(true);
        }
    } else if (m_itemFlag == MomentaryItem && !m_highlighted) {
        setHighlight(true);
    }
}

void ClickItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isEnabled())
        event->accept();
    QGraphicsObject::mouseMoveEvent(event);
}

void ClickItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        return;
    if (m_itemFlag == MomentaryItem && m_highlighted)
        setHighlight(false);
    event->accept();
    QGraphicsObject::mouseReleaseEvent(event);
}
