#include "VLSkinManager.h"

#include <QGraphicsView>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *)
    : VLMainWidgetBasis(QStringLiteral("VLSkinManager"), parent)
{
}

void VLSkinManager::repaintRequest(bool painting)
{
    const QList<QGraphicsView *> views = findChildren<QGraphicsView *>();
    if (views.isEmpty() || views.first()->updatesEnabled() == painting)
        return;
    for (QGraphicsView *view : views)
        view->setUpdatesEnabled(painting);
}
