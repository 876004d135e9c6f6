#pragma once

#include <QObject>

class WorkerThread;

// The thumbnail loader: reads map thumbnails on a thread of its own, started when the
// worker is made and ended when it is deleted.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    ThumbnailLoader();
    ~ThumbnailLoader() override;

    WorkerThread *workerThread() const { return m_thread; }

private:
    WorkerThread *m_thread;
};
