#pragma once

#include "KartenbrowserState.h"
#include "MapWindow.h"
#include "VLMainWidget.h"

#include <QPointer>

#include <functional>
#include <memory>

class LegendePage;
class MainWindowActions;
class SearchMapBridge;
class MainGraphicsView;
class MapExt;
struct PsdLayerInfoQt;
#include "Szene.h"
class NotizWidget;
class VLTextEditor2;
class QStackedWidget;
class SplitViewPage;
class VLViewControl;
class VLViewObject;

// The main window of the running product and the controller on it. It is the window the
// view control shows its map views in.
class VLSkinManager : public VLMainWidget, public MapWindow
{
    Q_OBJECT

public:
    // `owner` is the running product, which deletes the window.
    VLSkinManager(QWidget *parent, QObject *owner);
    ~VLSkinManager() override;

    // Switches the painting of every map view on or off, when it is not so already.
    void repaintRequest(bool painting);

    // True while the single-map page is shown, false in split view.
    bool isNormalView() const override { return m_normalView; }
    void mapDownloadStarting(const QString &mapId) override;
    // Shows the single-map page (true) or the split page.
    void setNormalView(bool normal);
    // The map view of the single-map page, and the first and second view of the split page.
    MainGraphicsView *mapView() override;
    MainGraphicsView *view1() override;
    MainGraphicsView *view2() override;
    SplitViewPage *splitterPage() override;
    // Points the panels at the map of the view; `flag` is passed to its legend.
    void setMapInfo(VLViewObject *view, bool flag) override;
    QWidget *windowWidget() override { return this; }
    VLTabMenu *layerPanel() override { return tabMenu(); }
    void showZoomLevel(float level) override;
    void setFitEnabled(bool enabled) override;
    void choosePointerTool() override;
    void offerSceneSaving() override;
    // The view the panels follow; null before the first setMapInfo.
    VLViewObject *mapInfoView() const;
    // A product starts: back to the single-map page with view 1 active; the map browser's
    // double pages and the home panel's download list start afresh.
    void reset();
    // At shutdown: the panel chooser and the text tool keep their data, and every panel
    // that remembers its window state saves it.
    void deinitialize();
    // Keeps the map browser's and the search window's state for a reload and hands it
    // out, so that the caller can add the maps of the views.
    KartenbrowserState &saveLastState();
    // Gives the map browser and the search window their saved state back and clears the
    // record; nothing while it holds none.
    void restoreLastState();
    // True after the first catalogue load has set the panels up.
    bool isInitialised() const { return m_initialised; }

    // The running product's scene manager, which names the "letzte Szene" file and reads
    // scene heads; not owned.
    void setSzene(Szene *szene);
    Szene *szene() const { return m_szene; }
    // Whether the scene file was written for the atlas; a file without atlas id counts
    // as one of "570310".
    bool isLastSceneFor(const QString &path, const QString &atlasId) const;
    // Loads a scene file at start; true when it was loaded. The map browser's scenes page
    // does it unless a loader was set (tests set one).
    using SceneLoader = std::function<bool(const QString &file, bool atStart)>;
    void setSceneLoader(SceneLoader loader) { m_sceneLoader = std::move(loader); }
    // The signatures of economy maps and the search items of the running product.
    void setupStempelItems();
    // The product's title, with " - Client Modus" in client mode.
    void setWindowTitleIntern();
    // The running product's title, which the window title shows.
    void setProductTitle(const QString &title)
    {
        m_productTitle = title;
        setWindowTitleIntern();
    }
    // Enables the top-bar button of that id (0 home, 1 map browser, 2 map) when it exists.
    void setEnabled(int id, bool on);
    using VLMainWidget::setEnabled;
    // Home, map-browser button and search line together; off while a lesson runs.
    void setHeaderBarEnabled(bool on);
    // Hides or shows the child of that name, only while it is shown.
    void setWidgetVisible(const QString &name, bool visible);
    // One of the large panels (home, map browser, search) has closed: once none of them
    // is open any more, the top bar's map button brings the map back. The name is not used.
    void closeWidget(const QString &name) override;
    const KartenbrowserState &lastState() const { return m_lastState; }
    // A scene was loaded: the tools panel closes a shown cut-out frame.
    void szeneLaden();
    // Enables the distance-measuring button of the tools panel, when the panel exists.
    void setMessFunktion(bool on);

