#include "Copier.h"

#include "DirPrimitives.h"
#include "WorkerThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

QMetaMethod methodOf(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    return meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()));
}

QStringList subFolders(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Copier::Copier()
{
    qRegisterMetaType<CopyInfo>("CopyInfo");
    m_addImpl = methodOf(this, "addImpl(CopyInfo)");
    m_armImpl = methodOf(this, "armImpl()");
    m_thread = new WorkerThread(QStringLiteral("Copier"));
    moveToThread(m_thread);
}

Copier::~Copier()
{
    // The thread ends before the worker goes, so no job runs on a half-destroyed worker.
    delete m_thread;
}

void Copier::add(const CopyInfo &job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = true;
        m_jobs.append(job);
    }
    m_addImpl.invoke(this, Qt::QueuedConnection, Q_ARG(CopyInfo, job));
}

void Copier::arm()
{
    m_armImpl.invoke(this, Qt::QueuedConnection);
}

void Copier::cancel()
{
    setRunning(false);
}

bool Copier::isCanceled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_running;
}

void Copier::setRunning(bool running)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = running;
}

void Copier::addImpl(const CopyInfo &job)
{
    startCopy(job, true);
}

void Copier::armImpl()
{
    bool empty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        empty = m_jobs.isEmpty();
        m_running = !empty;
    }
    m_armed = !empty;
    if (empty) {
        m_started = 0;
        emit signalCopyFinished();
    }
}

void Copier::startCopy(const CopyInfo &job, bool append)
{
    if (append)
        m_pending.append(job);
    // One job at a time: the running job starts the next one when it ends.
    if (m_pending.isEmpty() || m_started > 0)
        return;
    ++m_started;
    copy(m_pending.takeFirst());
}

void Copier::copy(const CopyInfo &job)
{
    if (job.flags & CopyInfo::PerSubfolder) {
        for (const QString &name : subFolders(job.source)) {
            const QString from = QDir(job.source).filePath(name);
            // Only a subfolder that arrived completely leaves the source.
            if (transfer(from, QDir(job.destination).filePath(name), job.flags))
                QDir(from).removeRecursively();
            if (isCanceled())
                break;
        }
        // A file lying directly in the source, or a subfolder that failed, keeps it.
        QDir().rmdir(job.source);
    } else if (!(job.flags & (CopyInfo::Copy | CopyInfo::Move))) {
        // A job with neither bit only deletes its source.
        QDir(job.source).removeRecursively();
    } else if (transfer(job.source, job.destination, job.flags)) {
        QDir(job.source).removeRecursively();
    }
    jobEnded(job);
}

bool Copier::transfer(const QString &source, const QString &destination, int flags)
{
    if (flags & CopyInfo::Move)
        return movePath(source, destination);
    if (flags & CopyInfo::Copy)
        return DirPrimitives::copyPath(source, destination, flags & CopyInfo::ReplaceExisting);
    return false;
}

void Copier::jobEnded(const CopyInfo &job)
{
    bool empty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.removeAll(job);
        empty = m_jobs.isEmpty();
    }
    if (m_armed && empty) {
        m_armed = false;
        m_started = 0;
        emit signalCopyFinished();
        // Jobs added while the last one ran are still pending: they need their own arm.
        startCopy(CopyInfo(), false);
        return;
    }
    --m_started;
    startCopy(CopyInfo(), false);
}

bool Copier::movePath(const QString &source, const QString &destination)
{
    if (!QFileInfo(source).isDir())
        return false;
    // Made with the user's umask: nothing becomes writable by others.
    if (!QDir().mkpath(destination) || !QFileInfo(destination).isDir())
        return false;

    bool ok = true;
    for (const QString &name : subFolders(source)) {
        if (!movePath(QDir(source).filePath(name), QDir(destination).filePath(name)))
            ok = false;
    }
    for (const QString &name : QDir(source).entryList(QDir::Files, QDir::Name)) {
        if (!replaceFile(QDir(source).filePath(name), QDir(destination).filePath(name)))
            ok = false;
        emit signalCopyProgress(1);
    }
    return ok;
}

bool Copier::replaceFile(const QString &source, const QString &destination)
{
    // Within one volume the file itself is renamed over the destination: one step that
    // either happens completely or leaves both files as they were, and no byte is copied.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0)
        return true;

    // Across volumes (or from a folder the user may not change) the new content goes to a
    // file beside the destination and is renamed over it only when complete: a full disk
    // or a folder in the way keeps the old file.
    QFile in(source);
    QSaveFile out(destination);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    return out.commit();
}
