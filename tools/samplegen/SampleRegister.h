#pragma once

#include "GeoPlace.h"
#include "RegisterPlaceReader.h"
#include "Topology.h"

#include <QString>
#include <QVector>

class SampleMap;

// The place register of the sample product ("vl1_<atlas id>.db"): every place under the
// political world map ("Name (CC)"), the German places again under the Germany map, and
// every country under the world map with its largest outline. A place is registered by the
// name its map prints (the German exonym, "München"), with a second row under its
// international name where that differs ("Munich"); names that repeat within one map and
// country carry their state ("Berlin (US, NH)", "Neustadt (Hessen)"). A place's outline is
// an octagon around it that grows with its population, so the register tells big towns
// from villages. Search texts are folded and upper-cased as the search folds a query;
// names with an umlaut or "ß" get a further row spelling them out. Written in one
// transaction, rows in a fixed order, so two runs give the same bytes; then the search index
// of the rows.
class SampleRegister
{
public:
    struct Counts
    {
        int places = 0;
        int germanPlaces = 0;
        int countries = 0;
        int rows = 0;
    };

    // small: the German places, the countries and every 20th other place.
    SampleRegister(const QVector<RegisterPlace> &places, const Topology &world, bool small);

    static QString fileName(const QString &atlasId) { return QStringLiteral("vl1_") + atlasId + QStringLiteral(".db"); }
    static int placeCode() { return 2; }
    // The name with Ä, Ö, Ü and ß spelled out (Ae, Oe, Ue, ss), the form of a second row.
    static QString spelledOut(QString name);
    // The places the maps label (the same source and the same choice), for the register.
    static QVector<RegisterPlace> labelledPlaces(const QVector<GeoPlace> &places);
    // The radius in map pixels of the octagon that stands for a place of that population.
    static double placeRadius(qint64 population);
    // The German name of a German state by its GeoNames code ("02": "Bayern"); empty when
    // unknown.
    static QString germanState(const QString &admin1);
    static int countryCode() { return 1; }

    // Writes a new file at path (an old one is replaced); false with a message on failure.
    bool write(const QString &path, QString *error, Counts *counts = nullptr) const;

private:
    const QVector<RegisterPlace> &mPlaces;
    const Topology &mWorld;
    const bool mSmall;
};