    // The toolbar follows the map of the view: favourite mark and the buttons that need
    // something of the map (3D view, exercises, web page, Coach, globe program).
    void setToolbar(VLViewObject *view);
    void setToolbarFor(const MapExt *map);
    // The view's legend goes to the tab panel and the large legend window.
    void setLegende(VLViewObject *view);
    // The legend pages: 0 the legend, 1 the graphics, whose entries open as a picture on
    // view 1; null for other indices.
    LegendePage *page(int index);
    // Sizes the legend tab panel: 400 × scale wide, 800 × scale for mode 1 while the
    // legend page's enlarge button is checked.
    void setSizeTabMenu(int mode);
    // The enlarged-legend state shared by every caller in the process.
    static bool isLegendeEnlarged();

    // The note editor, made on first use.
    VLTextEditor2 *textEditor();
    // Opens the note editor on the note; a null note is ignored.
    void editNotizText(NotizWidget *note);
    // Closes an open note editor as its close label would; nothing while it is hidden or
    // not made yet.
    void hideNotizEditor() override;
    // Retranslates the note editor.
    void retranslateUiChilds();
    // The frame's texts, then the window title and the economy signatures, whose group
    // titles are read in the interface language.
    void retranslateUi() override;

    // Lets the window answer what the view control reports: a chosen map closes the map
    // browser, a shown one the search results, and maps to download open the downloads page.
    void connectViewControl(VLViewControl *views);
    // Besides what the frame follows, the panels follow the view's map, the measuring
    // button its scale and the shown variant its time slider.
    void connectViewObject(VLViewObject *view) override;

public slots:
    // The catalogue is loaded: the window is set up for it, then signalInitialized().
    void slotInitialize();
    // Opens the scene remembered for this start, or the map browser.
    void slotStart();
    // An action of a map view's toolbar (a MapAction::Id): SaveScene opens the scene save
    // panel; SceneRead applies a read scene's layout and loads each view's map again.
    void slotToolbarClicked(int id);
    // The time slider of a variant map moved to `percent` inside `segment` (from 1): the
    // variant now shown becomes the chosen view's variant index, and legend and title
    // follow it.
    void slotIndexValueChanged(int segment, int percent);
    // A federal state was chosen: the toolbar's web portal button ("TB_Website") is
    // offered outside Bavaria only. The name is not used; the options hold the choice.
    void slotBundeslandChanged(const QString &name);
    // The enlarge button of a legend page: the legend widens or narrows.
    void slotLegendeResize();
    // A graphics entry of the legend, shown as a picture over the chosen view.
    void slotShowLargeLegendeItem(const PsdLayerInfoQt *entry);
    // A map was chosen for a view: an open map browser closes through its own road, which
    // brings the map panels back; otherwise only its top-bar button is unchecked.
    void slotMapChosen();
    // A view shows a new map: an open search window closes, and the map panels come back.
    void slotMapShown();
    // Opens the home panel's downloads page with the maps marked, and has the page report
    // a download still running.
    void slotDownloadMaps(const QStringList &mapIds);
    // A view changed its map: the panels follow it, then what the frame does.
    void slotViewMapChanged(VLViewObject *view) override;

signals:
    void signalInitialized();

private:
    QStackedWidget *pages();
    void applyRestoredLayout();
    // Makes the "letzte Szene" file the pending start-up scene when it may be shown;
    // false when there is none for this atlas.
    bool pickLastScene();
    // From the split page back to the single view, view 1 active on it.
    void leaveSplitPage();
    bool loadStartupScene(const QString &file);

    QPointer<VLTextEditor2> m_textEditor;
    std::unique_ptr<SearchMapBridge> m_searchMapBridge;

    bool m_normalView = true;
    QStackedWidget *m_pages = nullptr;
    MainGraphicsView *m_mapView = nullptr;
    SplitViewPage *m_splitterPage = nullptr;
    QPointer<VLViewObject> m_mapInfoView;
    // The time-slider segment last reached in full; back to 0 with every setMapInfo.
    int m_sliderSegment = 0;
    KartenbrowserState m_lastState;
    bool m_initialised = false;
    QPointer<Szene> m_szene;
    SceneLoader m_sceneLoader;
    QString m_productTitle;

    // ---- The actions of the top bar, the help button, the map toolbar and the search
    // line: each forwards to the window's router (MainWindowActions), which documents them ----
public:
    void setProgramFolder(const QString &folder);
    void suchen(const QString &text);
    QString showDoppelseite(const QString &number);

public slots:
    void slotTopBarButtonClicked(int id);
    void slotAfterTopBarClick(int id);
    void slotKartenButtonClicked(int id);
    void slotSuchen();

private:
    MainWindowActions *m_actions;
};
