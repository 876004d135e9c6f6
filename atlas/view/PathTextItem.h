#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsPathItem>
#include <QObject>

class QTimer;

// The outline of a located place drawn over the map as a dashed line whose dashes march
// along it. Its position record keeps it on the place while the map pans.
class PathTextItem : public QObject, public QGraphicsPathItem, public ItemData
{
    Q_OBJECT
    Q_PROPERTY(int step READ step WRITE setStep)

public:
    enum { Type = GraphicsItemType::PathTextItem };
    static constexpr int MarchInterval = 150;

    explicit PathTextItem(const QPainterPath &path = QPainterPath(), QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    void mapMoved(MoveZoomScene &scene) override;

    // The outline's pen: colour 240, 4 × scale wide, dashed.
    static QPen outlinePen(const QColor &colour);

    // Starts the dashes anew; the timer is made on first use.
    void startMarchingAnt();
    QTimer *marchTimer() const { return m_marchTimer; }

    int step() const { return m_step; }
    // Gives the pen colour 240 with this value as its blue component.
    void setStep(int step);

public slots:
    // One tick: the dash offset goes one down, and back to the dash length below 0. A
    // hidden item stops the timer.
    void slotMarchingAnt();

private:
    int m_step = 0;
    QTimer *m_marchTimer = nullptr;
    int m_antOffset = 0;
    int m_dashLength = 0;
    int m_dashStart = 0;
};
