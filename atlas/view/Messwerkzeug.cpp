#include "Messwerkzeug.h"

#include "MapViewManager.h"

#include <QGraphicsScene>
#include <QTransform>

MesswerkzeugItem2::MesswerkzeugItem2(const QPixmap &picture) : QGraphicsPixmapItem(picture)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    setTransformationMode(Qt::SmoothTransformation);
}

Messwerkzeug::Messwerkzeug(QGraphicsScene *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
{
}

Messwerkzeug::~Messwerkzeug()
{
    reset();
}

void Messwerkzeug::setMessItem(const QPixmap &picture, float zoom)
{
    auto *item = new MesswerkzeugItem2(picture);
    item->hide();
    item->setScale(zoom > 0 ? zoom : 1.0);
    if (m_scene) {
        m_scene->addItem(item);
        item->setPos(m_scene->sceneRect().center());
    }
    m_items.append(item);
}

void Messwerkzeug::showMessItems(bool show)
{
    for (MesswerkzeugItem2 *item : qAsConst(m_items))
        item->setVisible(show);
}

void Messwerkzeug::showMessItems(int index, bool show)
{
    if (index >= 0 && index < m_items.size())
        m_items.at(index)->setVisible(show);
}

void Messwerkzeug::reset()
{
    for (MesswerkzeugItem2 *item : qAsConst(m_items)) {
        item->hide();
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    m_items.clear();
}

void Messwerkzeug::reposition(bool centre)
{
    if (!centre || m_items.isEmpty() || !m_scene)
        return;
    const auto *manager = dynamic_cast<const MapViewManager *>(m_scene);
    const double zoom = manager ? manager->getZoomLevel() : 1.0;
    const QTransform scaled = QTransform::fromScale(zoom, zoom);
    const QPointF middle = m_scene->sceneRect().center();
    for (MesswerkzeugItem2 *item : qAsConst(m_items)) {
        const QRectF mapped = scaled.mapRect(item->boundingRect());
        item->setPos(middle - mapped.center());
    }
}
