#pragma once

#include "CStartClock.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class CG3DResChild;

// Pieces the tests of the main widget and the control overlay share.

// The splash clock a test moves: it reads the time the test keeps.
class StepClock : public CStartClock
{
public:
    explicit StepClock(const qint64 *now) : mNow(now) {}
    qint64 ElapsedMs() const override { return *mNow; }

private:
    const qint64 *mNow;
};

// Writes a file, making its folder; the test fails when it cannot.
void WriteFile(const QString &path, const QByteArray &bytes);

// A base texture of sand in the north and sea in the south (400 x 200).
QImage LevelPicture();

// Records the pages the desktop would open (install it with QDesktopServices::setUrlHandler).
class UrlSpy : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> mOpened;
public slots:
    void open(const QUrl &url) { mOpened << url; }
};

// The placed control or group of that name in the loaded interface, null when there is none.
CG3DResChild *Child(const char *name);
