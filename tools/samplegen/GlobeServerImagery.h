#pragma once

#include <QImage>
#include <QString>

// The picture the globe-server stand-in cuts its source-1 tiles from: the sample atlas's
// physical world map ("server/physical.jpg" in the data folder), equirectangular over the
// whole earth, as the atlas shows it with its borders and names.
class GlobeServerImagery
{
public:
    static QString mapId();
    static QString fileName();
    static bool write(const QString &serverFolder, const QImage &picture, QString *error);
};
