#pragma once

#include <QImage>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

class WorkerThread;

// The thumbnail loader: reads map thumbnails (RGBA pictures) on a thread of its own,
// started when the loader is made and ended when it is deleted. A request goes through
// its map in ascending order of map id and answers every entry with `signalImageReady`,
// the picture scaled to fit 256 × 256 times the scale, or null when the file cannot be
// read. `cancel` stops a running request before its next entry.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    ThumbnailLoader();
    ~ThumbnailLoader() override;

    WorkerThread *workerThread() const { return m_thread; }

    // From the GUI thread: sets the running flag, keeps a copy of the map (map id →
    // thumbnail path) and queues the load.
    void requestImage(const QMap<QString, QString> &files);
    void cancel();
    bool isCanceled() const;

    // The picture of an RGBA picture file, scaled to fit a square of `side`; null when
    // the file cannot be read.
    static QImage readThumbnail(const QString &path, int side);

signals:
    // On the loader's thread, once per entry of a request.
    void signalImageReady(const QString &mapId, const QImage &image);

private:
    void load(int request, const QMap<QString, QString> &files);
    bool isCurrent(int request) const;

    WorkerThread *m_thread;
    mutable QMutex m_mutex;
    bool m_running = false;
    QMap<QString, QString> m_files;
    int m_request = 0;
};
