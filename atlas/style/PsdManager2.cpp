#include "PsdManager2.h"

#include "ApplicationServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

void PsdManager2::setNewSkin(int index, const QString &path)
{
    loaded = false;
    QString file;
    if (index == -1) {
        if (path.isEmpty())
            return;
        file = path;
    } else if (index == 0) {
        file = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/res.dat"));
    } else {
        return;
    }
    readPsdFile(file.toLocal8Bit().constData());
    if (!loaded)
        return;
    corners.clear();
    for (const char *name : {"CornerTopLeft", "CornerTopRight", "CornerBottomLeft", "CornerBottomRight"})
        corners.append(pixmapFromName(QString::fromLatin1(name)));
}

QPixmap PsdManager2::pixmapFromName(const QString &layerName) const
{
    if (!loaded)
        return QPixmap();
    int width = 0;
    int height = 0;
    const uchar *pixels = getImageDataFromName(layerName.toLocal8Bit().constData(), &width, &height);
    if (!pixels)
        return QPixmap();
    const QPixmap pixmap = QPixmap::fromImage(QImage(pixels, width, height, QImage::Format_ARGB32));
    const double half = ApplicationServices::instance() ? ApplicationServices::instance()->halfScale() : 0.5;
    return pixmap.scaled(int(half * width), int(half * height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
