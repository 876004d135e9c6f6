/*
 * Converts an item's position to fractions for a scene file and back to pixels. The lock state
 * picks both the source of the position and the size it is divided by, so it must be set the same
 * way before reading as it was when writing.
 */
#include "ItemData.h"

#include <QDomDocument>
#include <QGraphicsItem>

ItemData::ItemData(QGraphicsItem *item)
    : m_item(item)
{
}

void ItemData::toXml(QDomElement element, const TSizes *sizes)
{
    QPointF relative;
    if (m_locked) {
        // Pixel 500 on a map 2000 wide is written as 0.25 and read back as 500. The sizes must be
        // given and not be zero here, while readPos also takes a null pointer.
        relative = QPointF(m_pixelCoordinate.x() / sizes->mapWidth, m_pixelCoordinate.y() / sizes->mapHeight);
    } else {
        const QPointF scenePos = m_item ? m_item->scenePos() : QPointF();
        relative = QPointF(scenePos.x() / sizes->sceneWidth, scenePos.y() / sizes->sceneHeight);
    }
    writePos(element, relative);
}

bool ItemData::fromXml(QDomElement element, const TSizes *sizes)
{
    const QPointF position = readPos(element, sizes, m_locked);
    if (m_locked)
        m_pixelCoordinate = position;
    else if (m_item)
        m_item->setPos(position);
    return true;
}

void ItemData::writePos(QDomElement element, QPointF relative)
{
    // QDom objects are handles to shared nodes, so appending to the element passed by value
    // changes the caller's tree. Call this once per element, since readPos takes the first "pos"
    // child.
    QDomDocument document = element.ownerDocument();
    QDomElement pos = document.createElement(QStringLiteral("pos"));
    pos.setAttribute(QStringLiteral("rel"), QStringLiteral("1"));
    QDomElement x = document.createElement(QStringLiteral("x"));
    x.appendChild(document.createTextNode(QString::number(relative.x(), 'g', 6)));
    QDomElement y = document.createElement(QStringLiteral("y"));
    y.appendChild(document.createTextNode(QString::number(relative.y(), 'g', 6)));
    pos.appendChild(x);
    pos.appendChild(y);
    element.appendChild(pos);
}

QPointF ItemData::readPos(QDomElement element, const TSizes *sizes, bool useMapSize)
{
    const QDomElement pos = element.firstChildElement(QStringLiteral("pos"));
    float fx = 1.0f;
    float fy = 1.0f;
    const QString rel = pos.attribute(QStringLiteral("rel"));
    if (!rel.isEmpty() && sizes) {
        bool ok = false;
        if (rel.toInt(&ok) == 1 && ok) {
            if (useMapSize) {
                fx = float(sizes->mapWidth);
                fy = float(sizes->mapHeight);
            } else {
                fx = float(int(sizes->sceneWidth));
                fy = float(int(sizes->sceneHeight));
            }
        }
    }
    // A missing "pos" or number reads as 0, so the position falls back to the origin.
    const float x = pos.firstChildElement(QStringLiteral("x")).text().toFloat();
    const float y = pos.firstChildElement(QStringLiteral("y")).text().toFloat();
    return QPointF(x * fx, y * fy);
}
