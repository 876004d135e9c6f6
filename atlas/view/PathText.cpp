#include "PathText.h"

PathText::PathText(ViewScene2 *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
{
}

void PathText::setDimensionen(const QSize &map, const QSize &reference)
{
    m_mapSize = map;
    m_referenceSize = reference;
}

void PathText::showLocation(int kind, const QList<QPointF> &points, const QString &text, const QRectF &box)
{
    m_kind = kind;
    m_points = points;
    m_text = text;
    m_box = box;
}

void PathText::slotHighlightEnd()
{
    m_kind = 0;
    m_points.clear();
}
