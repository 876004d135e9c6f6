#pragma once

#include "AbstractContent.h"
#include "GraphicsItemTypes.h"

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>

#include <functional>

class QTimer;

// A frame animation over the map (the waving flag of the place-finding game). The timer
// only asks for repaints; each paint moves on by one frame when more than 33 ms passed
// since the last change, so the pace does not depend on how often it is painted.
class FahneItem : public AbstractContent
{
    Q_OBJECT

public:
    enum { Type = GraphicsItemType::LabelItem };

    explicit FahneItem(QGraphicsScene *scene = nullptr);
    ~FahneItem() override;

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("FahneItem"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    // Once locked, stays on its place on the map; its drawn size and offset stay.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float) override { followMapPan(scene); }

    // An empty list changes nothing; otherwise the content takes the first frame's size,
    // centred on the origin.
    void setPixmaps(const QList<QPixmap> &frames);
    void setDuration(int ms);
    void startAnimation();
    void stopAnimation();
    int currentFrame() const { return m_currentFrame; }
    int frameCount() const { return m_frameCount; }
    QTimer *timer() const { return m_timer; }
    // The milliseconds clock of the frame rule; a steady clock unless a test sets one.
    void setClock(std::function<qint64()> clock);

public slots:
    void updateFrame();

private:
    QTimer *m_timer;
    QList<QPixmap> m_frames;
    int m_currentFrame = 0;
    int m_frameCount = 0;
    int m_interval = 33;
    std::function<qint64()> m_clock;
    qint64 m_lastChange = 0;
};
