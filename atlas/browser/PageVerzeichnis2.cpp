/*
 * Lists the whole index at once: initialize fills the strip, has setContent append the subtopics
 * of each category to one title model, builds the cover flow and chooses the strip row last. Each
 * title row with a known map carries an entry id, and the later queries for title, number and maps
 * work from that id alone through the entry helpers. A pending id left by an earlier choice is
 * matched while the rows are appended, so the fill also decides the selection.
 */
#include "PageVerzeichnis2.h"
#include "ui_PageVerzeichnis2.h"

#include "CfScene.h"
#include "EntryPageSupport.h"
#include "HighlightScrollBar.h"
#include "KartenTitelWidget3.h"
#include "ListPageSupport.h"
#include "ListView.h"
#include "MapInfoExt.h"
#include "MyListModel.h"
#include "MyUI.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "ViewsWidgetUi2.h"

#include <QItemSelectionModel>
#include <QListView>

PageVerzeichnis2::PageVerzeichnis2(QWidget *parent)
    : QWidget(parent)
    , ContentHelper2(this)
    , ui(new Ui::PageVerzeichnis2)
{
    setUpListPage(*this, *ui, QStringLiteral("PageVerzeichnis2"), [this] {
        MyUI::adaptLayout({ui->verticalLayout_3, ui->horizontalLayout, ui->verticalLayout});
        ui->topBar->listView()->setFlow(QListView::TopToBottom);
    });
}

PageVerzeichnis2::~PageVerzeichnis2()
{
    delete ui;
}

void PageVerzeichnis2::initUi()
{
    MyUI::instance()->initUi(ui);
    if (mScene)
        mScene->setTopBottomColor(SCol::c(170), SCol::c(160));
}

void PageVerzeichnis2::retranslateUi()
{
    // The title list panel's own retranslation empties its caption: the caption follows.
    ContentHelper2::retranslateUi();
    setTableCountLabel(tr("Titel"), false);
}

// --- Filling ----------------------------------------------------------------------------

void PageVerzeichnis2::initialize(int row)
{
    ui->topBar->setContent(mVzInfo, 1);
    ui->wTopBar->setMaximumHeight(ui->topBar->maximumHeight());

    ContentHelper2::initialize(row);
    setContent(row);

    buildCoverFlow();
    if (mScene) {
        mScene->setThumbnailFileList(mCoverFlow.files, mCoverFlow.ids, nullptr);
        mScene->setThumbnailIdMap(mCoverFlow.titles);
    }

    // Comes last, so that whatever reacts to the chosen row finds the titles and the cover flow
    // already filled.
    chooseStripRow(*this, row);
}

void PageVerzeichnis2::buildCoverFlow()
{
    // Emptied first: without a catalogue or an index the getters then return an empty sequence
    // instead of the previous one.
    mCoverFlow = EntryPageSupport::CoverFlow();
    VLMapManager *maps = mapManager();
    if (!maps || !mVzInfo)
        return;
    // Walked in the strip's order, so that the wheel turns through the categories as
    // the strip lists them.
    mCoverFlow = EntryPageSupport::coverFlow(*maps, EntryPageSupport::kIndexFiling, mVzInfo->vzOrderMap()->values(),
                                             platzhalter());
}

// The argument is ignored: the list covers the categories of the whole index, so a category press
// refills the same rows.
void PageVerzeichnis2::setContent(int)
{
    MyListModel *model = ui->table->model();
    // setTableContent selects row 0 only when nothing is selected, so a selection left from the
    // old rows would get in its way.
    ui->table->table()->clearSelection();
    model->clear();
    if (VLMapManager *maps = mapManager()) {
        const QList<int> categories = maps->vzThemaMap().keys();
        for (int category : categories)
            setTableContent(model, category, maps->vzUnterthemaList(category));
    }
    emit model->layoutChanged();
    ui->table->setVisible(true);
    if (mKtWidget)
        mKtWidget->setVisible(true);
    setTableCountLabel(tr("Titel"), false);
}

