#pragma once

#include "MainWindow.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

class LegendePage;
class LocationDialog;
class MessageWidget;
class QButtonGroup;
class QTimer;
class Szene;
class Toolbar;
class UtilsWidget;
class VLHomeWidget;
class VLLegendeWidget;
class VLLocatorWidget2;
class UpdateManager;
class VLMapManager;
class VLNetworkManager;
class VLOptionen;
class VLPsdManager;
class VLScene;
class VLResultWidget;
class VLSzeneInputWidget;
class VLTabMenu;
class VLUbersichtenWidget2;
class VLViewControl;
class VLViewObject;
class VLWidget;
class WidgetSelection;
class WirtschaftManager;
class WirtschaftTabMenu;
class ZoomWidget;

namespace Ui {
class VLMainWidget;
}

// The atlas program's main window: a top bar (home, map browser, logo bar, help, search
// line) over a page stack with the single-map page and the split-view page. It owns
// every floating panel of the map page and the large windows of the top bar, creates
// each on first use, and pulls itself and its panels back onto a screen 500 ms after the
// last move or resize. It holds no map logic: the controller connects its buttons and
// search line, and the other parts of the program call its panel accessors.
class VLMainWidgetBasis : public MainWindow
{
    Q_OBJECT

public:
    // `owner` is the running product; the zoom panel gets it.
    explicit VLMainWidgetBasis(const QString &name, QWidget *parent = nullptr, QObject *owner = nullptr,
                               Qt::WindowFlags flags = {});
    ~VLMainWidgetBasis() override;

    // Styling once the product is set up; the controller calls it once.
    void initUi();
    // The form texts, then every existing panel, then the application's own objects.
    virtual void retranslateUi();

    // The running product's view control and catalogue, handed in by the product and
    // passed on to the panels that act on the views or ask about maps; not owned.
    void setViewControl(VLViewControl *views);
    VLViewControl *viewControl() const;
    void setMapManager(VLMapManager *catalogue);
    VLMapManager *mapManager() const;
    // The program's network hub and update service, handed in by the product and passed
    // on to the options and download pages; not owned. Without an update service no
    // update check runs.
    void setNetworkManager(VLNetworkManager *hub);
    void setUpdateManager(UpdateManager *updates);
    UpdateManager *updateManager() const;

    // The panels, each made on first use.
    VLHomeWidget *homeWidget();
    // Whether the home panel was made; asking homeWidget() would make it.
    bool hasHomeWidget() const { return m_homeWidget != nullptr; }
    // The product list the home panel shows; handed to the panel now or when it is made.
    void setProduktWidget(QWidget *list);
    // Hands the running product's catalogue, files, the update service and the unpacking
    // worker to the downloads page, when the home panel exists; again whenever a product's
    // catalogue is loaded.
    void handProductToDownloads();
    // Opens the home panel on its downloads page.
    void showDownloadPage();
    // Follows the dialog that asks for the federal state: its choice is announced and
    // shown on the options page.
    void connectLocationDialog(LocationDialog *dialog);
    VLOptionen *optionenWidget();
    WidgetSelection *widgetSelection();
    VLResultWidget *vlResultWidget();
    VLSzeneInputWidget *vlSzenenInputWidget();
    UtilsWidget *utilsWidget();
    // Whether the tools panel was made; asking utilsWidget() would make it.
    bool hasUtilsWidget() const { return m_utilsWidget != nullptr; }
    ZoomWidget *zoomWidget();
    VLTabMenu *tabMenu();
    VLLegendeWidget *legendeWidget();
    VLLocatorWidget2 *vlLocatorWidget();
    Toolbar *toolbarWidget();
    WirtschaftTabMenu *wirtschaftTabMenu();
    WirtschaftManager *wirtschaftManager();
    VLUbersichtenWidget2 *ubersichtenWidget();
    // The two legend pages: 0 the legend, 1 the graphics; made on first use, kept by this
    // window and shown by the layer and legend panel or the large legend window; null for
    // other indices.
    LegendePage *page(int index);
    // Whether the home panel, the map browser or the search window is shown.
    bool isLargePanelOpen() const;

    // The top bar's buttons by their ids in topBarButtonGroup().
    enum TopBarButton { HomeButton = 0, BrowserButton = 1, MapButton = 2 };
    // The top bar's buttons; made on first call.
    QButtonGroup *topBarButtonGroup();
    // The help button's id in helpButtonGroup().
    enum HelpButtonId { HelpButton = 3 };
    // The help button.
    QButtonGroup *helpButtonGroup() const { return m_helpGroup; }
    VLPsdManager *psdManager() const;
    MessageWidget *messageWidget() const;

    // The signature panel's page of that name and its current page; the panel is made
    // when it does not exist yet.
    LegendePage *wirtschaftPage(const QString &name);
    LegendePage *activePage();

    // The window's geometry (frame excluded) and the height of its top bar, inside which
    // the floating panels keep themselves.
    QRect mainWidgetRect() const override;
    int mainHeaderHeight() const override;

    void setWindowTitleIntern(const QString &title) { setWindowTitle(title); }
    // Sets or clears the stay-on-top hint of `widget` without making its window anew.
    void setFlag(QWidget *widget, bool on);
    void setStayOnTop(bool) {}

