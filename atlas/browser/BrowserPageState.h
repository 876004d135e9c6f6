#pragma once

#include <QString>

class ContentHelper2;
class KartenbrowserState;
class PageDoppelseiten2;

// Writes one browser page's position into the state record carried across a product
// reload, and brings a page back from it. The browser window picks the page; these
// operations only know how a page of each kind keeps its position.
class BrowserPageState
{
public:
    // Pages with category list, title list and map title table (map index, double pages,
    // subject groups): the first selected row of each list (-1 where nothing is selected),
    // the view, the title id and the map id.
    static void saveListPage(const ContentHelper2 &page, KartenbrowserState &state);
    // Favourites and history: the cover flow's front entry.
    static void saveFlowPage(const ContentHelper2 &page, KartenbrowserState &state);

    // Map index and subject groups. The order matters: the wheel before the view switch,
    // the view switch before the lists, the pending title before the category press that
    // refills the title list, each list's current row before the handler that fills the
    // next list, and the scrolling after the fill. `scrollHook` calls the page's
    // `checkTopTableScroll(0)` after the category row is made current.
    static void restoreListPage(ContentHelper2 &page, const KartenbrowserState &state, bool scrollHook);
    // Double pages: a preview shows the saved page again (or, without one, the page the
    // last such restore showed), the cover flow turns to the saved double page, the list
    // view comes back row by row.
    static void restoreDoublePage(PageDoppelseiten2 &page, const KartenbrowserState &state);
    // Favourites and history: the wheel turns back to the saved front entry.
    static void restoreFlowPage(ContentHelper2 &page, const KartenbrowserState &state);

    // The double page the last preview restore showed; empty until then. It outlives
    // every record.
    static QString lastDoublePageId();
    static void forgetLastDoublePageId();

private:
    static void restoreViewAndLists(ContentHelper2 &page, const KartenbrowserState &state, bool scrollHook);
    static void markThumbnail(ContentHelper2 &page);
};
