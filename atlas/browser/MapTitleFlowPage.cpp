/*
 * Fills a title list and a cover flow from the ids that the subclass returns from `mapIds`. The
 * subclass calls `wire` once its form exists, because filling works on the widgets and the scene
 * stored there. `initialize` then fills the title list through `setContent`, builds the file, id
 * and title lists and gives them to the scene. The halves can differ in length: a map the
 * catalogue does not know gets a frame but no title row.
 */
#include "MapTitleFlowPage.h"

#include "CfScene.h"
#include "EntryPageSupport.h"
#include "ListView.h"
#include "MapInfoExt.h"
#include "MyListModel.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "ViewsWidgetUi2.h"
#include "ui_ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QListView>

MapTitleFlowPage::MapTitleFlowPage(int buttonId, QWidget *parent)
    : QWidget(parent)
    , ContentHelper2(this)
    , mButtonId(buttonId)
{
}

MapTitleFlowPage::~MapTitleFlowPage() = default;

// Either panel may be null; the steps that need it are then left out.
void MapTitleFlowPage::wire(TableWidgetUi2 *table, ViewsWidgetUi2 *views, const QString &sceneName)
{
    setTable(table);
    if (table)
        setDoppelklickSelection(table->table());
    // Only the view area's wheel is used: the area stays on the cover flow.
    setScene(views ? views->mCfScene : nullptr);
    if (mScene) {
        mScene->setObjectName(sceneName);
        mScene->setTopTextPos(QPointF(0, 2));
    }
    if (views)
        views->form()->wViewSelection->hide();
}

void MapTitleFlowPage::styleScene()
{
    if (!mScene)
        return;
    mScene->setTopBottomColor(SCol::c(170), SCol::c(160));
    mScene->setTopTextColor(SCol::c(250));
}

void MapTitleFlowPage::retranslateUi()
{
    // The title list panel's own retranslation empties its caption: the caption follows.
    ContentHelper2::retranslateUi();
    setTableCountLabel(tr("Karten"), false);
}

void MapTitleFlowPage::initialize()
{
    ContentHelper2::initialize(mButtonId);
    setContent(mButtonId);

    mCoverFlowFiles.clear();
    mCoverFlowIds = mapIds();
    mCoverFlowTitles.clear();
    VLMapManager *maps = mapManager();
    const QString placeholder = platzhalter();
    // Every listed map has a frame, a map the catalogue does not know included.
    for (const QString &mapId : qAsConst(mCoverFlowIds)) {
        // Files and ids grow together, so file n belongs to id n. Titles are keyed by id instead
        // and may have gaps.
        mCoverFlowFiles << EntryPageSupport::thumbnailOrPlaceholder(mapId, placeholder);
        if (const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr)
            mCoverFlowTitles.insert(mapId, entry->titel);
    }
    if (!mScene)
        return;
    mScene->setThumbnailFileList(mCoverFlowFiles, mCoverFlowIds);
    mScene->setThumbnailIdMap(mCoverFlowTitles);
    mScene->startCFTimer(CfScene::RepaintTimer);
}

void MapTitleFlowPage::setContent(int)
{
    if (!mTableUi)
        return;
    mTableUi->table()->clearSelection();
    setTableContent(mTableUi->model(), mapIds());
    setTableCountLabel(tr("Karten"), false);
}

void MapTitleFlowPage::setTableContent(MyListModel *model, const QStringList &ids)
{
    if (!model)
        return;
    model->clear();
    VLMapManager *maps = mapManager();
    for (const QString &mapId : ids) {
        const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr;
        if (!entry)
            continue;
        QColor colour = mVzInfo ? mVzInfo->color(entry->verzeichnisId) : SCol::c(250);
        adjustColorBrightness(colour);
        auto *row = new TitelItem{entry->titel, QIcon(drawIcon(entry->seite, colour)), entry->id, QString()};
        model->append(row);
    }
    // With the flag unset, a fill that has rows only sets it and selects nothing; with it set, the
    // first row is selected. An empty list leaves the flag alone.
    if (model->rowCount() > 0) {
        if (!mCategoryFromUser)
            mCategoryFromUser = true;
        else if (mTable && mTable->selectionModel())
            mTable->selectionModel()->select(model->index(0, 0), QItemSelectionModel::Select);
    }
    emit model->layoutChanged();
}

// Asking for a title also recolours the wheel's caption. An unknown map, or a missing category
// table, gives the default colour; only the unknown map gives an empty title.
QString MapTitleFlowPage::titel(const QString &mapId)
{
    VLMapManager *maps = mapManager();
    const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr;
    if (mScene) {
        const QColor colour = entry && mVzInfo ? mVzInfo->color(entry->verzeichnisId) : SCol::c(250);
        mScene->setTopTextColor(colour);
    }
    return entry ? entry->titel : QString();
}
