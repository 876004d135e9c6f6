#pragma once

#include "VLWidget.h"

#include <QSizeF>

#include <functional>

class HeaderWidget;
class LocatorWidget;
class QSplitter;
class QStackedWidget;
class ViewScene2;

namespace Ui {
class VLLocatorWidget2;
}

// The floating navigator panel. Its split page holds the navigators of the two map
// views (view object 1 takes basis(0), view object 2 basis(1)); the view of its normal
// page only shows the navigator scene of the map view on the main window's single-map
// page, which after a split view may be the second. In the split layouts each
// split-page view shows the navigator of the map view at the same place in the main
// window's split page.
class VLLocatorWidget2 : public VLWidget
{
    Q_OBJECT

public:
    explicit VLLocatorWidget2(QWidget *parent = nullptr);
    ~VLLocatorWidget2() override;

    void initUi();
    void retranslateUi();
    // Shows the first map view's navigator on the normal page and follows that page's
    // view size.
    void initialize();

    // The split page's navigators: 0 the first, 1 the second, null otherwise.
    LocatorWidget *basis(int i) const;
    // The navigator widget of the normal page, which holds no navigator state.
    LocatorWidget *normalNavigator() const;

    // −1 single view, 1 side by side, 2 one above the other; other values do nothing.
    void setOrientation(int orientation);
    // −1 on the normal page, else the splitter's orientation (1 or 2).
    int orientation() const;
    // Fits the panel around the shown previews; `size` is the single preview's.
    void resizeWidget(QSizeF size);
    int headerHeight() const;

    HeaderWidget *header() const;
    QStackedWidget *stackedWidget() const;
    QSplitter *splitter() const;

    // The main window's answer to whether its single-map page is shown (true) or its
    // split page; unset, the panel counts as on the single-map page.
    void setSingleMapPageQuery(std::function<bool()> query) { m_singleMapPage = std::move(query); }

public slots:
    // Title-bar clicks: 4 collapses or restores, 14 to 16 (the layout buttons) pull the
    // panel back inside the main window.
    void slotClickedItem(int id);
    void slotResizeView(QSize size);

private:
    // The index in the main window's split page of the pane that shows the map scene;
    // −1 when no view of the scene stands in a splitter.
    int splitIndex(ViewScene2 *mapScene) const;
    // The navigator of the map view that the single-map page shows; the first one when
    // neither is shown there.
    LocatorWidget *singlePageNavigator() const;
    // Whether the main window shows its single-map page; a panel without main window
    // has only the one page.
    bool isSingleMapPage() const;
    void restoreWhenCollapsed();

    Ui::VLLocatorWidget2 *ui;
    std::function<bool()> m_singleMapPage;
};
