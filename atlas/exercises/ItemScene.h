#pragma once

#include <QGraphicsScene>

// The scene of a lesson window. It takes the size of the lesson view at every resize and
// reports it by sceneRectChanged even when the size is the one it had, so that the panels
// covering it always follow.
class ItemScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ItemScene(QObject *parent = nullptr);

public slots:
    void slotResizeView(QSize size);
};
