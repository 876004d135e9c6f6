#include "VLMapManager.h"

#include <QMetaObject>

VLMapManager::VLMapManager() = default;

VLMapManager::~VLMapManager() = default;

void VLMapManager::init()
{
    QMetaObject::invokeMethod(this, &VLMapManager::signalMapManagerFinished, Qt::QueuedConnection);
}

void VLMapManager::deinitialize()
{
}

void VLMapManager::saveData()
{
}
