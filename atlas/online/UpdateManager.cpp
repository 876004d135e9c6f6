#include "UpdateManager.h"

UpdateManager::UpdateManager(QObject *parent)
    : QObject(parent)
{
}

void UpdateManager::deinitialize()
{
}

void UpdateManager::checkForUpdates(bool interactive)
{
    emit signalCheckForUpdates(interactive);
}
