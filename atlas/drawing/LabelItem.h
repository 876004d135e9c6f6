#pragma once

#include "GraphicsItemTypes.h"
#include "MyAbstractContent.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QSize>

// A picture on the map, scaled with its content rectangle, with an optional one-line
// caption over it. Symbols and stamps are editable labels; a label that is not editable
// serves as a button and reports left presses and releases.
class LabelItem : public MyAbstractContent
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::LabelItem };

    // `text` is not used; the caption comes with setText.
    explicit LabelItem(const QString &text = QString(), const QPixmap &pixmap = QPixmap(),
                       QGraphicsScene *scene = nullptr, bool fadeIn = false);

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("LabelItem"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    // Appends the "object" element to `parent`: the picture as PNG (when `writesImage`) and
    // the common part.
    void toXml(QDomElement parent, const TSizes *sizes) override;
    bool fromXml(QDomElement element, const TSizes *sizes) override;

    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }

    // A new picture; the content rectangle becomes its size, centred.
    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    // A new caption; an empty text changes nothing.
    void setText(const QString &text);
    QString text() const { return m_text; }
    QPixmap captionPixmap() const { return m_caption; }

    // The caption: the text in 14 pt on a box of `colour` 20·s wider and 10·s higher.
    QPixmap getPixmapFrom(const QString &text, const QColor &colour) const;
    // Renders the text into a box of `size`, lowering the font down to 9 pt until it fits.
    // The effect name is not used.
    static QPixmap applyEffect(const QString &effect, const QString &text, const QFont &font, const QSize &size,
                               const QPen &pen, const QBrush &brush);

    // A drawing item (selected and moved) rather than a button.
    bool editable = false;
    // toXml stores the picture.
    bool writesImage = true;

signals:
    void mousePressed();
    void mouseReleased();
    void mouseDoubleClicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void fitToPixmap();

    QPixmap m_pixmap;
    QString m_text;
    QPixmap m_caption;
};
