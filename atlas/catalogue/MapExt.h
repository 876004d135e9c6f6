#pragma once

#include "Map.h"
#include "Map_Enum.h"

#include <QList>
#include <QString>
#include <QStringList>

class MapInfoExt;
class VariantenInfo;

// A map with the fields of its catalogue entry: titles with page and map number,
// projection and scale denominator, the variants of its blend group, links, flags, and the
// starter scene and starter layer list. An id without catalogue entry leaves it unbound.
class MapExt : public Map
{
public:
    MapExt();
    explicit MapExt(const QString &id);

    void setMap(const QString &id, bool keepView) override;
    QString titel() const override;
    void reset() override;

    int page() const;
    QString abbildung() const;
    QString unterTitel() const;
    QString unterThema() const;
    QString projektionsInfo() const;
    QString link() const;
    QString linkcoach() const;
    QString getSeitenId() const;
    QString getBasisKarte() const;
    using Map::massstab;
    int massstab() const;
    int verzeichnisId() const;
    bool has3d() const;
    bool hasValidWeblink() const;
    bool isInHRZ() const;
    bool hasVarianten() const;
    bool hasStarterEbenenListe() const;

    // The page as printed: the number, or "U1" to "U4" for the cover pages (0 and below).
    static QString getPageStr(int page);
    // " (Seite %1, Karte %2)" in German, " (Page %1, Map %2)" in English, else empty.
    static QString getMapFormatString();
    static QString getMapFormatString(const QString &language);
    QString titelExt() const;

    bool hasStarterKarte() const;
    QString starterKarte() const;
    // An empty list clears the entry's starter list and its flag.
    void setStarterEbenenListe(const QStringList &list);
    void clearStarterEbenenListe();
    QStringList starterEbenenListe() const;

    // The blend group; without one the map stands alone at index 0.
    int variantenIndex() const;
    QStringList variantenIdList() const;
    QString variantenMapIdAt(int index) const;
    QString variantenLayerAt(int index) const;
    QString variantenLegendeAt(int index) const;
    QStringList variantenFiles() const;
    int variantenCount() const;
    QStringList variantenLabel() const;
    QList<int> variantenDates() const;
    QList<int> variantenViewModes() const;

private:
    bool flag(Map_Enum f) const;
    const VariantenInfo *varianten() const;

    MapInfoExt *m_mapInfoExt = nullptr;
};
