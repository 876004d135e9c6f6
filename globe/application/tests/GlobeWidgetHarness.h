#pragma once

#include "CStartClock.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// What the tests of the running main widget share: a resource folder of their own with the
// environment pointing at it, a splash clock the test moves, and waiting for the window
// system and for answers.

// The splash clock at a time the test sets.
class StepClock : public CStartClock
{
public:
    explicit StepClock(const qint64 *now) : mNow(now) {}
    qint64 ElapsedMs() const override { return *mNow; }

private:
    const qint64 *mNow;
};

// The globe's resource folder below `root` ("Resources" with the interface folders of the
// generated sample and a base texture of land in the north and sea in the south), its own
// HOME and log folder, and the start state reset. Everything comes back when it goes.
class GlobeTestFolder
{
public:
    explicit GlobeTestFolder(const QString &root);
    ~GlobeTestFolder();
    GlobeTestFolder(const GlobeTestFolder &) = delete;
    GlobeTestFolder &operator=(const GlobeTestFolder &) = delete;

    // False when the generated interface could not be linked.
    bool Ready() const { return mReady; }
    const QString &Resources() const { return mResources; }
    const QString &Home() const { return mHome; }
    // A file below the resource folder, e.g. "daten/config3.txt".
    bool Write(const QString &relativePath, const QByteArray &bytes) const;
    // A file or folder of the generated sample's "daten" linked into the resource folder.
    bool LinkSampleData(const char *name) const;
    // The per-user folder tree in the home, as the program's first start makes it.
    void MakeUserFolders() const;

private:
    QString mResources;
    QString mHome;
    QString mSavedCurrent;
    QByteArray mSavedHome;
    bool mReady = false;
};

// Sand in the north, sea in the south, as the globe's base texture: a view centre in the
// northern half lies on land.
QImage LandAndSea();
// Processes events until `done` or the time is up; the last answer of `done`. The time is
// generous: on a loaded machine or in a sanitizer build a round trip to the stand-in through
// the widget's ticks takes seconds, and a passing wait ends as soon as `done` holds.
bool WaitFor(const std::function<bool()> &done, int ms = 30000);
// Waits until the window system has mapped the widget and its first resize ran.
void WaitMapped(QWidget &widget);
