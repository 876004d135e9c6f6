#include "ThumbnailLoader.h"

#include "ApplicationServices.h"
#include "WorkerThread.h"
#include "ZEPH_CGraflibAlpha.h"

#include <QFile>

ThumbnailLoader::ThumbnailLoader()
    : QObject()
{
    qRegisterMetaType<StringMap>("StringMap");
    m_thread = new WorkerThread(QStringLiteral("ThumbnailLoader"));
    moveToThread(m_thread);
}

ThumbnailLoader::~ThumbnailLoader()
{
    cancel();
    delete m_thread;
}

void ThumbnailLoader::requestImage(const StringMap &files)
{
    int request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = true;
        m_files = files;
        request = ++m_request;
    }
    // Numbered, so that a newer request ends an older pass before its next entry.
    QMetaObject::invokeMethod(this, "loadImage", Qt::QueuedConnection, Q_ARG(StringMap, files), Q_ARG(int, request));
}

void ThumbnailLoader::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
}

bool ThumbnailLoader::isCanceled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_running;
}

bool ThumbnailLoader::isCurrent(int request) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running && request == m_request;
}

void ThumbnailLoader::loadImage(const StringMap &files, int request)
{
    const int side = int(256 * ApplicationServices::currentScale());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A cancel, or a newer request queued behind this one, ends it before its next entry.
        if (!isCurrent(request))
            return;
        emit signalImageReady(it.key(), readThumbnail(it.value(), side));
    }
}

QImage ThumbnailLoader::internThumbnailFrom(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    ZEPH_CGraflibAlpha picture;
    if (!picture.Read(QFile::encodeName(path).constData()))
        return QImage();
    // The file holds red, green, blue, alpha; a little-endian ARGB32 image wants blue first.
    picture.SwapRedBlue();
    // Thumbnails carry a transparent margin that would only shrink the picture in the list.
    picture.RemoveAlphaBorder();
    const QImage wrapped(picture.mData, picture.mWidth, picture.mHeight, picture.mWidth * 4, QImage::Format_ARGB32);
    // The conversion copies the pixels, so the picture's buffer may go with it.
    return wrapped.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ThumbnailLoader::readThumbnail(const QString &path, int side)
{
    const QImage image = internThumbnailFrom(path);
    if (image.isNull())
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
}
