#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class QSoundEffect;

// Where the place-finding game's sounds go: the platform's sound effects in the program;
// tests put a recorder in its place.
//
// Each file gets one effect, kept and played again. The effects are released when the
// event loop ends: an effect that still waits for a sound server when the application
// object is destroyed blocks that destruction for good, so a program that had played a
// sound on a machine without a sound server never ended.
class GeoDartSound
{
public:
    GeoDartSound();
    virtual ~GeoDartSound();
    // Plays the file once, without waiting; a missing file plays nothing.
    virtual void play(const QString &path);

private:
    void release();

    QHash<QString, QSoundEffect *> m_effects;
    // Receives the application's end of the event loop for this player.
    QObject m_quitGuard;
};
