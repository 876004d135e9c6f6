#include "ThumbnailLoader.h"

#include "WorkerThread.h"

ThumbnailLoader::ThumbnailLoader()
    : QObject()
    , m_thread(new WorkerThread(QStringLiteral("ThumbnailLoader")))
{
}

ThumbnailLoader::~ThumbnailLoader()
{
    delete m_thread;
}
