#pragma once

#include <QString>

// Where the place-finding game's sounds go: the platform's simple sound player in the
// program; tests put a recorder in its place.
class GeoDartSound
{
public:
    virtual ~GeoDartSound() = default;
    // Plays the file once, without waiting; a missing file plays nothing.
    virtual void play(const QString &path);
};
