#pragma once

#include <QHash>
#include <QMap>
#include <QString>

class MapInfoExt;

// The index number of each double page: that of the first map, in id order, on either of
// its two pages that has one (a base product's maps count for the page of the same
// number). Built in one pass over the maps, so numbering every page of a catalogue stays
// linear in its size.
class PageIndexNumbers
{
public:
    explicit PageIndexNumbers(const QMap<QString, MapInfoExt *> &maps);

    // The index number of the page "<atlas>_<left>_<right>"; -1 when no map on it has one.
    int of(const QString &pageId) const;

private:
    struct FirstMap
    {
        int position;
        int indexNumber;
    };

    // The first map with an index number, by its page field ("012", "-01").
    QHash<QString, FirstMap> m_firstOfPage;
};
