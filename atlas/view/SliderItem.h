#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>

// The knob of the time slider: a picture the user drags along the panel's track. It never
// leaves the track (x between 30 and W − 30 units of the panel, y at 43 units) and reports
// its place as a track value, 0 at the track's left end.
class SliderItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::SliderItem };

    explicit SliderItem(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }

    void setPixmaps(const QPixmap &enabled, const QPixmap &disabled);
    void setEnabled(bool on);
    // Moves the knob to that track value (y unchanged) and reports it.
    void setStep(float value);
    // The knob's track value.
    float step() const;

    const QPixmap &enabledPixmap() const { return m_enabledPixmap; }
    const QPixmap &disabledPixmap() const { return m_disabledPixmap; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void signalSliderMoved(float value);
    void signalSliderReleased(float value);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    double m_scale;
    QPixmap m_enabledPixmap;
    QPixmap m_disabledPixmap;
};
