#pragma once

#include <QString>
#include <QStringList>

// What the map-XML server and the globe server say about the sample edition's maps that
// can be draped over the globe, in the server folder the stand-in serves:
// "mapxml/978-0-00-570310-0.xml" (the edition's map list), one single-map answer per page and
// map ("mapxml/978-0-00-570310-0_PPP_M.xml"), and the map file list "filelist/570310.txt".
// The physical world map and the world at night are variants a and b of one page and map.
class GlobeServerMapList
{
public:
    static QString isbn() { return QStringLiteral("978-0-00-570310-0"); }
    static QStringList mapIds();
    // The KMZ name of a map ("570310_012_1a.kmz"); "" for a map not on the list.
    static QString kmzName(const QString &mapId);
    static bool write(const QString &serverFolder, QString *error);
};
