#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>

// What the globe shows while satellite tiles are on: the coverage areas of the imagery with
// the attribution labels of its scheme "normal" ("daten/heremaps.xml"), crediting the real
// sources of the sample imagery and places, and the service's logo ("daten/herelogo.png",
// 1024 x 256 with alpha).
class GlobeAttribution
{
public:
    static QString areaFile() { return QStringLiteral("daten/heremaps.xml"); }
    static QString logoFile() { return QStringLiteral("daten/herelogo.png"); }

    static QByteArray areaXml();
    static QImage logo();
    static bool write(const QDir &root, QString *error);
};
