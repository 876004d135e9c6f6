#pragma once

#include <QString>
#include <QStringList>

struct GeoData;
class SampleLayout;

// The exercises of the sample maps, written with the program's own lesson writer into each
// map's exercise folder ("Aufgaben"): on the political world map the countries (both
// games) and the capitals (GeoDart), on the Germany map its large towns (both games) and
// the sixteen state capitals (drag and drop). Every answer is a place the map shows; the
// blank map is the map's "Stumme Karte". Deterministic: two runs give the same bytes.
class SampleLessons
{
public:
    SampleLessons(const SampleLayout &layout, const GeoData &data, bool small);

    // The maps that carry exercises (their catalogue entries get the exercises flag).
    static bool hasLessons(const QString &mapId);
    // The file names of a map's lessons.
    static QStringList fileNames(const QString &mapId);

    bool write(QString *error) const;

private:
    const SampleLayout &mLayout;
    const GeoData &mData;
    bool mSmall;
};
