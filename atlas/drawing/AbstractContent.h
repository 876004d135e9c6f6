#pragma once

#include "AbstractDisposeable.h"
#include "CornerItem.h"
#include "ItemData.h"
#include "PaintItem.h"

#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QGraphicsScene;

// Base of the items the user draws or writes on a map: a content rectangle, as a rule
// centred on the item's position, twelve handles shown while it is selected (four corner
// and four edge handles that resize it, four that rotate it), a selection band, and the
// common part of its element in the drawing document. The position record (ItemData)
// locks a new item to the map.
//
// The public fields are the item's options, set directly by the drawing controller, the
// tools and the picture pop-up.
class AbstractContent : public AbstractDisposeable, public ItemData
{
    Q_OBJECT

public:
    // `rotateOnly` makes the eight resize handles rotation handles too (the exercises'
    // flag). Without a parent the item adds itself to `scene`.
    explicit AbstractContent(QGraphicsScene *scene = nullptr, bool fadeIn = false, bool rotateOnly = false,
                             QGraphicsItem *parent = nullptr);
    ~AbstractContent() override;

    // Takes the handles away, turns the item to -30 degrees and fades it out, then deletes it.
    void dispose() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The kind of content as the user reads it.
    virtual QString contentName() const = 0;
    // Paints the content into `rect`, which starts at (0, 0).
    virtual void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) = 0;
    // The height that suits the width; the base makes the content square.
    virtual int contentHeightForWidth(int width) const { return width; }

    // The common part of the item's element: tag "abstract", rectangle, position, stacking,
    // visibility, transform, flags and a picture of the item.
    bool fromXml(QDomElement element, const TSizes *sizes) override;
    void toXml(QDomElement element, const TSizes *sizes) override;

    QRectF contentRect() const { return m_contentRect; }
    QRectF previousContentRect() const { return m_previousContentRect; }
    QRectF getInitialContentRect() const { return m_initialContentRect; }
    void setInitialContentRect(const QRectF &rect) { m_initialContentRect = rect; }
    // The content as created or scaled by the user at the map zoom `zoom`: the initial
    // rectangle, the scale factor and the content rectangle at once.
    void setInitialContentRect(const QRectF &rect, float zoom);
    void setMinSize(float width, float height) { minSize = QSizeF(width, height); }
    void setMaxSize(float width, float height) { maxSize = QSizeF(width, height); }

    // A rectangle without positive width and height is ignored. With `fitHeight` the
    // height follows contentHeightForWidth, centred on the origin; the last argument has
    // no effect.
    virtual void resizeContents(const QRectF &rect, bool fitHeight = false, bool unused = false);
    // Scales the content about the origin (pinch): within `maxSize` per axis, whole pixels.
    void resizeContents(float factor);
    // Makes the height follow contentHeightForWidth of the width.
    void resetContentsRatio();

    // Shows or hides the handles as the item's options allow.
    void setControlsVisible(bool visible);
    bool controlsVisible() const { return m_controlsVisible; }
    // Places every handle and the button row for the content rectangle.
    void layoutChildren();
    // Child items laid out left to right under the content, 5·s apart and 10·s below it
    // (the picture pop-up's close and 1:1 buttons); they follow every change of the
    // content rectangle, a resize by the handles too.
    void setButtonRow(const QList<QGraphicsObject *> &buttons);
    // The handles, corners at 0-3, edges at 4-7, rotation handles at 8-11.
    const QList<CornerItem *> &corners() const { return m_corners; }
    // The first handle of that corner kind, or null.
    CornerItem *getCorner(CornerItem::Corner corner) const;
    // Reports a finished handle drag through signalItemTransformed.
    void transformChanged(PaintItem::TransformType kind, float startRotation, const QRectF &startRect);
    void setOutline(const QPainterPath &path, bool flag);
    QPainterPath outlinePath() const { return m_outline; }

    // A picture of the item grown by `margin`, as painted now; null without area.
    QPixmap toPixmap(double margin) const;
    static bool isHochFormat(const QRectF &rect) { return rect.width() <= rect.height(); }

    // Sizes the content for the map zoom, relative to the zoom of its last sizing.
    void resizeToMapZoom(float zoom) override;

    QString name;
    QPointF lastPos;
    float scaleFactor = 1.0f;
    bool trans = true;
    bool notransform = false;
    bool keepInScene = false;
    bool showcontrols = true;
    bool showselection = true;
    bool rotationHandles = true;
    bool disportional = true;
    bool holddim = true;
    bool buttonsBelow = false;
    bool undoable = false;
    QPointF posOffset;
    double pixmapMargin = 0;
    QSizeF minSize;
    QSizeF maxSize;

signals:
    void signalItemTransformed(AbstractContent *abstractContent, PaintItem::TransformType id, float startrotation,
                               QRectF startcontentrect);

protected:
    virtual void selectionChanged(bool selected) { (void)selected; }
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The ways a kind of content follows the map (see ItemData::mapMoved): placed with the
    // map when it is locked to it; sized with the zoom as a whole or about its offset point.
    void followMapPan(MoveZoomScene &scene);
    void followMapZoom(MoveZoomScene &scene, float zoom);
    void followMapZoomAboutOffset(MoveZoomScene &scene, float zoom);

private:
    void createCorner(CornerItem::Corner corner, bool rotationHandle);
    void setContentRect(const QRectF &rect);
    // The device pixel ratio of the first view of the item's scene; 1 without one.
    qreal devicePixelRatio() const;

    QRectF m_contentRect;
    QRectF m_previousContentRect;
    QRectF m_initialContentRect;
    QList<CornerItem *> m_corners;
    QList<QPointer<QGraphicsObject>> m_buttonRow;
    bool m_controlsVisible = false;
    QPainterPath m_outline;
    bool m_outlineFlag = false;
};
