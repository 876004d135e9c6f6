#pragma once

#include "CContentStandIn.h"

#include <QThread>

// The content-server stand-in serving from a thread of its own, as a real server answers
// beside the program: for benchmarks, where the measuring thread must not serve too.
class ContentStandInThread
{
public:
    ContentStandInThread() = default;
    ~ContentStandInThread()
    {
        if (mServer)
            QMetaObject::invokeMethod(mServer, [this] { delete mServer; }, Qt::BlockingQueuedConnection);
        mThread.quit();
        mThread.wait();
    }
    ContentStandInThread(const ContentStandInThread &) = delete;
    ContentStandInThread &operator=(const ContentStandInThread &) = delete;

    // Serves `root` over HTTP, or over TLS with the build's stand-in certificate; false
    // when it cannot listen.
    bool Start(const QString &root, bool tls)
    {
        mServer = new CContentStandIn;
        mServer->SetRoot(root);
        mServer->moveToThread(&mThread);
        mThread.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            mServer,
            [&] {
                listening = tls ? mServer->ListenTls(QStringLiteral(CONTENTSTANDIN_CERTIFICATE),
                                                     QStringLiteral(CONTENTSTANDIN_KEY))
                                : mServer->Listen();
            },
            Qt::BlockingQueuedConnection);
        return listening;
    }
    // Read only after Start(): the server no longer changes them.
    CContentStandIn *Server() const { return mServer; }

private:
    QThread mThread;
    CContentStandIn *mServer = nullptr;
};
