#pragma once

#include <QObject>

// The front end of the unpacking worker, which unpacks downloaded archives with the
// system's unzip tool on a thread of its own. The application makes one on first use,
// without a parent, and deletes it at the end. The worker itself comes with the
// downloads; until then the front end holds nothing.
//
// Defined in its header: the application core, whose library lies below this one, makes it.
class Unzip2 : public QObject
{
public:
    explicit Unzip2(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
