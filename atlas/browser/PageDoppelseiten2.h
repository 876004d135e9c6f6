#pragma once

#include "MapListPage.h"

class CfScene;
class ViewsWidgetUi2;

// The double-page page in its least form: the catalogue's atlas pages by title, one row
// per page id.
class PageDoppelseiten2 : public MapListPage
{
    Q_OBJECT

public:
    using MapListPage::MapListPage;
    // Fills the list from the catalogue; the view number is not used yet.
    void initialize(int view);
    // Back to the first row and the cover flow.
    void reset();
    // Switches the view area, when the page has one, to the view (0 to 3).
    void showViewSelection(int view);

    // The view area and its cover flow; null while the page has none.
    ViewsWidgetUi2 *mViews = nullptr;
    CfScene *mScene = nullptr;
};
