#pragma once

#include "MapRect.h"
#include "Map_Enum.h"
#include "VLMapSuche.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class KartenParser;
class MapInfoExt;
class ProduktFileStructure;
class SeitenInfo;
class Settings;
class VLSgInfo;
class VLVzInfo;

// The catalogue of the running product: one entry per map or picture, the index (VZ)
// and contents (TKS) themes with the maps filed under them, the atlas pages, and the
// user's favourites and history. `init` loads the product's catalogue on the parser's
// worker thread and ends each load with exactly one `signalMapManagerFinished()`.
// Every lookup by map id first cuts the id at its first "#"; unknown ids give null, an
// empty text, an empty list or false.
class VLMapManager : public QObject, public VLMapSuche
{
    Q_OBJECT

public:
    // The tables the parser fills. Between handing the bytes to the parser and the
    // parser's report only the parse touches them.
    struct Tables
    {
        QMap<QString, MapInfoExt *> mapInfos;
        QMap<QString, SeitenInfo *> seitenInfos;
        QMap<int, QString> vzThemen;
        QMap<int, QStringList> vzUnterthemen;
        QMap<QString, QStringList> vzMapIds;
        QMap<int, QStringList> vzDoppelseiten;
        QMap<int, QString> tksThemen;
        QMap<int, QStringList> tksUnterthemen;
        QMap<QString, QStringList> tksMapIds;
        QMap<QString, QStringList> stichworte;
    };

    VLMapManager();
    ~VLMapManager() override;

    // The running product's files: atlas id, catalogue file and map folders. Not owned.
    void setProdukt(const ProduktFileStructure *files) { m_files = files; }
    const ProduktFileStructure *produkt() const { return m_files; }
    QString atlasId() const;
    // The number of the index category of a main-theme name, created when missing; the
    // running product hands over its category table's, which the parse calls on its
    // worker thread. -1 without one.
    void setVzKeyFrom(std::function<int(const QString &)> keyFrom) { m_vzKeyFrom = std::move(keyFrom); }
    int vzKeyFrom(const QString &name) const { return m_vzKeyFrom ? m_vzKeyFrom(name) : -1; }
    // Marks a subject group as used by a map; the running product hands over its subject
    // group table's, which the parse calls on its worker thread. Nothing happens without one.
    void setSgMarkUsed(std::function<void(int)> markUsed) { m_sgMarkUsed = std::move(markUsed); }
    void sgMarkUsed(int group) const
    {
        if (m_sgMarkUsed)
            m_sgMarkUsed(group);
    }

    // The running product's index-category and subject-group tables, which the parse
    // extends (keyFrom, markUsed) and the map lists show beside the maps. The product
    // hands them over with the catalogue; not owned. Setting them also sets the two
    // hooks above to them. Null until handed over.
    void setCategoryTables(VLVzInfo *categories, VLSgInfo *groups);
    VLVzInfo *categoryTable() const { return m_categories; }
    VLSgInfo *subjectGroupTable() const { return m_groups; }

    Tables &tables() { return m_tables; }
    const Tables &tables() const { return m_tables; }
    // Kind of a blend group by its name; names of the extra contents themes by flag.
    const QMap<QString, int> &variantenTypen() const { return m_variantenTypen; }
    const QMap<Map_Enum, QString> &kategorieNamen() const { return m_kategorieNamen; }

    // Loads the catalogue: empties every table, registers "default", starts the parse
    // and restores favourites and history. A parse still running is stopped first.
    void init();
    // Kind 10 reads the catalogue file and hands it to the parser.
    void get(int kind);
    void setMapInfoFromPelto(QMap<QString, MapInfoExt *> *table);
    // Deletes every catalogue entry.
    void cleanUp();
    // Stops the parser's worker thread.
    void deinitialize();
    // True between `init` and the end of its load.
    bool isLoading() const { return m_parser != nullptr; }

