#pragma once

#include "VLMapManager.h"
#include "ViewControl.h"
#include "ViewCursor.h"

#include <QCursor>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class EbenenPage;
class KartenbrowserState;
class Map3DManager2;
class QDomDocument;
class QGraphicsScene;
class QGraphicsView;
class Unzip2;
class VLMapManager;
class MapWindow;
class VLViewObject;

// The one controller of the main window's map views. It creates the view objects
// ("ViewObject1" on the single-map page, "ViewObject2" at the first split layout), puts
// them on the main window's graphics views when the layout changes (14 split horizontal,
// 15 split vertical, 16 single, the active view always in the first pane), keeps which
// one is active and moves the panels and a running drawing tool over to it, repeats pans,
// wheel steps and navigator drags of one split view in the other while zoom
// synchronisation is on, sets the views' cursors and finishes a scene restore once the
// views have loaded their maps.
//
// The window it shows the views in is handed in by the window (setMapWindow); without one
// the view objects stay unattached.
class VLViewControl : public ViewControl, public ViewCursor
{
    Q_OBJECT
public:
    explicit VLViewControl(QObject *parent = nullptr);
    ~VLViewControl() override;

    // The window the views are shown in; `window` is the same object as a QObject, so that
    // the control forgets a window that is deleted.
    template <class Window>
    void setMapWindow(Window *window)
    {
        m_window = window;
        m_windowObject = window;
        windowChanged();
    }
    MapWindow *mapWindow() const;
    // The product's catalogue, asked about each map before it opens; handed in by the
    // product and passed on to the view objects and the relief diagram. Without one every
    // map counts as present.
    void setMapManager(VLMapManager *catalogue);

    // Creates "ViewObject1" on the single-map page's view and makes it active.
    VLViewObject *initialize();
    bool isInitialized() const { return m_initialized; }
    // `existing` when set, else a new, wired view object attached to `view` (may be null).
    VLViewObject *viewObject(VLViewObject *existing, QGraphicsView *view, const QString &name);
    Map3DManager2 *map3DManager();
    void retranslateUi();

    VLViewObject *activeView() const { return m_activeView; }
    VLViewObject *inactiveView() const { return m_otherView; }
    VLViewObject *viewObject1() const { return m_viewObject1; }
    VLViewObject *viewObject2() const { return m_viewObject2; }
    int activeIndex() const { return m_activeIndex; }
    int layoutCode() const { return m_layoutCode; }

    // 1 split horizontal (14), 2 split vertical (15), −1 single view (16).
    void setOrientation(int orientation);
    // A negative index toggles between the two views.
    void activateView(int index);
    bool isSimilarZoom() const { return m_similarZoom; }
    void setSimilarZoom(bool on) { m_similarZoom = on; }
    bool isSimilarView() const;
    void repositionItems();
    void updateViewObject(VLViewObject *view);
    static void setSceneRect(QGraphicsScene *scene, QSize size);
    // Remembered heights of the layer and legend panel, by view object name.
    const QMap<QString, int> &panelHeights() const { return m_panelHeights; }

    // The map of view 1 (`view1` true) or 2; "default" while none is chosen.
    QString mapId(bool view1 = true) const;
    void setMapId(const QString &mapId, bool view1 = true);

    // Map changes: ignored ids, a missing map (download question), unsaved drawings (save
    // question) and a packed map (unpacked first, shown when its last archive is done)
    // are handled before a view switches.
    void changeMapView(VLViewObject *view, const QString &mapId, bool force);
    void showDefaultMap(VLViewObject *view);
    void restoreLastState(KartenbrowserState *state);
    // True when the caller must not go on (the user chose to save the scene first).
    bool saveChangedSzene();
    // The map ids of the id's blend group, or the id alone for a map without variants;
    // empty when the catalogue does not know it.
    QStringList variantenIdListFrom(const QString &mapId) const;
    // Asks once whether the missing maps are to be downloaded; a Yes is passed on as
    // signalDownloadMaps.
    void handleMissingMap(const QStringList &mapIds);
    // Queues the packed maps among the ids on the unpacking worker and awaits them.
    void handlePackedMap(const QStringList &mapIds);
    // Whether the id before "#" may name files of the material folder
    // (MapFileStructure::isSafeId).
    static bool isUsableMapId(const QString &mapId);

