/*
 * Moves the dashes by giving the pen a new dash offset at each timer tick, while the ItemData hook
 * keeps the outline on its place as the map pans.
 */
#include "PathTextItem.h"

#include "ApplicationServices.h"
#include "MoveZoomScene.h"
#include "SCol.h"

#include <QPen>
#include <QTimer>

PathTextItem::PathTextItem(const QPainterPath &path, QGraphicsItem *parent)
    : QGraphicsPathItem(path, parent)
    , ItemData(this)
{
}

void PathTextItem::mapMoved(MoveZoomScene &scene)
{
    // A hidden outline is not placed; PathText places it again when it next shows one.
    if (isVisible())
        scene.posItem(this);
}

QPen PathTextItem::outlinePen(const QColor &colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 4 * ApplicationServices::currentScale(), Qt::DashLine,
                Qt::SquareCap, Qt::MiterJoin);
}

void PathTextItem::setStep(int step)
{
    m_step = step;
    QColor colour = SCol::c(240);
    colour.setBlue(step);
    setPen(outlinePen(colour));
}

void PathTextItem::startMarchingAnt()
{
    if (!m_marchTimer) {
        m_marchTimer = new QTimer(this);
        m_marchTimer->setInterval(MarchInterval);
        connect(m_marchTimer, &QTimer::timeout, this, &PathTextItem::slotMarchingAnt);
    } else {
        m_marchTimer->stop();
    }
    const QVector<qreal> pattern = pen().dashPattern();
    // Qt measures both the dash pattern and the dash offset in pen widths, so they can be added.
    m_dashLength = pattern.isEmpty() ? int(3 * ApplicationServices::currentScale()) : int(pattern.first());
    m_dashStart = int(pen().dashOffset());
    m_antOffset = m_dashStart + m_dashLength;
    m_marchTimer->start();
}

void PathTextItem::slotMarchingAnt()
{
    if (!isVisible() && m_marchTimer)
        m_marchTimer->stop();
    // With start 0 and length 4 the ticks set 4, 3, 2, 1, 0 and then 4 again.
    if (m_antOffset < 0)
        m_antOffset = m_dashStart + m_dashLength;
    QPen dashed = pen();
    dashed.setDashOffset(m_antOffset);
    setPen(dashed);
    --m_antOffset;
}