    MapInfoExt *mapInfoExt(const QString &id) const;
    MapInfoExt *getMapInfo(const QString &id) const { return mapInfoExt(id); }
    bool has(const QString &id) const { return mapInfoExt(id) != nullptr; }
    bool getStatus(const QString &id, Map_Enum flag) const;
    bool has3D(const QString &id) const { return getStatus(id, MapHas3D); }
    QStringList getMapIdList(QFlags<Map_Enum> flags) const;
    QStringList allMapId() const;
    QString titelFrom(const QString &id) const;
    QString titelExtFrom(const QString &id) const;
    QString unterThemaFrom(const QString &id) const;
    QString getSeitenIdFrom(const QString &id) const;
    SeitenInfo *getSeitenInfo(const QString &pageId) const;
    QString getSeitenTitel(const QString &pageId) const;
    QStringList seitenIdList() const;
    static bool isSeitenId(const QString &id);
    QStringList doppelseiten(int vz) const;
    // Index category number → its theme title, in ascending number order.
    const QMap<int, QString> &vzThemaMap() const { return m_tables.vzThemen; }
    QString themaVZ(int vz) const;
    QString themaTKS(int tks) const;
    QStringList vzUnterthemaList(int vz) const;
    QStringList unterthemaList(int tks) const;
    // Sub-theme n of a VZ theme, counted from 0, and of a TKS theme, counted from 1;
    // "Kein Unterthema vorhanden" when the theme has none, "" for an index outside.
    QString unterthemaVZ(int vz, int n) const;
    QString unterthemaTKS(int tks, int n) const;
    QStringList mapIdListFromVZId(int main, int sub) const;
    QStringList mapIdListFromTKSId(int main, int sub) const;
    // Reads "<map id>#<main>.<sub>"; false, the outputs untouched, for any other form.
    static bool htutId(const QString &id, int *main, int *sub);
    static bool vzhtutId(const QString &id, int *main, int *sub) { return htutId(id, main, sub); }
    static QString entryKey(int main, int sub);
    // The frames of the maps on an atlas page, from the page's frame file "K_<page id>.ini"
    // scaled to its page picture, keyed by map id. The table of the last page asked for
    // is kept and answered again for the same page id without reading the files.
    QMap<QString, MapRect> getMapRectInfo(const QString &pageId);
    bool hasBasisReference() const { return !m_basisReference.isEmpty(); }
    QString basisReference() const { return m_basisReference; }
    void setBasisReference(const QString &id) { m_basisReference = id; }

    // Where a map's files stand: unpacked in the material folder, still in its archive
    // there, or neither. The empty id, "default" and a manager without product count as
    // present.
    enum class Availability { Present, Packed, Missing };
    Availability availability(const QString &id) const;
    bool isPacked(const QString &id) const { return availability(id) == Availability::Packed; }
    bool isMissing(const QString &id) const { return availability(id) == Availability::Missing; }
    QStringList missingMaps() const;
    // Map id → the version of its description file's "VERSION" line.
    QMap<QString, QString> mapVersions(bool) const;
    static QString versionLine(const QString &path);

    static QString getPlainText(const QString &html);
    static QString getKartentitel(const QString &title, const QString &subtitle, const QString &variantSubtitle);

    // Favourites, sorted by page and figure, and history, newest first.
    QStringList favoriten() const { return m_favoriten; }
    QStringList verlauf() const { return m_verlauf; }
    void addToFavoriten(const QString &id);
    void removeFromFavoriten(const QString &id);
    bool isFavorit(const QString &id) const;
    void addToVerlauf(const QString &id);
    void removeFromVerlauf(const QString &id);
    // Both lists of the product's atlas id from the settings ("maps/<atlas id>"), and back.
    void restoreData();
    void saveData();
    // The ids ordered by the five characters from position 11 (figure and variant),
    // stable for equal keys.
    static QStringList sortAbbildung(const QStringList &ids);


signals:
    void signalMapManagerFinished();
    // The catalogue file cannot be opened or is no catalogue: the product has no maps to
    // list. Sent just before the load's signalMapManagerFinished.
    void signalCatalogueUnreadable(const QString &file);
    // The favourites or the history changed: the map browser shows them again.
    void signalFavoritenChanged();
    void signalVerlaufChanged();

public slots:
    void slotWorkerFinished(int code);

private:
    static QString cut(const QString &id);
    void stopParser();
    void clearTables();

    const ProduktFileStructure *m_files = nullptr;
    std::function<int(const QString &)> m_vzKeyFrom;
    std::function<void(int)> m_sgMarkUsed;
    VLVzInfo *m_categories = nullptr;
    VLSgInfo *m_groups = nullptr;
    QString m_mapRectSeitenId;
    QMap<QString, MapRect> m_mapRectCache;
    Tables m_tables;
    QMap<QString, int> m_variantenTypen;
    QMap<Map_Enum, QString> m_kategorieNamen;
    Settings *m_settings;
    QStringList m_favoriten;
    QStringList m_verlauf;
    KartenParser *m_parser = nullptr;
    QString m_basisReference;
};
