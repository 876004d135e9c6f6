/*
 * Copies a page's selected rows, view mode and ids into a KartenbrowserState and later replays
 * them through the page's own click handlers. The list restores share one path:
 * restoreViewAndLists switches the view and refills the lists from the category down, then the
 * caller selects the map title and markThumbnail scrolls the thumbnails. Apart from the record,
 * the only state kept here is one process-wide id, the last double page a preview restore showed.
 */
#include "BrowserPageState.h"

#include "CfScene.h"
#include "ContentHelper2.h"
#include "KartenTitelWidget3.h"
#include "KartenbrowserState.h"
#include "MyListModel.h"
#include "PageDoppelseiten2.h"
#include "VLMapManager.h"
#include "ViewSelection.h"
#include "ViewsWidgetUi2.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>

namespace {

// The static is built on first use and lives until the process ends; the returned reference lets
// the callers read, overwrite and clear it.
QString &lastDoublePage()
{
    static QString id;
    return id;
}

// Gives -1 for a null view, a view without a selection model and an empty selection alike. Qt does
// not sort selectedIndexes(), so with several rows selected this is the first one reported, not
// necessarily the topmost.
int firstSelectedRow(const QAbstractItemView *view)
{
    if (!view || !view->selectionModel())
        return -1;
    const QModelIndexList chosen = view->selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

// A row that no longer exists gives an invalid index; it is made current and handed on
// as it is, which clears the current row rather than choosing a wrong one.
QModelIndex makeCurrent(QAbstractItemView *view, int row)
{
    if (!view)
        return QModelIndex();
    const QModelIndex index = view->model() ? view->model()->index(row, 0) : QModelIndex();
    // This emits no clicked signal, which is why the restore operations call the page's click
    // handlers themselves.
    view->setCurrentIndex(index);
    return index;
}

void reveal(QAbstractItemView *view, const QModelIndex &index)
{
    if (view && index.isValid())
        view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

} // namespace

void BrowserPageState::saveListPage(const ContentHelper2 &page, KartenbrowserState &state)
{
    state.topRow = firstSelectedRow(page.topTable());
    state.tableRow = firstSelectedRow(page.table());
    state.mapTitleRow = firstSelectedRow(page.ktWidget() ? page.ktWidget()->table() : nullptr);
    // The -1 of a page without views matches none of the cases 1 to 3 in restoreDoublePage, which
    // then takes its list branch.
    state.viewMode = page.views() ? page.views()->viewSelection()->currentSelection() : -1;
    state.subThemeId = page.currentUnterthemaId();
    state.selectedId = page.currentMapId();
}

void BrowserPageState::saveFlowPage(const ContentHelper2 &page, KartenbrowserState &state)
{
    // Only selectedId is written; the record's other fields keep what they held.
    state.selectedId = page.currentId();
}

void BrowserPageState::restoreListPage(ContentHelper2 &page, const KartenbrowserState &state, bool scrollHook)
{
    // A negative row means that no category was selected at saving time, so there is nothing to
    // replay.
    if (state.topRow < 0)
        return;
    if (state.viewMode == 1 && page.scene())
        page.scene()->goToFrame(state.selectedId);
    restoreViewAndLists(page, state, scrollHook);

    QAbstractItemView *maps = page.ktWidget() ? page.ktWidget()->table() : nullptr;
    const QModelIndex mapRow = makeCurrent(maps, state.mapTitleRow);
    if (page.ktWidget()) {
        // The title is looked up from the saved map id, not read from the row just made current;
        // without a catalogue it is empty.
        VLMapManager *catalogue = page.mapManager();
        page.ktWidget()->setSelected(catalogue ? catalogue->titelFrom(state.selectedId) : QString(), false);
    }
    reveal(maps, mapRow);
    markThumbnail(page);
    // The title press above turned the wheel to the title's first map; the saved map is
    // the one the user had in front.
    if (state.viewMode == 1 && page.scene())
        page.scene()->goToFrame(state.selectedId);
}

void BrowserPageState::restoreDoublePage(PageDoppelseiten2 &page, const KartenbrowserState &state)
{
    // Tested before reset(), so a record without a category leaves the page as it is.
    if (state.topRow < 0)
        return;
    page.reset();
    page.setFirstPreview(false);

    switch (state.viewMode) {
    case 2:
    case 3:
        // Only a non-empty id is remembered. After a restore with id "A", a record without an id
        // shows "A" again.
        if (!state.selectedId.isEmpty()) {
            page.changeMapView(state.selectedId);
            lastDoublePage() = state.selectedId;
        } else {
            page.changeMapView(lastDoublePage());
        }
        return;
    // The frame is chosen by subThemeId here, while restoreListPage passes selectedId.
    case 1:
        if (page.scene())
            page.scene()->goToFrame(state.subThemeId);
        return;
    default:
        break;
    }

    restoreViewAndLists(page, state, false);
    QAbstractItemView *maps = page.ktWidget() ? page.ktWidget()->table() : nullptr;
    const QModelIndex mapRow = makeCurrent(maps, state.mapTitleRow);
    if (page.ktWidget()) {
        // The title is read back from the row that is now current; an invalid index gives an empty
        // string.
        const QModelIndex current = maps ? maps->currentIndex() : QModelIndex();
        page.ktWidget()->setSelected(current.data(MyListModel::TextRole).toString(), false);
    }
    reveal(maps, mapRow);
    markThumbnail(page);
}

void BrowserPageState::restoreFlowPage(ContentHelper2 &page, const KartenbrowserState &state)
{
    if (page.scene())
        page.scene()->goToFrame(state.selectedId);
}

QString BrowserPageState::lastDoublePageId()
{
    return lastDoublePage();
}

void BrowserPageState::forgetLastDoublePageId()
{
    lastDoublePage().clear();
}

void BrowserPageState::restoreViewAndLists(ContentHelper2 &page, const KartenbrowserState &state, bool scrollHook)
{
    if (page.views())
        page.views()->viewSelection()->button(state.viewMode);
    page.setPendingId(state.subThemeId);

    const QModelIndex category = makeCurrent(page.topTable(), state.topRow);
    if (scrollHook)
        page.checkTopTableScroll(0);
    page.topTableItemClicked(category, true);

    // The index is made only now, because the category press above refills this list.
    const QModelIndex title = makeCurrent(page.table(), state.tableRow);
    page.tableItemClicked(title);
    reveal(page.table(), title);
}

void BrowserPageState::markThumbnail(ContentHelper2 &page)
{
    QAbstractItemView *thumbs = page.ktWidget() ? page.ktWidget()->thumbs() : nullptr;
    if (!thumbs || !thumbs->selectionModel())
        return;
    // With nothing selected the thumbnails keep their scroll position.
    const QModelIndexList chosen = thumbs->selectionModel()->selectedIndexes();
    if (!chosen.isEmpty())
        ContentHelper2::updateScrollBar(thumbs, chosen.first());
}
