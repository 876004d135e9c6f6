#pragma once

#include "GraphicsItemTypes.h"

#include <QGraphicsObject>
#include <QMap>
#include <QPainterPath>
#include <QPixmap>

// A picture button drawn inside a scene: normal, highlight and disabled pictures, press
// (momentary) or toggle behaviour, and an optional outline for hit tests. A press reports
// the button's id; it only counts when this button is the topmost item under the pointer,
// so overlapping buttons pass presses on to the ones below.
class ClickItem : public QGraphicsObject
{
    Q_OBJECT
public:
    enum ItemFlag { MomentaryItem = 0, ToggleItem = 1 };
    enum { Type = GraphicsItemType::ClickItem };

    // The first entry of `map` gives name and id.
    ClickItem(const QMap<QString, int> &map, QGraphicsItem *parent = nullptr, int flag = MomentaryItem);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A null picture is ignored. The first one also makes the disabled picture.
    void setPixmap(const QPixmap &pixmap);
    void setHighlightPixmap(const QPixmap &pixmap);
    // Ignored while the own press is emitting, unless the slot cleared clickInProgress.
    void setItemActive(const bool &on);
    void setHighlight(const bool &on);
    void setOutline(const QPainterPath &path, bool align);
    void setHighlightOutline(const QPainterPath &path);

    int id() const { return m_id; }
    QString name() const { return m_name; }
    bool isHighlighted() const { return m_highlighted; }
    int itemFlag() const { return m_itemFlag; }
    const QPixmap &pixmap() const { return m_pixmap; }
    const QPixmap &highlightPixmap() const { return m_highlightPixmap; }
    const QPixmap &disabledPixmap() const { return m_disabledPixmap; }

    // True while the item's own press is emitting signalClicked.
    bool clickInProgress = false;

    // The disabled look of `pixmap`: a transparent picture of `size` with the picture
    // drawn at opacity 0.3.
    static QPixmap disabledLook(const QPixmap &pixmap, QSizeF size);

signals:
    void signalClicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPixmap m_pixmap;
    QPixmap m_highlightPixmap;
    QPixmap m_disabledPixmap;
    int m_id = -1;
    QString m_name;
    bool m_highlighted = false;
    int m_itemFlag;
    QPainterPath m_outline;
    QPainterPath m_highlightOutline;
    bool m_alignOutline = true;
};
