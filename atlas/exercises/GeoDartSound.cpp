#include "GeoDartSound.h"

#include <QSound>

void GeoDartSound::play(const QString &path)
{
    QSound::play(path);
}
