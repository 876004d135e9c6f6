#pragma once

#include "TSizes.h"

#include <QDomElement>
#include <QPointF>

class MoveZoomScene;
class QGraphicsItem;

class ItemDataPrivate
{
};

// The position record of an item placed over a map: whether the item is locked to the map
// and, if so, where it sits in map pixels, so that the map scene moves it with every pan
// and zoom. It writes and reads the item's place in scene files as a "pos" element whose
// coordinates are fractions of the map size (locked) or of the scene size (unlocked).
class ItemData : public ItemDataPrivate
{
public:
    explicit ItemData(QGraphicsItem *item);

    virtual bool fromXml(QDomElement element, const TSizes *sizes);
    virtual void toXml(QDomElement element, const TSizes *sizes);

    // <pos rel="1"><x>..</x><y>..</y></pos>, numbers with 6 significant digits.
    static void writePos(QDomElement element, QPointF relative);
    // The "pos" child as a position: fractions times the map size (useMapSize) or the
    // scene size cut to whole pixels when "rel" is 1, else taken as they are.
    static QPointF readPos(QDomElement element, const TSizes *sizes, bool useMapSize);

    void setLocked(const bool &locked) { m_locked = locked; }
    bool isLocked() const { return m_locked; }
    void setPixelCoordinate(const QPointF &point) { m_pixelCoordinate = point; }
    QPointF pixelCoordinate() const { return m_pixelCoordinate; }
    QGraphicsItem *graphicsItem() const { return m_item; }

    // How the item follows the map its scene carries it over: after a pan (mapMoved), after
    // a zoom to `zoom` (mapZoomed), and when a gesture that moved the map ends
    // (mapGestureEnded). An item that does not follow the map keeps these, which do nothing.
    virtual void mapMoved(MoveZoomScene &scene) { (void)scene; }
    virtual void mapZoomed(MoveZoomScene &scene, float zoom)
    {
        (void)scene;
        (void)zoom;
    }
    virtual void mapGestureEnded() {}
    // Sizes the item for the map zoom; only items drawn at a zoom of their own change.
    virtual void resizeToMapZoom(float zoom) { (void)zoom; }

private:
    QGraphicsItem *m_item;
    QPointF m_pixelCoordinate;
    bool m_locked = false;
};
