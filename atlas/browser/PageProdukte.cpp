#include "PageProdukte.h"

#include "VLMapManager.h"

void PageProdukte::initialize()
{
    const QString atlas = mapManager() ? mapManager()->atlasId() : QString();
    showRows(atlas.isEmpty() ? QStringList() : QStringList{atlas}, QStringList{atlas});
}
