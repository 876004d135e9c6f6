#pragma once

#include "CatalogueEntryElements.h"
#include "Parser2.h"

#include <QDomElement>
#include <QMap>
#include <QSet>
#include <QStringList>

class MapInfoExt;
class VLMapManager;

// Reads the product's catalogue file (root "hrz") on its worker thread into the tables of
// the catalogue manager: one entry per "karte" and "bild", the imprint text, the base
// product, the VZ main themes, the TKS themes with the maps filed under them, the
// keywords and the blend-group records of the groups' first variants. Once every entry is
// read it derives what needs the whole catalogue: the extra contents themes of the
// categories, the subject groups in use, the variant lists of each blend group, the atlas
// double pages found through their page thumbnails (with those of a base product), the
// index sub-themes in page order and the contents lists in page order. Result codes: 4
// read, 2 no catalogue; none when the run flag was cleared during the parse.
class KartenParser : public Parser2
{
    Q_OBJECT

public:
    // The manager whose tables the parse fills; it outlives the parser.
    explicit KartenParser(VLMapManager *manager, QObject *parent = nullptr);
    ~KartenParser() override { deinitialize(); }

    VLMapManager *manager() const;

    // Reads one "karte" or "bild" element into a new entry; the caller owns it.
    MapInfoExt *parseKarteBild(const QDomElement &entry);
    // The same from what the file reader took of the element.
    MapInfoExt *parseKarteBild(const CatalogueEntryElements &entry);
    // Part `part` of a TKS code of at least three "."-separated parts; -1 otherwise.
    static int tksId(const QString &code, int part);
    // The page part of a built map id from the page number and the "seite" text.
    static QString pagePart(int page, const QString &seite);

    // The stages after the entries, in the order the parse runs them.
    // 1: a contents theme per category in use (3D, Coach, exercises), numbered up to 99.
    void extendThemen();
    // 2: the subject groups whose numbers are contents themes get their used mark.
    void markSubjectGroups();
    // 4: the lists of the blend group `entry` leads; its variants point to its record.
    void checkVariantenMap(MapInfoExt *entry);
    // 5: the double pages of the product and of its base product, as page records.
    void setMapRectInfo2();
    // The maps of `atlasId` by double page: the pages with a page thumbnail, keyed by
    // page id with the running product's atlas id.
    QMap<QString, QStringList> mapIdListFromSeitenId(const QString &atlasId);
    // Turns a page map into the manager's page records; nothing for null.
    void setSeitenMap(QMap<QString, QStringList> *pages);
    // The index number of the first entry, in id order, on either half of the page; -1.
    int vzIdFromSeitenId(const QString &pageId) const;
    // 6: the index sub-themes, numbered from 0 in page order, and their map lists.
    void setVzUnterthemen();
    // 7: each contents list in page order, the maps on no page first.
    void setTksMapLists();

protected:
    void work(QNetworkReply *reply) override;
    void parse(QByteArray *data, QByteArray *hash, bool local, bool server) override;
    // Called once the imprint and the base reference are set, before the first entry.
    virtual void imprintRead() {}

private:
    void readTksThemes(const CatalogueEntryElements &element, MapInfoExt *entry);
    // The page ids named by the files "T_<page id>.ialpha" of the product's page
    // thumbnail folder.
    QSet<QString> thumbnailPageIds() const;

    VLMapManager *m_manager;
};
