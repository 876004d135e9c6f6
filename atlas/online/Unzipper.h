#pragma once

#include "UnzipInfo.h"

#include <QList>
#include <QObject>

// The unpacking worker: runs unzip for one archive after the other on its thread.
class Unzipper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Unpacks the archives in order; signalFinishedAll afterwards.
    void unpack(const QList<UnzipInfo> &jobs);
    // Runs unzip on one archive; false when unzip failed or could not start.
    static bool unpackOne(const UnzipInfo &job);

signals:
    void signalUnzipped(const QString &id, bool ok);
    void signalFinishedAll();
};
