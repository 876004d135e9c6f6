#pragma once

#include "GraphicsItemTypes.h"
#include "ItemData.h"

#include <QGraphicsObject>
#include <QImage>

class ClickItem2;

// A kept map cut-out on the drawing layer: the cut-out picture under a header bar with a
// copy and a close button, in a thin frame. The picture is held in device pixels; the
// retina scale maps it back to scene pixels. It reports its buttons and presses by
// signalItemClicked: 0 close, 1 copy, 2 pressed. A press with a jitter of a few pixels
// leaves it in place.
class SnapShotItem : public QGraphicsObject, public ItemData
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::SnapShotItem };
    enum { CloseId = 0, CopyId = 1, PressedId = 2 };
    // The most a press may wander (in whole pixels) and still not move the card.
    static constexpr int DragThreshold = 5;

    explicit SnapShotItem(QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return rect(); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Stores the picture and puts the close button at the header's right end.
    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    // Set to the view's device pixel ratio before the picture; 0, negative or not a
    // number counts as 1.
    void setRetinaScale(double scale);
    double retinaScale() const { return m_retinaScale; }
    // The button pictures are copied.
    void setPixmaps(QPixmap *copy, QPixmap *close);
    ClickItem2 *button(int id) const;
    void retranslateUi();

    static int frameWidth();
    static int headerHeight();
    QSizeF imageSize() const;
    QRectF rect() const;
    // Where the picture lies in item coordinates.
    QRectF imageRect() const;

    // The card's element: position, "zvalue" and "image" (PNG in Base64 with the retina
    // scale it was made at and its size relative to the map).
    void toXml(QDomElement element, const TSizes *sizes) override;
    // Reads the card back, fitting the picture to this card's retina scale. False without
    // an "image" child, and false too when the picture names the scale it was made at (the
    // card then keeps the position it read); otherwise it goes to its pixel coordinate.
    bool fromXml(QDomElement element, const TSizes *sizes) override;
    // The factor a picture saved at `saved` device pixels per pixel is scaled by for a
    // display of `display`; unusable saved values count as 1.
    static double pictureFactor(double saved, double display);

signals:
    void signalItemClicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void placeCloseButton();

    QImage m_image;
    double m_retinaScale = 1.0;
    QPointF m_pressPos;
    ClickItem2 *m_copy;
    ClickItem2 *m_close;
};
