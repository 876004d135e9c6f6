#include "Parser2.h"

#include <QMetaObject>
#include <QThread>

Parser2::Parser2(QObject *parent)
    : QObject(parent)
{
    moveToThread(workerThread());
    workerThread()->start();
}

Parser2::~Parser2()
{
    // The thread ends before the object it runs goes.
    deinitialize();
}

void Parser2::addData(const QByteArray &bytes)
{
    QMetaObject::invokeMethod(this, "addDataImpl", Qt::AutoConnection, Q_ARG(QByteArray, bytes));
}

void Parser2::addDataImpl(const QByteArray &bytes)
{
    m_localData = bytes;
    QByteArray hash;
    parse(&m_localData, &hash, true, false);
    emit finishedAllRequests(m_resultCode);
}

void Parser2::parse(QByteArray *, QByteArray *, bool, bool)
{
}
