#include "DragnDropScene.h"

#include "BasisApplication.h"
#include "DragAndDropManager2.h"

#include <QKeyEvent>

DragnDropScene::DragnDropScene(const QString &name, QWidget *parent) : MoveZoomScene(name, parent)
{
}

void DragnDropScene::keyPressEvent(QKeyEvent *event)
{
    // Only the key code counts, so the keys work with any modifier held.
    if (BasisApplication::isTutorMode() && m_controller) {
        if (event->key() == Qt::Key_G)
            m_controller->write(true);
        else if (event->key() == Qt::Key_S)
            m_controller->write(false);
    }
    ViewScene2::keyPressEvent(event);
}
