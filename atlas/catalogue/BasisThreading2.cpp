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
    // The thread has ended: nothing runs on the manager any more.
    delete m_nam;
    m_nam = nullptr;
}
