#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsObject>
#include <QImage>

// A kept map cut-out on the drawing layer: the cut-out picture under a header bar, in a
// thin frame. The picture is held in device pixels; the retina scale maps it back to
// scene pixels.
class SnapShotItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::SnapShotItem };

    explicit SnapShotItem(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    void setRetinaScale(double scale) { m_retinaScale = scale > 0 ? scale : 1.0; }
    double retinaScale() const { return m_retinaScale; }

    static int frameWidth();
    static int headerHeight();
    QSizeF imageSize() const;
    QRectF rect() const;
    // Where the picture lies in item coordinates.
    QRectF imageRect() const;

signals:
    void signalItemClicked(int id);

private:
    QImage m_image;
    double m_retinaScale = 1.0;
};
