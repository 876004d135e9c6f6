#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The towns the globe-server stand-in hands out, read from "places.tsv" (id, name in UTF-8,
// longitude, latitude, height in metres, population, country code, capital bits; one town
// a line, largest first), and their data messages.
class CPlaceIndex
{
public:
    struct SPlace
    {
        qint32 mId = 0;
        QString mName;
        float mLon = 0;
        float mLat = 0;
        float mHeight = 0;
        quint32 mPopulation = 0;
        QByteArray mCountry;  // two characters
        quint8 mCapital = 0;
    };

    // False when the file cannot be read; malformed lines are skipped.
    bool Read(const QString &path);
    void Add(const SPlace &place) { mPlaces.push_back(place); }
    int Count() const { return mPlaces.size(); }

    // Message type 8: the towns inside slippy tile (x, y) of level z, largest first, at most 200.
    QByteArray TownsOfTile(int level, int x, int y) const;
    // Message type 13: the towns whose name starts with `prefix` (case-insensitive), at most 100.
    QByteArray Find(const QString &prefix) const;

    // The IMSG message of `type` holding `places`.
    static QByteArray Message(int type, const QVector<const SPlace *> &places);

private:
    QVector<SPlace> mPlaces;
};
