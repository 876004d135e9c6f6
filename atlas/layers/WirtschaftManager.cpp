#include "WirtschaftManager.h"

WirtschaftManager::WirtschaftManager(QObject *parent)
    : QObject(parent)
{
}
