#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Draws the atlas program's interface images: small pictograms at twice the size they have
// on screen at scale 1.0, light faces with a dark rim so that they read on the dark
// chrome and on the white content areas alike.
class InterfaceImages
{
public:
    // The resource paths of the images list (comments and blank lines dropped).
    static QStringList readList(const QString &path, QString *error);

    // The picture of an image name (the last part of its resource path); null when the
    // name is unknown.
    static QImage draw(const QString &name);
    // The size of the drawn picture of a name; empty when the name is unknown.
    static QSize sizeOf(const QString &name);
};
