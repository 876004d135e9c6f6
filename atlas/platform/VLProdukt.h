#pragma once

#include "MapCatalogue.h"
#include "ProduktFileStructure.h"

#include <QCursor>
#include <QMap>
#include <QObject>

class LektionenManager;
class ProductDetailInfo;
class Szene;
class UpdateManager;
class VLMapManager;
class VLNetworkManager;
class VLPlattform2;
class VLPsdManager;
class VLSgInfo;
class VLSkinManager;
class VLViewControl;
class VLVzInfo;

// The running atlas product: it owns the product's catalogue, view control, main window,
// lessons, skin images, category tables, scene files and cursors, each made on first use;
// it brings a product up after the platform chose it, switches to another product in
// place, and saves the last scene when the user quits. The platform makes it once and
// keeps it for the whole run.
class VLProdukt : public QObject, public ProduktFileStructure, public MapCatalogue
{
    Q_OBJECT

public:
    // `platform` receives the main window's quit and ready reports; it is not the parent.
    explicit VLProdukt(VLPlattform2 *platform = nullptr);
    ~VLProdukt() override;

    // True from the end of the first product start on.
    bool isRunning() const { return m_running; }

    // Starts or switches to the product of the record; a null record starts nothing.
    void initialize(ProductDetailInfo *record);
    // Second half of a start, once the archives are unpacked.
    void initializeContinue();
    // Style sheet, skin image and cursors of the product.
    void setAppStyle();
    void initializeCursor();
    // The product's own cursor of an id, the standard cursor of an id; an arrow for an
    // id not in the map.
    QCursor ownCursor(int id) const;
    QCursor qtCursor(int id) const;

    // A request to quit while the product runs.
    void exit();
    // Reloads catalogue and tables after the material folder or the content changed.
    void reinitialize();
    // Closes a running lesson.
    void checkLessonState();
    // Keeps the material folder of the product's atlas.
    void saveData();
    void retranslateUi();
    // Shutdown bookkeeping of the product.
    void deinitialize();

    QString aId() const { return atlasId(); }
    QString runningAtlasId() const override { return aId(); }
    // The catalogue that map records ask; installed once the product starts.
    MapInfoExt *mapInfoExt(const QString &id) override;
    QString thumbnailFolder() const override;
    // The product's title, or the application name without a product.
    QString titel() const;
    ProductDetailInfo *currentRecord() const { return m_record; }

    // The program's network hub and update service, handed in by the platform; not owned.
    // The product passes them on to its main window and the update service gets the
    // catalogue. Without an update service no update check runs.
    void setNetworkManager(VLNetworkManager *hub);
    void setUpdateManager(UpdateManager *updates);

    VLViewControl *viewControl();
    VLSkinManager *skinManager();
    bool hasSkinManager() const { return m_skinManager != nullptr; }
    VLMapManager *mapManager();
    Szene *szene();
    LektionenManager *lessonManager();
    VLPsdManager *psdManager();
    VLVzInfo *vzInfo();
    VLSgInfo *sgInfo();

public slots:
    // The unpacking worker is done.
    void slotFinishedAll();
    // The last step of a start: running, the federal-state dialog, the main window's start.
    void slotContinueInitialize();
    // The last step of quitting while the product runs.
    void slotShutdown();
    // Publisher tool: the starter scene of the map in view 1.
    void slotSaveStarterSzene();
    // "Aufgaben" on a map: the exercises of the map the main view now shows.
    void slotShowAufgaben(const QString &mapId);

signals:
    // A start was declined: 1 the running product was chosen again, 3 the user saves the
    // current scene first.
    void signalAtlasCode(int code);

private:
    // The skin image did not load: tell the user, and delete the file when it is damaged.
    void reportSkinFailure(const QString &path);
    // The catalogue cannot be read: the user learns which file, the program goes on.
    void reportCatalogueFailure(const QString &path);
    bool m_running = false;
    VLPlattform2 *m_platform;
    VLVzInfo *m_vzInfo = nullptr;
    VLSgInfo *m_sgInfo = nullptr;
    Szene *m_szene = nullptr;
    LektionenManager *m_lessonManager = nullptr;
    VLMapManager *m_mapManager = nullptr;
    VLSkinManager *m_skinManager = nullptr;
    VLPsdManager *m_psdManager = nullptr;
    VLViewControl *m_viewControl = nullptr;
    VLNetworkManager *m_hub = nullptr;
    UpdateManager *m_updates = nullptr;
    ProductDetailInfo *m_record = nullptr;
    QMap<int, QCursor> m_ownCursors;
    QMap<int, QCursor> m_qtCursors;
};
