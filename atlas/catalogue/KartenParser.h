#pragma once

#include "Parser2.h"

#include <QDomElement>
#include <QMap>
#include <QStringList>

class MapInfoExt;
class VLMapManager;

// Reads the product's catalogue file (root "hrz") on its worker thread into the tables of
// the catalogue manager: one entry per "karte" and "bild", the imprint text, the base
// product, the VZ main themes, the TKS themes with the maps filed under them, the
// keywords and the blend-group records of the groups' first variants. Result codes: 4
// read, 2 no catalogue; none when the run flag was cleared during the parse.
class KartenParser : public Parser2
{
    Q_OBJECT

public:
    // The manager whose tables the parse fills; it outlives the parser.
    explicit KartenParser(VLMapManager *manager, QObject *parent = nullptr);

    VLMapManager *manager() const;

    // Reads one "karte" or "bild" element into a new entry; the caller owns it.
    MapInfoExt *parseKarteBild(const QDomElement &entry);
    // Part `part` of a TKS code of at least three "."-separated parts; -1 otherwise.
    static int tksId(const QString &code, int part);
    // The page part of a built map id from the page number and the "seite" text.
    static QString pagePart(int page, const QString &seite);

protected:
    void work(QNetworkReply *reply) override;
    void parse(QByteArray *data, QByteArray *hash, bool local, bool server) override;
    // Called once the imprint and the base reference are set, before the first entry.
    virtual void imprintRead() {}

    // The later stages, run in this order after the entries while the run flag is set.
    virtual void extendThemen() {}
    virtual void markSubjectGroups() {}
    virtual void checkVariantenMap(MapInfoExt *) {}
    virtual void setMapRectInfo2() {}
    virtual void setVzUnterthemen() {}
    virtual void setTksMapLists() {}

private:
    void readTksThemes(const QDomElement &element, MapInfoExt *entry);

    VLMapManager *m_manager;
};
