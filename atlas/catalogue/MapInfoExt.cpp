/*
 * Keeps the flags of a catalogue entry and releases the shared blend group from exactly one of its
 * entries, so that it is not deleted twice.
 */
#include "MapInfoExt.h"

#include "VariantenInfo.h"

MapInfoExt::~MapInfoExt()
{
    if (ownsVarianten())
        delete varianten;
}

bool MapInfoExt::flag(QFlags<Map_Enum> f) const
{
    return (flags & f) != 0;
}

void MapInfoExt::setFlag(QFlags<Map_Enum> f, bool on)
{
    if (on)
        flags |= f;
    else
        flags &= ~f;
}

void MapInfoExt::clear()
{
    digiId.clear();
    titel.clear();
    unterTitel.clear();
    unterTitelVariante.clear();
    hauptThema.clear();
    unterThema.clear();
    seite.clear();
    abbildung.clear();
    basisKarte.clear();
    link.clear();
    kartenJahr.clear();
    projektion.clear();
    seitenId.clear();
    starterEbenenListe.clear();
    seitenNummer = -1;
    massstab = -1;
    verzeichnisId = -1;
    flags = {};
}

// The id "A_012_013_01" leaves "01" and owns the group; "A_012_013_01_02" leaves "01_02" and does
// not.
bool MapInfoExt::ownsVarianten() const
{
    return digiId.section(QLatin1Char('_'), 3) == QLatin1String("01");
}