    // The map panels: shown or hidden when the map page is entered (`show`) or left, all
    // of them or those the panel chooser leaves on, and put in their default places.
    void showKartenWidgets(bool show);
    void showWidgets(bool show, bool all);
    void repositionKartenWidget(bool force);
    // The measuring windows of the views on screen: each shown while `show` and its legend
    // entry is shown; all of a view hidden while its legend has no measuring symbols.
    void showMessItems(bool show);

    // The existing panels in the order in which a language change retranslates them and
    // a move of the window makes them re-check their places.
    QList<QWidget *> retranslationOrder() const;
    QList<VLWidget *> repositionOrder() const;

    struct RetranslationStep
    {
        QWidget *panel;
        std::function<void()> retranslate;
    };

    Ui::VLMainWidget *form() const { return ui; }
    QTimer *resizeTimer() const { return m_resizeTimer; }
    QTimer *showTimer() const { return m_showTimer; }
    bool isSettled() const { return m_settled; }
    // Closes an open note editor when the map page is left; the frame itself has none.
    virtual void hideNotizEditor() {}
    // Whether the single-map page is shown rather than the split page; the frame alone
    // has only the one page.
    virtual bool isNormalView() const { return true; }
    // A map is about to be replaced by a download: a view that shows it changes to another
    // map. The frame alone has no views.
    virtual void mapDownloadStarting(const QString &mapId) { Q_UNUSED(mapId) }

    // Lets the window follow a map scene: its zoom level and pointer go to the zoom panel,
    // a press ends the highlight of a found place, a deletion by key picks the first tool.
    void connectMapScene(VLScene *scene);
    // Hands a view object the navigator panel, follows its scene and its map changes.
    virtual void connectViewObject(VLViewObject *view);

public slots:
    void setVisible(bool visible) override;
    // Keeps the window and its panels on screen; 500 ms after the last move or resize.
    void slotResizeWidget();
    // The window has settled after its last show or resize.
    void slotShowWidget();
    // The panel chooser's buttons.
    void slotWidgetSelection(int id);
    // Selects the pointer tool of the tools panel.
    void slotButtonClickPointer();
    // A view changed its map: a snapshot frame closes and the highlight of a found place ends.
    virtual void slotViewMapChanged(VLViewObject *view);
    // The highlight of a found place on the map ends.
    void slotEndSearchHighlight();
    // A drawing was deleted by key: the tools panel goes back to its first tool.
    void slotDrawingDeletedByKey();
    // The layer page is about to show a selection over the grey map: the tools panel's
    // switch turns it off.
    void slotGreyMapOff();
    // One of the large panels has closed through its own road.
    virtual void closeWidget(const QString &name) { Q_UNUSED(name) }
    // The map browser has closed: its top-bar button is unchecked, then as any large panel.
    void slotBrowserClosed(const QString &name);

signals:
    // A federal state was chosen, on the options page or in the location dialog.
    void signalBundeslandChanged(const QString &name);

protected:
    // The product's scene manager for the browser's scenes page: handed on now when the
    // browser exists, else when it is made. Not owned.
    void setBrowserSzene(Szene *szene);

    // Without a stored geometry the window has its form's size, drawn for a wide screen, and
    // an earlier start may have stored that size. Shown maximised, the window keeps to the
    // screen's free area the size it returns to when the user un-maximises it.
    void setDefaultGeometry() override;
    void geometryRestored() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectLayerPageToTools();
    // The toolbar's actions go to the view control, when both exist.
    void connectToolbar();
    QList<RetranslationStep> retranslationSteps() const;
    // Centres again the shown panels that were centred for want of a stored place, while
    // the window is still being placed.
    void recentreUnplacedPanels();
    // A maximised window's normal size, fitted to its screen's free area.
    void fitNormalSizeToScreen();
    // The map titles are centred over their views; where the map toolbar or the navigator
    // stands over a title's line, as at their places on a narrow screen, a title is centred
    // in the width they leave free instead.
    void keepTitlesBesidePanels();

    Ui::VLMainWidget *ui;
    VLTabMenu *m_tabMenu = nullptr;
    VLLegendeWidget *m_legendeWidget = nullptr;
    ZoomWidget *m_zoomWidget = nullptr;
    Toolbar *m_toolbar = nullptr;
    WidgetSelection *m_widgetSelection = nullptr;
    UtilsWidget *m_utilsWidget = nullptr;
    QPointer<QWidget> m_produktWidget;
    VLResultWidget *m_resultWidget = nullptr;
    VLUbersichtenWidget2 *m_ubersichtenWidget = nullptr;
    VLHomeWidget *m_homeWidget = nullptr;
    WirtschaftManager *m_wirtschaftManager = nullptr;
    WirtschaftTabMenu *m_wirtschaftTabMenu = nullptr;
    VLSzeneInputWidget *m_szeneInputWidget = nullptr;
    VLLocatorWidget2 *m_locatorWidget = nullptr;
    QPointer<LegendePage> m_legendPages[2];
    QButtonGroup *m_topBar = nullptr;
    QObject *m_owner;
    QButtonGroup *m_helpGroup = nullptr;
    QTimer *m_resizeTimer = nullptr;
    QTimer *m_showTimer = nullptr;
    bool m_shown = false;
    bool m_settled = false;
    QPointer<VLViewControl> m_viewControl;
    QPointer<VLMapManager> m_catalogue;
    QPointer<VLNetworkManager> m_hub;
    QPointer<UpdateManager> m_updates;
    QPointer<Szene> m_browserSzene;
};
