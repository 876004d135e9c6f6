#pragma once

#include "GraphicsItemTypes.h"
#include "NotizWidget.h"
#include "TextItemBase.h"

#include <QPointer>

// A sticky note placed on the map. Its widget, which shows the note, lies over the map
// view; screenshots paint it into the picture.
class NotizItem5 : public TextItemBase
{
    Q_OBJECT
public:
    enum { Type = GraphicsItemType::NotizItem5 };

    using TextItemBase::TextItemBase;

    int type() const override { return Type; }
    QString contentName() const override { return QStringLiteral("NotizItem5"); }
    // Keeps its offset point where it is on the map while zooming.
    void mapMoved(MoveZoomScene &scene) override { followMapPan(scene); }
    void mapZoomed(MoveZoomScene &scene, float zoom) override { followMapZoomAboutOffset(scene, zoom); }

    NotizWidget *notizWidget() const { return m_widget; }
    void setNotizWidget(NotizWidget *widget) { m_widget = widget; }

private:
    QPointer<NotizWidget> m_widget;
};
