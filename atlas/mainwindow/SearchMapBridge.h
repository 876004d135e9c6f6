#pragma once

#include "SearchMapHost.h"

#include <functional>

class VLMainWidgetBasis;
class VLViewControl;
class VLViewObject;

// The main window's answer to what the search window asks of the map views and the layer
// page: the chosen view's map (or variant), its place outline and drawings, both views'
// place highlights, and the layer page's label and content switches.
class SearchMapBridge : public SearchMapHost
{
public:
    using ViewControl = std::function<VLViewControl *()>;

    SearchMapBridge(VLMainWidgetBasis *window, ViewControl views);

    QString shownMapId() const override;
    void showLocation(const RegisterNodeInfoExt &place, bool deferred) override;
    void setItemsPosition() override;
    PathText *placeHighlight(int view) const override;

    bool hasLayerPage() const override;
    bool allTextSelected() const override;
    bool allKSelected() const override;
    void clickLayerButton(int id) override;

private:
    VLViewObject *view(int index) const;

    VLMainWidgetBasis *m_window;
    ViewControl m_views;
};
