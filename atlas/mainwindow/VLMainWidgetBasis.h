#pragma once

#include "MainWindow.h"

class VLHomeWidget;
class VLOptionen;
class VLLocatorWidget2;
class ZoomWidget;
class LegendePage;
class VLTabMenu;
class QButtonGroup;
class UbersichtenWidget2;
class WirtschaftManager;
class WirtschaftTabMenu;
class UtilsWidget;
class VLResultWidget;

// The frame of the atlas main window: the panels it shows, each made on first use with
// the main window as parent.
class VLMainWidgetBasis : public MainWindow
{
    Q_OBJECT

public:
    explicit VLMainWidgetBasis(const QString &name, QWidget *parent = nullptr);
    ~VLMainWidgetBasis() override;

    // The map browser window.
    UbersichtenWidget2 *ubersichtenWidget();
    // The home panel; it keeps its geometry from the first show on.
    VLHomeWidget *homeWidget();
    // The options page of the home panel, made with it.
    VLOptionen *optionenWidget();
    // Whether the home panel, the map browser or the search window is shown.
    bool isLargePanelOpen() const;
    // The search result window.
    VLResultWidget *vlResultWidget();
    // The tools panel of the map views.
    UtilsWidget *utilsWidget();
    // The top bar's checkable buttons: 0 home, 1 map browser, 2 map. Clicking 0 or 1
    // shows or hides its window.
    QButtonGroup *topBarButtonGroup();
    // Shows or hides the panels that belong to the shown map.
    void showKartenWidgets(bool show);
    // The layer and legend tab panel; the view control keeps its height per view. Its
    // legend and graphics pages belong to this window.
    VLTabMenu *tabMenu();
    // The zoom panel of the active view.
    ZoomWidget *zoomWidget();
    // The navigator panel.
    VLLocatorWidget2 *vlLocatorWidget();
    bool kartenWidgetsShown() const { return m_kartenWidgetsShown; }

    // The signature panel and its controller, each made on first use; the controller has
    // no parent and goes with the frame.
    WirtschaftTabMenu *wirtschaftTabMenu();
    WirtschaftManager *wirtschaftManager();
    // The signature panel's page of that name and its current page; the panel is made
    // when it does not exist yet.
    LegendePage *wirtschaftPage(const QString &name);
    LegendePage *activePage();

private:
    UbersichtenWidget2 *m_ubersichtenWidget = nullptr;
    VLHomeWidget *m_homeWidget = nullptr;
    VLResultWidget *m_resultWidget = nullptr;
    UtilsWidget *m_utilsWidget = nullptr;
    QButtonGroup *m_topBar = nullptr;
    WirtschaftTabMenu *m_wirtschaftTabMenu = nullptr;
    WirtschaftManager *m_wirtschaftManager = nullptr;
    VLTabMenu *m_tabMenu = nullptr;
    LegendePage *m_legendePages[2] = { nullptr, nullptr };
    ZoomWidget *m_zoomWidget = nullptr;
    VLLocatorWidget2 *m_locatorWidget = nullptr;
    bool m_kartenWidgetsShown = false;
};
