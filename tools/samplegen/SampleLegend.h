#pragma once

#include "GeoPlace.h"
#include "LayerDescription.h"
#include "LegendWriter.h"
#include "RenderedMap.h"
#include "SampleWriter.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

class MapProjection;

// The legend of a sample map, as its legend container "L_" + map id + ".kxmaps" holds it:
// the line file "L_" + map id + ".txt" and one picture per line, drawn in the map's own
// colours. One chapter per layer the map has: areas, relief (as elevation bands), lines
// and places; measuring symbols (a scale ruler) for every map, and for the map of Germany a
// bar chart of its ten largest cities as a graphic.
//
// Built from the drawn map before its layer pictures are released: satellite colours are
// read from the base picture.
class SampleLegend
{
public:
    // `projection` is the map picture's; regional maps measure their ruler with it.
    SampleLegend(const SampleMapInfo &info, const RenderedMap &map, const LayerDescription &layers,
                 const QVector<GeoPlace> &places, const MapProjection &projection);

    QStringList lines() const { return mLines; }
    bool write(const QString &path, QString *error) const;
    // The legend as one picture, each line's symbol beside its text (DejaVu Sans), as the
    // globe's map-data service hands it out for a map draped over the globe.
    QImage sheet() const;

    // Length of a ruler in kilometres: the round distance (1, 2 or 5 times a power of ten)
    // that gives the longest ruler of at most `maxPixels` at `pixelsPerKm`.
    static int rulerKilometres(double pixelsPerKm, int maxPixels);

private:
    // Appends a legend line and its picture; `kind` is "L", "H" or "G".
    void add(int chapter, int subchapter, int entry, const QString &kind, const QString &layers,
             const QString &text, const QImage &picture);
    void addAreas(const RenderedMap &map, const QString &layers);
    void addImagery(const MapLayer &base, const QString &layers);
    void addRelief(const MapLayer &base, const QString &layers);
    void addLines(const RenderedMap &map, const QString &title);
    void addPlaces(const RenderedMap &map, const QString &layers, const QColor &colour);
    void addCityChart(const QVector<GeoPlace> &places);
    void addRuler(const MapProjection &projection);

    SampleMapInfo mInfo;
    bool mGermany;
    LegendWriter mWriter;
    QStringList mLines;
    QVector<QPair<QString, QImage>> mEntries; // text and picture of each line
    int mChapter = 20;
};
