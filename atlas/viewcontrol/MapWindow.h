#pragma once

class MainGraphicsView;
class QWidget;
class SplitViewPage;
class VLTabMenu;
class VLViewObject;

// The window the map views are shown in, as the view control and the screenshot maker need
// it: the graphics views of the single and the split layout and the panels that follow the
// active view. The main window implements it and hands itself to them.
class MapWindow
{
public:
    virtual ~MapWindow() = default;

    // The window itself, as the parent of dialogs.
    virtual QWidget *windowWidget() = 0;

    // Whether the single-map page is shown (else the split page).
    virtual bool isNormalView() const = 0;
    // The view of the single-map page, and the two views of the split page.
    virtual MainGraphicsView *mapView() = 0;
    virtual MainGraphicsView *view1() = 0;
    virtual MainGraphicsView *view2() = 0;
    virtual SplitViewPage *splitterPage() = 0;

    // The layer and legend panel, which follows the active view.
    virtual VLTabMenu *layerPanel() = 0;
    // Points the panels at the map of the view; `flag` is passed to its legend.
    virtual void setMapInfo(VLViewObject *view, bool flag) = 0;
    // The zoom panel shows the level, and offers fitting the map while the split views'
    // zoom is not synchronised.
    virtual void showZoomLevel(float level) = 0;
    virtual void setFitEnabled(bool enabled) = 0;
    // The tools panel goes back to the pointer.
    virtual void choosePointerTool() = 0;
    // The scene save panel opens, as its toolbar button does.
    virtual void offerSceneSaving() = 0;
};
