#pragma once

#include <QGraphicsObject>

// A graphics object that paints its content with an opacity of its own, can fade and
// scale in when it appears, and fades out before it deletes itself.
class AbstractDisposeable : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(qreal contentOpacity READ contentOpacity WRITE setContentOpacity NOTIFY signalContentOpacityChanged)

public:
    // With `fadeIn` the content opacity runs from 0.01 to 1 in 150 ms and the item grows
    // from 0.2 to its size in 500 ms.
    explicit AbstractDisposeable(bool fadeIn = false, QGraphicsItem *parent = nullptr);

    qreal contentOpacity() const { return m_contentOpacity; }
    void setContentOpacity(qreal opacity);

    // Fades the content out in 300 ms and deletes the item when the fade is over.
    virtual void dispose();

signals:
    void signalContentOpacityChanged();

private:
    float m_contentOpacity = 1.0f;
};
