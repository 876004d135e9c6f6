#pragma once

#include "GraphicsItemTypes.h"
#include "MyAbstractContent.h"

#include <QPointer>

class AnchorPointW;
#include "NotizWidget.h"

// A sticky note's item in the drawing layer. It paints nothing and has no area of its
// own; it carries the note window through the item list, selection, deletion, undo and
// the drawing document, and hands the window the scene it enters.
class NotizItem5 : public MyAbstractContent
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::NotizItem5 };

    // Creates the note window over `parentWidget`; without one the window goes to the
    // first view of the scene the item enters.
    explicit NotizItem5(QWidget *parentWidget = nullptr, QGraphicsItem *parent = nullptr);
    ~NotizItem5() override;

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("NotizItem5"); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void drawContent(QPainter *painter, const QRectF &rect, Qt::AspectRatioMode ratio) override;
    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }

    // The note writes and reads its own "notiz" element, without the common item part.
    void toXml(QDomElement parent, const TSizes *sizes) override;
    bool fromXml(QDomElement element, const TSizes *sizes) override;

    NotizWidget *notizWidget() const { return m_widget; }
    // Gives the item another window (a restored scene or a split-view switch moves notes);
    // a window the item made itself is deleted.
    void setNotizWidget(NotizWidget *widget);
    AnchorPointW *anchorPoint() const;
    void removeAnchor();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QPointer<NotizWidget> m_widget;
    // The window this item made; it goes with the item.
    QPointer<NotizWidget> m_ownWidget;
};
