#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class SampleLayout;

// The scene files shipped with the sample product, written through the plain scene-file
// writer: two supplied scenes in "ReduzurUvevev" (one in a sub-folder), each with title,
// description and a 256-pixel preview drawn from the map's picture, and the starter
// scene of the political world map in its "Ebenen" folder, which holds the map's starter
// layer selection. The Europe scene carries a drawing (SampleDrawing).
class SampleScenes
{
public:
    // The full picture of a map by its id.
    using PictureLookup = std::function<QImage(const QString &mapId)>;

    // `layers`: the layer selection entries of each map (chapter titles, and titles with
    // " Beschriftung" for their labels), in the order of the layer page.
    SampleScenes(const SampleLayout &layout, PictureLookup pictures, QHash<QString, QStringList> layers);

    // The political world map at full size, which the Europe scene's drawing is made on.
    void setPoliticalMap(QImage picture) { mPoliticalMap = std::move(picture); }
    // The outer ring of Germany (longitude / latitude) for the border in the Europe scene's drawing.
    void setGermanyRing(QVector<QPointF> ring) { mGermanyRing = std::move(ring); }

    bool write(QString *error) const;

    // The supplied scenes' paths relative to the material folder.
    static QStringList suppliedScenes();
    // The preview of a part of a picture: the part scaled to cover 256 × 256 and cut to it.
    static QImage preview(const QImage &picture, const QRectF &part);

private:
    const SampleLayout &mLayout;
    PictureLookup mPictures;
    QHash<QString, QStringList> mLayers;
    QVector<QPointF> mGermanyRing;
    QImage mPoliticalMap;
};
