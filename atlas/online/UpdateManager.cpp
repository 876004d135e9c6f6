#include "UpdateManager.h"

UpdateManager::UpdateManager(QObject *parent)
    : QObject(parent)
{
}

void UpdateManager::deinitialize()
{
}