// Appends rows behind those of earlier categories and settles the selection after each category.
// The row number in the model is therefore not j; only the entry id ties a row to its category and
// position.
void PageVerzeichnis2::setTableContent(MyListModel *model, int category, const QStringList &subtopics)
{
    if (!model)
        return;
    VLMapManager *maps = mapManager();
    QColor colour = mVzInfo ? mVzInfo->color(category) : SCol::c(250);
    adjustColorBrightness(colour);

    int remembered = -1;
    for (int j = 0; j < subtopics.size(); ++j) {
        const QStringList mapIds = maps ? maps->mapIdListFromVZId(category, j) : QStringList();
        auto *row = new TitelItem{subtopics.at(j), QIcon(), QString(), QString()};
        // A non-empty list can only have come from the catalogue, so maps is not null where it is
        // used here.
        const MapInfoExt *entry = mapIds.isEmpty() ? nullptr : maps->mapInfoExt(mapIds.first());
        if (entry) {
            row->icon.addPixmap(drawIcon(entry->seite, colour), QIcon::Normal, QIcon::Off);
            // For category 3, the first subtopic (j = 0) with first map "M7" gets the id "M7#3.0".
            // A subtopic without a known first map keeps an empty id and no icon, but still gets
            // its row, so the row counts of rows() hold.
            row->id = EntryPageSupport::entryId(entry->id, category, j);
        }
        model->append(row);
        if (!mPendingId.isEmpty() && mPendingId == row->id) {
            remembered = model->rowCount() - 1;
            // Cleared at the first match, so a later row or refill cannot claim the selection
            // again.
            mPendingId.clear();
        }
    }

    // An empty category ends here only while the model has no rows at all; behind earlier rows it
    // goes on, and row 0 then means the first row of the whole list.
    if (remembered < 0 && model->rowCount() == 0)
        return;
    const int target = remembered >= 0 ? remembered : 0;
    if (!mCategoryFromUser) {
        // The first fill selects nothing; the page's own selection comes with the
        // category press that follows.
        mCategoryFromUser = true;
        return;
    }
    // One title at a time: a row found by the pending id replaces the selection, and a
    // later category's fill leaves it in place instead of adding row 0 beside it.
    QItemSelectionModel *selection = ui->table->table()->selectionModel();
    if (remembered >= 0)
        selection->select(model->index(target, 0), QItemSelectionModel::ClearAndSelect);
    else if (!selection->hasSelection())
        selection->select(model->index(target, 0), QItemSelectionModel::Select);
}

void PageVerzeichnis2::setListContent(const QString &id)
{
    EntryPageSupport::showEntryMaps(*this, EntryPageSupport::kIndexFiling, id);
}

// --- Queries ----------------------------------------------------------------------------

int PageVerzeichnis2::verzeichnisId(const QString &id)
{
    return EntryPageSupport::entryNumber(id);
}

QString PageVerzeichnis2::titel(const QString &id)
{
    return EntryPageSupport::entryTitle(*this, EntryPageSupport::kIndexFiling, id);
}

QStringList PageVerzeichnis2::idList(const QString &id)
{
    return EntryPageSupport::entryMapIds(*this, EntryPageSupport::kIndexFiling, id);
}

// Number of title rows that stand before the category, found by adding up the lists of the lower
// category numbers. With 4, 2 and 5 subtopics in categories 0 to 2, category 2 starts at row 4 + 2
// = 6. Category 0, a negative number or no catalogue gives 0.
int PageVerzeichnis2::rows(int category)
{
    VLMapManager *maps = mapManager();
    int row = 0;
    for (int i = 0; maps && i < category; ++i)
        row += maps->vzUnterthemaList(i).size();
    return row;
}

int PageVerzeichnis2::rowfrom(int category)
{
    return stripRow(mVzInfo ? mVzInfo->vzOrderMap() : nullptr, category);
}

// --- Events -----------------------------------------------------------------------------

void PageVerzeichnis2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    markChosenItemsAgain(*this, {mHSBarKtWidget, mHSBarKtThumbsWidget, mHSBarTable});
}

void PageVerzeichnis2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
