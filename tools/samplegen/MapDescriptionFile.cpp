/*
 * Writes a small text file with a map's drawing size, scale and version. The constructor takes its
 * measurements from the map and keeps no reference to it; text() formats them and write() stores
 * the result.
 */
#include "MapDescriptionFile.h"

#include "MapProjection.h"
#include "SampleMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSizeF>

MapDescriptionFile::MapDescriptionFile(const SampleMap &map, const QSize &size)
    : mSize(size)
    , mScaleKm(map.scaleKm())
    , mMetresPerPixel(map.mapProjection(size)->metresPerPixelAt(QPointF(size.width() / 2.0, size.height() / 2.0)))
{
}

QSizeF MapDescriptionFile::referenceSize() const
{
    return QSizeF(mSize) / kPixelsPerReferenceUnit;
}

QByteArray MapDescriptionFile::text() const
{
    const QSizeF reference = referenceSize();
    const double metres = mScaleKm * 1000.0;
    // Metres become pixels, then reference units: 500 km at 1000 metres per pixel are 500 pixels,
    // written as 250.000 units.
    const double units = metres / mMetresPerPixel / kPixelsPerReferenceUnit;
    return QStringLiteral("SVG\t%1\t%2\nSCALE\t%3\t%4\nVERSION\t%5\n")
        .arg(reference.width())
        .arg(reference.height())
        .arg(metres, 0, 'f', 0)
        .arg(units, 0, 'f', 3)
        .arg(version())
        .toUtf8();
}

bool MapDescriptionFile::write(const QString &path, QString *error) const
{
    QFile file(path);
    // The folder must exist before the file can be opened, and flush() brings out errors that
    // buffered writing would otherwise hide.
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text()) < 0 || !file.flush()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
