#include "BasisThreading2.h"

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

void BasisThreading2::deinitialize()
{
    if (!m_thread->isRunning())
        return;
    m_thread->quit();
    if (!m_thread->wait(3000)) {
        m_thread->terminate();
        m_thread->wait();
    }
}
