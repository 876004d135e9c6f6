#include "ViewObject.h"

#include "MapViewManager.h"
#include "PaintItemManager.h"

#include <QGraphicsScene>

ViewObject::ViewObject(QObject *parent)
    : QObject(parent)
    , m_paintManager(new PaintItemManager)
{
}

ViewObject::~ViewObject()
{
    delete m_paintManager;
}

void ViewObject::viewEbene(const QStringList &selection)
{
    if (selection == m_shownEbenen)
        return;
    if (!selection.isEmpty() && selection.first() == QLatin1String("Graue Karte")) {
        if (auto *manager = dynamic_cast<MapViewManager *>(scene()))
            manager->setColoredOverlay(!manager->isColoredOverlay());
        return;
    }
    m_shownEbenen = selection;
    emit signalShowLegendeItem(selection);
}
