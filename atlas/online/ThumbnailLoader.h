#pragma once

#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>

#include <mutex>

class WorkerThread;

// A request's table: the caller's key to the picture file to load for it.
using StringMap = QMap<QString, QString>;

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
    void requestImage(const StringMap &files);
    void cancel();
    bool isCanceled() const;

    // The picture of an RGBA picture file, cropped to its pixels that are not fully
    // transparent; null when the file cannot be read.
    static QImage internThumbnailFrom(const QString &path);
    // The same scaled to fit a square of `side`.
    static QImage readThumbnail(const QString &path, int side);

signals:
    // On the loader's thread, once per entry of a request.
    void signalImageReady(const QString &mapId, const QImage &image);

private:
    // On the loader's thread: one pass over the table of request number `request`.
    Q_INVOKABLE void loadImage(const StringMap &files, int request);
    bool isCurrent(int request) const;

    // Guards the running flag and the current request; a standard mutex, so that a
    // thread-checking build sees the guard.
    mutable std::mutex m_mutex;
    bool m_running = false;
    StringMap m_files;
    int m_request = 0;
    // Started last, when every member above exists.
    WorkerThread *m_thread = nullptr;
};

Q_DECLARE_METATYPE(StringMap)
