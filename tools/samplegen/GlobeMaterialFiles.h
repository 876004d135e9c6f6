#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The material files the globe-server stand-in hands out under "/files/<name>" (the folder
// "files" of the server folder), for the material links of placed symbols: a worksheet as
// PDF, a picture as PNG, and a shell script that the globe program must save but never
// open.
class GlobeMaterialFiles
{
public:
    static QString worksheet() { return QStringLiteral("Karte.pdf"); }
    static QString picture() { return QStringLiteral("Bild.png"); }
    static QString script() { return QStringLiteral("run.sh"); }
    static QStringList names() { return {worksheet(), picture(), script()}; }

    // Writes the three files into `serverFolder`/files; the picture is `map` made at most
    // 480 pixels wide. Needs a QGuiApplication (the worksheet's fonts).
    static bool write(const QString &serverFolder, const QImage &map, QString *error);
};
