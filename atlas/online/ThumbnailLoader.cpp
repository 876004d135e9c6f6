#include "ThumbnailLoader.h"

#include "ApplicationServices.h"
#include "WorkerThread.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QFile>

ThumbnailLoader::ThumbnailLoader()
    : QObject()
    , m_thread(new WorkerThread(QStringLiteral("ThumbnailLoader")))
{
    moveToThread(m_thread);
}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
    delete m_thread;
}

void ThumbnailLoader::requestImage(const QMap<QString, QString> &files)
{
    int request;
    {
        QMutexLocker lock(&m_mutex);
        m_running = true;
        m_files = files;
        request = ++m_request;
    }
    QMetaObject::invokeMethod(this, [this, request, files] { load(request, files); }, Qt::QueuedConnection);
}

void ThumbnailLoader::cancel()
{
    QMutexLocker lock(&m_mutex);
    m_running = false;
}

bool ThumbnailLoader::isCanceled() const
{
    QMutexLocker lock(&m_mutex);
    return !m_running;
}

bool ThumbnailLoader::isCurrent(int request) const
{
    QMutexLocker lock(&m_mutex);
    return m_running && request == m_request;
}

void ThumbnailLoader::load(int request, const QMap<QString, QString> &files)
{
    const int side = int(256 * ApplicationServices::currentScale());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A cancel, or a newer request queued behind this one, ends it before its next entry.
        if (!isCurrent(request))
            return;
        emit signalImageReady(it.key(), readThumbnail(it.value(), side));
    }
}

QImage ThumbnailLoader::readThumbnail(const QString &path, int side)
{
    if (path.isEmpty())
        return QImage();
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(QFile::encodeName(path).constData()))
        return QImage();
    // The file holds red, green, blue, alpha; a little-endian ARGB32 image wants blue first.
    picture.SwapRedBlue();
    const QImage wrapped(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 4, QImage::Format_ARGB32);
    return wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
}