    // The unpacking worker whose reports complete a deferred change; the application's
    // shared worker unless a test or the application sets another.
    void setUnzipWorker(Unzip2 *unzip);
    Unzip2 *unzipWorker() const;
    bool isMapChangePending() const { return m_mapChangePending; }
    QString pendingMapId() const { return m_pendingMapId; }
    VLViewObject *pendingView() const;
    QStringList pendingArchives() const { return m_pendingArchives; }
    bool isReliefPending() const { return m_reliefPending; }
    bool isExercisesPending() const { return m_exercisesPending; }
    // Opens the map of a 3D view in the active view and asks for the relief view, which
    // listens to signalShow3DView.
    void show3DView(const QString &mapId);
    void show3DViewVarianten(const QString &mapId);
    bool is3DStarted() const;
    void show3DWidget(bool show);
    // Cleared by parts that change a view's map themselves; set again after the next map.
    bool interactiveChange = true;

    // Cursors: kind 0 the product's own cursor of the id, 1 the Qt cursor registered for
    // it, any other the default cursor.
    // The views' cursor, also as the drawing items ask for it.
    QCursor viewCursor() const override;
    void setViewCursor(const QCursor &cursor, bool active) override;
    void setViewCursor(int kind, int id, bool active) override;
    // The drawing tool's cursor of the chosen view.
    void restoreToolCursor() override;
    QCursor cursor(int kind, int id) const;
    QCursor cursorOf(int kind, int id) const override { return cursor(kind, id); }
    // The product's cursors (kind 0 its own, 1 the Qt ones) by id.
    using CursorLookup = std::function<QCursor(int kind, int id)>;
    void setCursorLookup(CursorLookup lookup) { m_cursorLookup = std::move(lookup); }

    // Scene files. The layout a scene restores: code 14, 15 or 16, the id of the view to
    // make active, the splitter sizes read.
    struct RestoredLayout {
        int layoutCode = 16;
        int activeViewId = 0;
        QList<int> sizes;
    };
    // Appends the "map" manager (layout and views) and, unless `withoutDrawings`, the
    // "paint" manager (each view's drawing) to a scene element.
    void toXml(QDomElement parent, bool withoutDrawings) const;
    // Reads the "map" manager of a scene element into the view objects and the restored
    // layout and marks the views as pending; they finish once their maps have loaded.
    void fromXmlView(const QDomElement &scene);
    // Restores the time slider, then the drawings, of a view after its map has loaded.
    void fromXmlContinue(VLViewObject *view);
    void fromXmlVarianten(VLViewObject *view, const QDomElement &viewElement);
    void fromXmlPaint(VLViewObject *view, const QDomElement &infoElement);
    // Null before the first scene was read.
    const RestoredLayout *restoredLayout() const { return m_restoredLayout.get(); }
    // Takes the layout as a scene file gives it, for a caller that has it from elsewhere.
    void setRestoredLayout(const RestoredLayout &layout) { m_restoredLayout = std::make_unique<RestoredLayout>(layout); }
    // The scene element of a restore in progress; null otherwise.
    QDomElement sceneElement() const { return m_sceneElement; }
    void setSceneElement(const QDomElement &element) { m_sceneElement = element; }
    // A view has a restore waiting for its map.
    bool isLoading() const;
    // Finishes the restore of one view with a pending restore.
    void loading(VLViewObject *view);
    // Starts counting the views of a new restore.
    void clearLoadedViews() { m_loadedViews.clear(); }

