#include "Copier.h"

#include "WorkerThread.h"

Copier::Copier(QObject *parent)
    : QObject(parent)
    , m_thread(new WorkerThread(QStringLiteral("Copier")))
{
}

Copier::~Copier()
{
    delete m_thread;
}
