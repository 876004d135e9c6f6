#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QString>

// Web-map tiles of the sample data for the globe-server stand-in, made on demand and the
// same bytes on every run: 256 x 256 Web-Mercator resamplings of the globe data's day
// texture (source 0, JPEG) and of the sample atlas's physical world map (source 1, JPEG; the
// day texture under hill shading until that map is given),
// 16 x 16 heights in metres (source 2, int16 little-endian, rows north to south), the
// country borders on transparent PNGs (source 5) and fully transparent PNGs for roads,
// railways and local borders (sources 3, 4 and 6: no such open data is installed).
class CTileMaker
{
public:
    // Reads the day texture and the level-1 elevation mosaic below the globe data folder
    // ("maps/earth/bluemarble/bluemarble.jpg", "maps/earth/srtm/1"); false with a message
    // when either is missing.
    bool Load(const QString &marbleFolder, QString *error);
    // For tests: the two pictures directly.
    void SetPictures(const QImage &day, const QImage &elevation);
    // The physical world map of the sample atlas, equirectangular over the whole earth: the
    // picture of source 1 from now on.
    void SetPhysicalMap(const QImage &map);
    // The country borders as lines of points (x longitude, y latitude, in degrees).
    void SetBorders(const QVector<QVector<QPointF>> &lines);

    // The tile's body and content type; false for an unknown source or a tile outside the level.
    bool Make(int source, int level, int x, int y, QByteArray *body, QByteArray *contentType) const;

    // Metres above sea level of a grey value of the elevation mosaic: the coast is 97 and the
    // scale brings the highest Alps near their height.
    static int Metres(int grey);

private:
    QImage Resample(const QImage &picture, int level, int x, int y, int size) const;
    static QByteArray Jpeg(const QImage &image);
    static QByteArray Png(const QImage &image);
    QImage Borders(int level, int x, int y) const;

    QImage mDay;
    QImage mElevation;
    QImage mShading;
    QImage mPhysical;
    QVector<QVector<QPointF>> mBorders;
    QVector<QRectF> mBorderBoxes;
};
