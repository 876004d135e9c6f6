#pragma once

#include "AbstractContent.h"
#include "GraphicsItemTypes.h"

#include <QFont>

// A boxed single line of text: the distance labels of a measured line, the total drawn
// red. The path it belongs to keeps it and stores it inside its own element.
class GraphicsSimpleTextItem : public AbstractContent
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::GraphicsSimpleTextItem };

    explicit GraphicsSimpleTextItem(QGraphicsItem *parent = nullptr, QGraphicsScene *scene = nullptr);

    int type() const override { return Type; }
    QString contentName() const override { return tr("Simple Text"); }
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    // Appends the "simpletext" element to `parent`.
    void toXml(QDomElement parent, const TSizes *sizes) override;
    bool fromXml(QDomElement element, const TSizes *sizes) override;

    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }

    // Shows the text and sizes the box to it (4·s wider and 2·s higher on each side).
    void setText(const QString &text);
    QString text() const { return m_text; }
    QFont font() const { return m_font; }

    // The total of a measured line: a red box.
    bool highlight = false;

private:
    QFont m_font = QFont(QStringLiteral("Verdana"), 12);
    QString m_text;
};
