#include "Unzip2.h"

#include "Unzipper.h"
#include "WorkerThread.h"

Unzip2::Unzip2(QObject *parent)
    : QObject(parent)
    , m_worker(new Unzipper)
{
    const QMetaObject *meta = m_worker->metaObject();
    m_addImpl = meta->method(meta->indexOfMethod("addImpl(UnzipInfo)"));
    m_armImpl = meta->method(meta->indexOfMethod("armImpl()"));
    // The thread starts once the worker is whole, so that it sees the worker's members.
    m_thread = new WorkerThread(QStringLiteral("Unzipper"));
    m_worker->moveToThread(m_thread);
    connect(m_worker, &Unzipper::signalUnzipped, this, &Unzip2::signalUnzipped);
    connect(m_worker, &Unzipper::signalUnzipped, this, [this](const QString &id, bool ok) {
        --m_outstanding;
        if (m_reportIds.remove(id) && ok)
            emit signalUnzipFinished(id);
    });
    connect(m_worker, &Unzipper::signalFinishedAll, this, &Unzip2::signalFinishedAll);
}

Unzip2::~Unzip2()
{
    // The thread ends after the archive in hand; the worker goes with it.
    delete m_thread;
    delete m_worker;
}

void Unzip2::add(const UnzipInfo &info)
{
    if (info.flags & UnzipInfo::ReportId)
        m_reportIds.insert(info.name);
    ++m_outstanding;
    m_addImpl.invoke(m_worker, Qt::QueuedConnection, Q_ARG(UnzipInfo, info));
}

void Unzip2::unzip(const QString &folder, const QString &name, int flags)
{
    UnzipInfo info;
    info.folder = folder;
    info.name = name;
    info.flags = flags;
    add(info);
    arm();
}

void Unzip2::arm()
{
    // With no job left the queue ends at once, so a start without archives goes on
    // before arm returns.
    if (m_outstanding == 0) {
        emit signalFinishedAll();
        return;
    }
    // Handled on the worker's thread after every job added before it.
    m_armImpl.invoke(m_worker, Qt::QueuedConnection);
}
