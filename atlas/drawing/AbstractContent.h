#pragma once

#include "ItemData.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>
#include <QString>

// Base of the items the user draws or writes on a map. Besides its position record it
// remembers the content rectangle it was given and the map zoom at that moment (the
// reference zoom), so that the map scene can keep its size on the map while zooming.
class AbstractContent : public QGraphicsObject, public ItemData
{
    Q_OBJECT
public:
    // Room around the content for the selection frame.
    static constexpr qreal kFrameMargin = 4.0;

    explicit AbstractContent(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QRectF contentRect() const { return m_contentRect; }
    QRectF getInitialContentRect() const { return m_initialContentRect; }
    float referenceZoom() const { return m_referenceZoom; }
    // Sets the content as created or scaled by the user at the given map zoom.
    void setInitialContentRect(const QRectF &rect, float zoom);
    // Lays the contents out in a new rectangle; keepRatio keeps the initial aspect
    // ratio inside it, keepCenter keeps the current centre.
    virtual void resizeContents(const QRectF &rect, bool keepRatio, bool keepCenter);

    // "holddim": the item keeps its screen size while the map zooms.
    bool holdDimension() const { return m_holdDimension; }
    void setHoldDimension(bool hold) { m_holdDimension = hold; }
    // "posoffset": the point of the item, in fractions of its size, that stays put.
    QPointF posOffset() const { return m_posOffset; }
    void setPosOffset(const QPointF &offset) { m_posOffset = offset; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Sizes the content for the map zoom, relative to the reference zoom.
    void resizeToMapZoom(float zoom) override;

    // The id by which the drawing controller and its panels name the item.
    QString id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }
    // The user has accepted the item once (the text tool's OK); a new item is not.
    bool isConfirmed() const { return m_confirmed; }
    void setConfirmed(bool confirmed) { m_confirmed = confirmed; }

protected:
    // The ways a kind of content follows the map (see ItemData::mapMoved): placed with the
    // map when it is locked to it; sized with the zoom as a whole or about its offset point.
    void followMapPan(MoveZoomScene &scene);
    void followMapZoom(MoveZoomScene &scene, float zoom);
    void followMapZoomAboutOffset(MoveZoomScene &scene, float zoom);

private:
    QString m_id;
    bool m_confirmed = false;
    QRectF m_contentRect;
    QRectF m_initialContentRect;
    QPointF m_posOffset;
    float m_referenceZoom = 0.0f;
    bool m_holdDimension = false;
};
