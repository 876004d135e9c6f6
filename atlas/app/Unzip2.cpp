#include "Unzip2.h"

#include "Unzipper.h"
#include "WorkerThread.h"

Unzip2::Unzip2(QObject *parent)
    : QObject(parent)
    , m_thread(new WorkerThread(QStringLiteral("Unzipper")))
    , m_worker(new Unzipper)
{
    m_worker->moveToThread(m_thread);
    connect(m_worker, &Unzipper::signalUnzipped, this, &Unzip2::signalUnzipped);
    connect(m_worker, &Unzipper::signalUnzipped, this, [this](const QString &id, bool ok) {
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
    m_queue.append(info);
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
    if (m_queue.isEmpty()) {
        emit signalFinishedAll();
        return;
    }
    for (const UnzipInfo &info : qAsConst(m_queue)) {
        if (info.flags & UnzipInfo::ReportId)
            m_reportIds.insert(info.name);
    }
    const QList<UnzipInfo> jobs = m_queue;
    m_queue.clear();
    Unzipper *worker = m_worker;
    QMetaObject::invokeMethod(m_worker, [worker, jobs] { worker->unpack(jobs); }, Qt::QueuedConnection);
}