    void toolbarMirror(int) {}

signals:
    void signalToolbarClicked(int id);
    void signalShow3DView(const QString &mapId);
    // The exercises of the map are to start (its map is shown, unpacked when it was packed).
    void signalShowAufgaben(const QString &mapId);
    // A new view object, before it is attached to a graphics view: the main window hands
    // it its panels.
    void signalViewObjectCreated(VLViewObject *view);
    // The user chose to download these missing maps: the main window opens its downloads
    // page with them marked.
    void signalDownloadMaps(const QStringList &mapIds);
    // A map chosen by the user is in its view (or was there already): the map browser
    // closes and the map panels come back.
    void signalMapChosen();
    // A view shows a new map: the search results close.
    void signalMapShown(const QString &mapId);

public slots:
    // Opens a map in the active view; before there is a view, the map is only noted.
    void slotChangeMapView(const QString &mapId);
    void slotShow3dView(const QString &mapId);
    // Switches the active view to the map, then asks for its exercises, which the
    // lessons listen for on signalShowAufgaben.
    void slotShowAufgaben(const QString &mapId);
    void slotActiveMap(int index, const QString &text);
    void slotPressView(const QString &name);
    void slotClickedItem(int id);
    void slotLocatorPos(QPointF mapCentre, QPointF delta);
    void slotInternMousePress(QPointF) {}
    void slotInternMouseMove(QPointF offset);
    void slotInternMouseWheel(bool centre, QPointF point);
    void slotInternMouseRelease();
    void slotAddItemForSkin(bool textItem, bool added);
    void slotDeleteItemForSkin(bool textItem, bool deleted);
    void slotUnzipFinished(const QString &mapId);
    // Every unpack report; a failed archive of the awaited change drops that change.
    void slotUnzipped(const QString &mapId, bool ok);
    void slotLoading();
    void slotIndexChangedView(int index, int percentage);

private:
    // The relief diagram opens its window over the map window.
    void windowChanged();
    EbenenPage *layerPage() const;
    // The split view that did not send a synchronisation signal; null outside synchronisation.
    VLViewObject *receiver() const;
    void attach(VLViewObject *view, QGraphicsView *graphicsView, bool fromGeometry);
    void handOverDrawingTool(VLViewObject *from, VLViewObject *to);
    void changeMapViewPrivate(VLViewObject *view, QString mapId, bool force);
    void showMapPrivate(VLViewObject *view, const QString &mapId);
    void showReliefPrivate(const QString &mapId);
    void startExercises(const QString &mapId);
    VLMapManager *mapManager() const { return m_catalogue; }
    // The catalogue's one answer on the map's files; present without a catalogue.
    VLMapManager::Availability availability(const QString &mapId) const;
    int ask(const QString &title, const QString &text);
    void inform(const QString &text);

    VLViewObject *m_activeView = nullptr;
    VLViewObject *m_otherView = nullptr;
    VLViewObject *m_viewObject1 = nullptr;
    VLViewObject *m_viewObject2 = nullptr;
    int m_activeIndex = -1;
    int m_layoutCode = 16;
    bool m_similarZoom = false;
    QDomElement m_sceneElement;
    std::unique_ptr<RestoredLayout> m_restoredLayout;
    QMap<QString, int> m_panelHeights;
    QList<VLViewObject *> m_loadedViews;
    Map3DManager2 *m_map3D = nullptr;
    bool m_initialized = false;
    MapWindow *m_window = nullptr;
    QPointer<QObject> m_windowObject;
    QPointer<VLMapManager> m_catalogue;
    QString m_mapId1 = QStringLiteral("default");
    QString m_mapId2 = QStringLiteral("default");
    CursorLookup m_cursorLookup;

    QPointer<Unzip2> m_unzip;
    bool m_mapChangePending = false;
    QPointer<VLViewObject> m_pendingView;
    QString m_pendingMapId;
    QStringList m_pendingArchives;
    bool m_reliefPending = false;
    bool m_exercisesPending = false;
};
