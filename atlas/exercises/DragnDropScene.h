#pragma once

#include "MoveZoomScene.h"

#include <QPointer>

class DragAndDropManager2;

// The map scene of the drag-and-drop exercise. In tutor mode G and S write the tutor's
// arrangement as a new GeoDart or drag-and-drop lesson; every key, these included, then
// does what it does on any map scene.
class DragnDropScene : public MoveZoomScene
{
    Q_OBJECT
public:
    DragnDropScene(const QString &name, QWidget *parent);

    // The controller whose arrangement the tutor keys write: the one that made the scene.
    void setController(DragAndDropManager2 *controller) { m_controller = controller; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<DragAndDropManager2> m_controller;
};
