#pragma once

#include "VLMapManager.h"

#include <QEventLoop>
#include <QObject>

// One catalogue load as the running product starts it: `init`, then the event loop until
// the reader reports that it has finished (no wait when it finished within `init`).
inline void loadCatalogue(VLMapManager &maps)
{
    QEventLoop loop;
    const auto connection = QObject::connect(&maps, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
    maps.init();
    if (maps.isLoading())
        loop.exec();
    QObject::disconnect(connection);
}
