#include "Copier.h"
#include "ProxyAuthentication.h"
#include "ThumbnailLoader.h"
#include "VLNetworkManager.h"
#include "WorkerThread.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAuthenticator>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

TEST(NetworkServices, NetworkManagerAlwaysHasItsProxyAuthentication)
{
    VLNetworkManager manager;
    EXPECT_EQ(manager.objectName(), "VLNetworkManager");
    ProxyAuthentication *proxy = manager.proxyAuthentication();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(manager.proxyAuthentication(), proxy);
}

template <typename Worker>
void expectOwnThreadEndedWithTheWorker(Worker *worker)
{
    WorkerThread *thread = worker->workerThread();
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(thread->isRunning());
    EXPECT_NE(thread, QThread::currentThread());
    std::atomic<bool> finished{false};
    QObject::connect(thread, &QThread::finished, [&finished] { finished = true; });
    delete worker;
    EXPECT_TRUE(finished);
}

TEST(NetworkServices, WorkersRunTheirOwnThreadUntilDeleted)
{
    expectOwnThreadEndedWithTheWorker(new Copier);
    expectOwnThreadEndedWithTheWorker(new ThumbnailLoader);
}

// A manager on a worker thread waits for the answer from the thread of the proxy
// settings; one on the same thread is answered directly. Neither deadlocks.
TEST(NetworkServices, ProxyRequestsWaitForTheirAnswer)
{
    ProxyAuthentication proxy;
    // Where the process has widgets, each request opens the log-in dialog; it is refused here,
    // the answer a process without widgets gives by itself.
    QTimer refuse;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QObject::connect(&refuse, &QTimer::timeout, [&proxy] {
            if (proxy.dialog()->isVisible())
                proxy.dialog()->reject();
        });
        refuse.start(10);
    }
    QNetworkAccessManager sameThread;
    proxy.connectManager(&sameThread);
    QAuthenticator authenticator;
    emit sameThread.proxyAuthenticationRequired(QNetworkProxy(), &authenticator);
    EXPECT_TRUE(authenticator.user().isEmpty());

    QThread worker;
    worker.start();
    QNetworkAccessManager *onWorker = new QNetworkAccessManager;
    onWorker->moveToThread(&worker);
    proxy.connectManager(onWorker);
    std::atomic<bool> answered{false};
    QMetaObject::invokeMethod(onWorker, [onWorker, &answered] {
        QAuthenticator request;
        emit onWorker->proxyAuthenticationRequired(QNetworkProxy(), &request);
        answered = true;
    });
    // The blocking call on the worker returns only once this thread has run the slot.
    for (int i = 0; i < 6000 && !answered; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    EXPECT_TRUE(answered);
    QMetaObject::invokeMethod(onWorker, [onWorker] { delete onWorker; }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

} // namespace
