#pragma once

#include "MapInfo.h"
#include "Map_Enum.h"

#include <QString>
#include <QStringList>

class VariantenInfo;

// One entry of the product's catalogue: the map record plus the catalogue's fields and
// flags. The entries of a blend group share one VariantenInfo, which belongs to the
// group's first variant (the entry whose id ends in "_01"). Entries are owned by the
// catalogue and handed out by pointer, so they cannot be copied.
class MapInfoExt : public MapInfo
{
public:
    MapInfoExt() = default;
    ~MapInfoExt();

    // True when `flags` shares at least one bit with `f`.
    bool flag(QFlags<Map_Enum> f) const;
    void setFlag(QFlags<Map_Enum> f, bool on);

    // Empties the catalogue texts and the flags; keeps the MapInfo part, starterKarte,
    // linkCoach, kartentypen and varianten.
    void clear();

    // Whether this entry releases `varianten`: the part of its id from the fourth
    // "_"-separated section on is exactly "01".
    bool ownsVarianten() const;

    QString digiId;
    QString titel;
    QString unterTitel;
    QString unterTitelVariante;
    QString hauptThema;
    QString unterThema;
    QString seite;
    qint32 seitenNummer = -1; // 0 and below stand for cover pages
    QString abbildung;        // the map's figure number on its page
    QString basisKarte;
    QString starterKarte;     // full path of the starter scene "Ebenen/S_<id>.vl"
    QString link;
    QString linkCoach;
    qint32 massstab = -1;     // scale denominator
    QString kartenJahr;       // also the entry's label within its blend group
    QString projektion;
    qint32 verzeichnisId = -1;
    QString seitenId;         // the atlas page holding the entry, empty when none
    QStringList kartentypen;
    VariantenInfo *varianten = nullptr;
    QStringList starterEbenenListe; // meaningful while MapStarterEbenen is set
    QFlags<Map_Enum> flags;

private:
    Q_DISABLE_COPY(MapInfoExt)
};
