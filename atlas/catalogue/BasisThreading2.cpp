#include "BasisThreading2.h"

#include "ApplicationServices.h"
#include "Parser2.h"

#include <QNetworkAccessManager>
#include <QThread>

BasisThreading2::BasisThreading2()
    : m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("Parser2"));
}

BasisThreading2::~BasisThreading2()
{
    deinitialize();
    delete m_thread;
}

QNetworkAccessManager *BasisThreading2::nam()
{
    if (!m_nam) {
        m_nam = new QNetworkAccessManager;
        // Moved first, so that the proxy settings see a manager of another thread and
        // answer it with a blocking queued call: the worker waits while the user is asked.
        m_nam->moveToThread(m_thread);
        // Its replies and connections belong to the worker thread and to Qt's own network
        // thread: taken down from another thread they race with a host lookup under way.
        QObject::connect(m_thread, &QThread::finished, m_nam.data(), &QObject::deleteLater);
        if (ApplicationServices *services = ApplicationServices::instance())
            services->connectProxyAuthentication(m_nam);
    }
    return m_nam;
}

void BasisThreading2::setNam(Parser2 *worker)
{
    if (!worker)
        return;
    QNetworkAccessManager *manager = nam();
    worker->setNam(manager);
    manager->moveToThread(m_thread);
}

void BasisThreading2::deinitialize()
{
    if (m_thread->isRunning()) {
        m_thread->quit();
        if (!m_thread->wait(3000)) {
            m_thread->terminate();
            m_thread->wait();
        }
    }
    // A thread that ran has taken its manager down as it finished; one that never ran (or was
    // terminated) has left it here, where nothing runs on it any more.
    delete m_nam.data();
    m_nam = nullptr;
}
