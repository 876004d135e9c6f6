/*
 * Fills a page with an atlas's double pages and decides how a chosen page reaches the large
 * preview. `initialize` fills the title list, then the cover flow, and selects the category in the
 * strip last. `changeMapView` either starts unpacking, to be resumed in `slotUnzipFinished`, or
 * goes straight to `changePreview`. `mUnzipPageId`, `mCurrentPageId` and `mFirstPreview` carry the
 * state between these steps. Pages can be stored under two edition ids, so the id a file was found
 * under, not the id asked for, is passed on.
 */
#include "PageDoppelseiten2.h"
#include "ui_PageVerzeichnis2.h"

#include "ApplicationServices.h"
#include "BasisApplication.h"
#include "CfScene.h"
#include "HighlightScrollBar.h"
#include "KartenTitelWidget3.h"
#include "ListPageSupport.h"
#include "ListView.h"
#include "MyListModel.h"
#include "MyUI.h"
#include "PreviewScene.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "SeitenInfo.h"
#include "TableWidgetUi2.h"
#include "TopBarWidget2.h"
#include "Unzip2.h"
#include "UnzipInfo.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "Velmora2Mapper.h"
#include "ViewsWidgetUi2.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Milliseconds. Each call of `changePreview` starts the wait again.
constexpr int kPreviewDelay = 150;
// The one view number for which `showViewSelection` hides the title list and the top strip.
constexpr int kPreviewView = 2;

ApplicationServices *doublePageServices()
{
    return ApplicationServices::instance();
}

// Null when there is no services object, so callers test the result before they build a path.
ProduktFileStructure *productFiles()
{
    return doublePageServices() ? doublePageServices()->productFiles() : nullptr;
}

QString productFile(int id)
{
    return doublePageServices() ? doublePageServices()->productFilePath(id) : QString();
}

} // namespace

PageDoppelseiten2::PageDoppelseiten2(QWidget *parent)
    : QWidget(parent)
    , ContentHelper2(this)
    , ui(new Ui::PageVerzeichnis2)
{
    setUpListPage(*this, *ui, QStringLiteral("PageDoppelseiten2"), [this] {
        MyUI::adaptLayout({ui->verticalLayout_3, ui->horizontalLayout, ui->verticalLayout});
        ui->topBar->listView()->setFlow(QListView::TopToBottom);
        if (mScene)
            mScene->showBookmarkItem(false);
        ui->views->addPreview();
        connectScene();
    });
    // Without an application object no worker is set; `changeMapView` then shows pages directly,
    // without unpacking.
    if (BasisApplication *application = BasisApplication::instance())
        setUnzipWorker(application->unzip());
}

PageDoppelseiten2::~PageDoppelseiten2()
{
    // The timer is created without a parent, so Qt's object tree does not delete it.
    delete mPreviewTimer;
    delete ui;
}

void PageDoppelseiten2::setUnzipWorker(Unzip2 *unzip)
{
    // Drops the connection to the former worker. Otherwise its reports would still arrive here,
    // and setting the same worker twice would run the slot twice per report.
    if (mUnzip)
        disconnect(mUnzip, nullptr, this, nullptr);
    mUnzip = unzip;
    if (unzip)
        connect(unzip, &Unzip2::signalUnzipFinished, this, &PageDoppelseiten2::slotUnzipFinished);
}

void PageDoppelseiten2::initUi()
{
    MyUI::instance()->initUi(ui);
    if (mScene)
        mScene->setTopBottomColor(SCol::c(170), SCol::c(160));
}

void PageDoppelseiten2::retranslateUi()
{
    ContentHelper2::retranslateUi();
    // The title list panel's own retranslation empties its caption: the caption follows.
    setTableCountLabel(tr("Seitentitel"), false);
}

void PageDoppelseiten2::reset()
{
    // Clearing the id matters as much as resetting the scene: `changePreview` skips loading when
    // it is asked for the page it believes is already shown.
    ui->views->previewScene()->reset();
    mCurrentPageId.clear();
    mFirstPreview = true;
}

// --- Ids and files ------------------------------------------------------------------------

bool PageDoppelseiten2::isPathSafeId(const QString &id)
{
    // The "+" also rejects an empty id. "." and ".." consist of allowed characters, so the pattern
    // alone would accept them and they are excluded by name.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return id != QLatin1String(".") && id != QLatin1String("..") && allowed.match(id).hasMatch();
}

QString PageDoppelseiten2::pageTag(const QString &pageId)
{
    // The number is the part between the first and second "_". "X_012_1" gives "012" and then
    // "12"; "X_-01_1" gives -1 as a number and so "U1".
    QString number = pageId.section(QLatin1Char('_'), 1, 1);
    if (pageId.contains(QLatin1Char('-')))
        return QStringLiteral("U%1").arg(qAbs(number.toInt()));
    // Only one zero goes: "005" becomes "05", not "5".
    if (number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    return number;
}

QString PageDoppelseiten2::pageThumbnail(const QString &pageId) const
{
    // Only builds the path, and returns an empty string for an id that must not enter a file name.
    // Whether the file exists is left to the caller.
    ProduktFileStructure *files = productFiles();
    if (!files || !isPathSafeId(pageId))
        return QString();
    return QDir::toNativeSeparators(files->path(QStringLiteral("ThumbnailsSeiten")) + QDir::separator()
                                    + QStringLiteral("T_") + pageId + QStringLiteral(".ialpha"));
}

PageDoppelseiten2::FoundFile PageDoppelseiten2::findPageFile(const QString &pageId, FileKind kind) const
{
    FoundFile result;
    ProduktFileStructure *files = productFiles();
    if (!files)
        return result;
    // Prepares both spellings of the id, whichever one came in. With product "X" and base "B",
    // "B_012_1" gives "X_012_1" and "B_012_1", and "X_012_1" gives the same pair. When the product
    // is the base edition, both candidates are equal.
    const QString product = files->atlasId();
    const QString base = Velmora2Mapper::baseEdition();
    QString own = pageId;
    QString baseId = pageId;
    // An empty product id would be "found" between every two characters.
    if (!product.isEmpty()) {
        own.replace(base, product);
        baseId.replace(product, base);
    }
    for (const QString &candidate : {own, baseId}) {
        // Checked for each candidate after the replacement, because the inserted edition id
        // becomes part of the file name too.
        if (!isPathSafeId(candidate))
            continue;
        const QString path = QDir::toNativeSeparators(kind == PageArchive
                                                          ? files->mapFilePath(candidate, MapFileStructure::MapArchive)
                                                          : files->seitenFilePath(candidate, MapFileStructure::PagePicture));
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            // The id belongs to the file that was found and can differ from `pageId`. Callers go
            // on with it, so that unpacking, frames and picture refer to the same edition.
            result.found = true;
            result.id = candidate;
            result.path = path;
            return result;
        }
    }
    return result;
}

QString PageDoppelseiten2::platzhalter()
{
    // The product's own placeholder counts only if its file exists; otherwise the shared one is
    // used.
    const QString placeholder = productFile(ProduktFileStructure::PagePlaceholder);
    if (!placeholder.isEmpty() && QFileInfo::exists(placeholder))
        return placeholder;
    return ContentHelper2::platzhalter();
}

// --- Filling --------------------------------------------------------------------------------

void PageDoppelseiten2::initialize(int category)
{
    mFirstPreview = true;
    ui->topBar->setContent(mVzInfo, 1);
    // Read after `setContent`, so that a maximum height set along with the content is the one
    // taken over.
    ui->wTopBar->setMaximumHeight(ui->topBar->maximumHeight());

    ContentHelper2::initialize(category);
    setContent(category);

    buildCoverFlow();
    if (mScene) {
        // The three lists run in parallel: one index means the same page in each. The open ids are
        // passed by address, from a member that outlives this call.
        mScene->setThumbnailFileList(mCoverFlowFiles, mCoverFlowIds, &mCoverFlowOpenIds);
        QMap<QString, QString> titles;
        if (VLMapManager *maps = mapManager()) {
            for (const QString &id : qAsConst(mCoverFlowIds))
                titles.insert(id, maps->getSeitenTitel(id));
        }
        mScene->setThumbnailIdMap(titles);
    }

    chooseStripRow(*this, category);
    // Any view but the preview shows the title list and the strip again, in case the preview had
    // hidden them.
    showViewSelection(1);
}

void PageDoppelseiten2::buildCoverFlow()
{
    // All three lists are emptied together and later extended together, which keeps their indexes
    // aligned. Without a catalogue they stay empty.
    mCoverFlowFiles.clear();
    mCoverFlowIds.clear();
    mCoverFlowOpenIds.clear();
    VLMapManager *maps = mapManager();
    if (!maps)
        return;
    const QString placeholder = platzhalter();
    for (const QString &pageId : maps->seitenIdList()) {
        const QString own = pageThumbnail(pageId);
        QString openId = pageId;
        QString file;
        if (!own.isEmpty() && QFileInfo::exists(own)) {
            file = own;
        } else if (!own.isEmpty()) {
            // An edition of the series shows the base edition's thumbnail of the page and
            // opens the page under the base edition's id.
            QString base = own;
            Velmora2Mapper::replaceIfVelmora2(base, Velmora2Mapper::baseEdition());
            QString baseId = pageId;
            Velmora2Mapper::replaceIfVelmora2(baseId, Velmora2Mapper::baseEdition());
            // An unchanged path means there is no other edition to try, since `own` was just found
            // missing. The open id changes only together with the file; a page that ends up with
            // the placeholder keeps its own id.
            if (base != own && isPathSafeId(baseId) && QFileInfo::exists(base)) {
                file = base;
                openId = baseId;
            }
        }
        // A page without a thumbnail gets the placeholder rather than being skipped, so it keeps
        // its place in the sequence.
        mCoverFlowFiles << (file.isEmpty() ? placeholder : file);
        mCoverFlowIds << pageId;
        mCoverFlowOpenIds << openId;
    }
}

void PageDoppelseiten2::setContent(int category)
{
    MyListModel *model = ui->table->model();
    VLMapManager *maps = mapManager();
    // With all titles in one list, the model is emptied here once and `setTableContent` appends
    // category after category. `layoutChanged` follows after the last one.
    if (mAllTitlesInTable) {
        ui->table->table()->clearSelection();
        model->clear();
        if (maps) {
            const QList<int> themes = maps->vzThemaMap().keys();
            for (int theme : themes)
                setTableContent(model, theme, maps->doppelseiten(theme));
        }
        emit model->layoutChanged();
    } else {
        const QStringList pages = maps ? maps->doppelseiten(category) : QStringList();
        // An empty category only hides the lists. The rows of the category before stay in the
        // model, and the caption is not set again.
        if (pages.isEmpty()) {
            ui->table->setVisible(false);
            if (mKtWidget)
                mKtWidget->setVisible(false);
            return;
        }
        // Must come before the fill: `setTableContent` chooses row 0 only when nothing is
        // selected, and clearing afterwards would remove the row it chose.
        ui->table->table()->clearSelection();
        setTableContent(model, category, pages);
    }
    ui->table->setVisible(true);
    if (mKtWidget)
        mKtWidget->setVisible(true);
    setTableCountLabel(tr("Seitentitel"), false);
}

void PageDoppelseiten2::setTableContent(MyListModel *model, int category, const QStringList &pageIds)
{
    if (!model)
        return;
    if (!mAllTitlesInTable)
        model->clear();
    VLMapManager *maps = mapManager();
    QColor colour = mVzInfo ? mVzInfo->color(category) : SCol::c(250);
    adjustColorBrightness(colour);

    int remembered = -1;
    for (const QString &pageId : pageIds) {
        // Pages without a title get no row, so a row number is not a position in `pageIds`.
        const QString title = maps ? maps->getSeitenTitel(pageId) : QString();
        if (title.isEmpty())
            continue;
        auto *row = new TitelItem{title, QIcon(), pageId, QString()};
        row->icon.addPixmap(drawIcon(pageTag(pageId), colour), QIcon::Normal, QIcon::Off);
        model->append(row);
        // The row was just appended, so with five rows now in the model it is row 4. The pending
        // id is cleared once found and therefore selects a row only once.
        if (!mPendingId.isEmpty() && mPendingId == pageId) {
            remembered = model->rowCount() - 1;
            mPendingId.clear();
        }
    }

    if (model->rowCount() > 0) {
        // A fill that begins with the flag unset selects nothing and only sets it; the next fill
        // may select.
        if (!mCategoryFromUser) {
            mCategoryFromUser = true;
        } else {
            // One title at a time: a row found by the pending id replaces the selection, and
            // a later category's fill leaves it in place instead of adding row 0 beside it.
            QItemSelectionModel *selection = ui->table->table()->selectionModel();
            if (remembered >= 0)
                selection->select(model->index(remembered, 0), QItemSelectionModel::ClearAndSelect);
            else if (!selection->hasSelection())
                selection->select(model->index(0, 0), QItemSelectionModel::Select);
        }
    }
    // When all titles share the list, `setContent` emits this once after the last category.
    if (!mAllTitlesInTable)
        emit model->layoutChanged();
}

void PageDoppelseiten2::setListContent(const QString &pageId)
{
    // Maps are listed only while a title is chosen.
    if (!mKtWidget || !mTable || !mTable->selectionModel() || !mTable->selectionModel()->hasSelection())
        return;
    // An empty id leaves the map list as it is, whereas an unknown page or one without map titles
    // empties it.
    if (pageId.isEmpty())
        return;
    VLMapManager *maps = mapManager();
    const SeitenInfo *page = maps ? maps->getSeitenInfo(pageId) : nullptr;
    if (!page || page->kartenTitel.isEmpty()) {
        mKtWidget->reset();
        return;
    }
    // The list is filled before a title is selected in it. The selection is then read back from
    // the view, as it may be empty.
    mKtWidget->setContent(pageId, page->mapIds, -1, -1, true);
    mKtWidget->setSelected(page->kartenTitel.first(), false);

    QAbstractItemView *table = mKtWidget->table();
    const QModelIndexList chosen = table->selectionModel() ? table->selectionModel()->selectedIndexes()
                                                           : QModelIndexList();
    if (chosen.isEmpty())
        return;
    mUpdateHighlight = true;
    // Scrolled first, so that the mark is worked out from the list's final position.
    table->scrollTo(chosen.first(), QAbstractItemView::EnsureVisible);
    updateScrollBar(table, chosen.first());
    QAbstractItemView *thumbs = mKtWidget->thumbs();
    const QModelIndexList thumb = thumbs->selectionModel() ? thumbs->selectionModel()->selectedIndexes()
                                                           : QModelIndexList();
    if (!thumb.isEmpty())
        updateScrollBar(thumbs, thumb.first());
}

// --- Preview --------------------------------------------------------------------------------

void PageDoppelseiten2::changeMapView(const QString &pageId)
{
    if (!VLMapManager::isSeitenId(pageId))
        return;
    // A new choice cancels the wait for the page before: its late report no longer matches in
    // `slotUnzipFinished` and cannot replace the newer preview.
    mUnzipPageId.clear();
    const FoundFile archive = findPageFile(pageId, PageArchive);
    if (archive.found && mUnzip) {
        // Stored before `unzip` is called, so that a report sent during the call already matches.
        // It is the archive's id, since that is the id handed to the worker.
        mUnzipPageId = archive.id;
        mUnzip->unzip(QFileInfo(archive.path).absolutePath(), archive.id,
                      UnzipInfo::DeleteArchive | UnzipInfo::ReportId);
        return;
    }
    // Reached when there is no archive or no worker.
    changePreview(pageId);
}

void PageDoppelseiten2::slotUnzipFinished(const QString &id)
{
    // Reports for other ids, such as a page chosen earlier, are ignored.
    if (VLMapManager::isSeitenId(id) && id == mUnzipPageId)
        changePreview(id);
}

void PageDoppelseiten2::changePreview(const QString &pageId)
{
    PreviewScene *scene = ui->views->previewScene();
    // For the page already shown, only the view switch and the delayed refresh below are carried
    // out.
    if (pageId != mCurrentPageId) {
        QString shown = pageId;
        QString picture;
        bool loadFrames = true;
        const FoundFile found = findPageFile(pageId, PagePicture);
        if (found.found) {
            shown = found.id;
            picture = found.path;
        } else {
            picture = productFile(ProduktFileStructure::DefaultMap);
            // Asked before the scene gets its new picture. If it already shows the default
            // picture, the frames are not loaded again.
            loadFrames = scene->fileId() != QLatin1String("default");
        }
        mCurrentPageId = shown;

        // The frame colour follows the category selected in the strip, or category 0 when none is
        // selected.
        int category = 0;
        if (mTopTable && mTopTable->selectionModel()) {
            const QModelIndexList chosen = mTopTable->selectionModel()->selectedIndexes();
            if (!chosen.isEmpty())
                category = chosen.first().data(MyListModel::IdRole).toInt();
        }
        scene->setColor(mVzInfo ? mVzInfo->color(category) : QColor());
        scene->mPageId = shown;
        if (loadFrames) {
            if (VLMapManager *maps = mapManager())
                scene->setFrames(maps->getMapRectInfo(shown));
        }
        // The first preview after construction, `initialize` or `reset` sets the picture afresh;
        // later ones update the one shown.
        if (mFirstPreview) {
            mFirstPreview = false;
            scene->setFileName(picture, true);
        } else {
            scene->updateByFileName(picture);
        }
    }
    showViewSelection(kPreviewView);

    // Created and connected once, at the first preview. The scene is the receiver, so the
    // connection ends with the scene.
    if (!mPreviewTimer) {
        mPreviewTimer = new QTimer;
        mPreviewTimer->setSingleShot(true);
        mPreviewTimer->setInterval(kPreviewDelay);
        connect(mPreviewTimer, &QTimer::timeout, scene, &PreviewScene::slotUpdate);
    }
    // Restarting merges quick changes: calls at 0 and 100 ms lead to a single refresh at 250 ms.
    if (mPreviewTimer->isActive())
        mPreviewTimer->stop();
    mPreviewTimer->start();
}

// --- Queries --------------------------------------------------------------------------------

int PageDoppelseiten2::verzeichnisId(const QString &pageId)
{
    VLMapManager *maps = mapManager();
    const SeitenInfo *page = maps ? maps->getSeitenInfo(pageId) : nullptr;
    // -1 stands for a page the catalogue does not know.
    return page ? page->vzId : -1;
}

QString PageDoppelseiten2::titel(const QString &pageId)
{
    VLMapManager *maps = mapManager();
    return maps ? maps->getSeitenTitel(pageId) : QString();
}

int PageDoppelseiten2::rowfrom(int category)
{
    return stripRow(mVzInfo ? mVzInfo->vzOrderMap() : nullptr, category);
}

QStringList PageDoppelseiten2::idList(const QString &pageId)
{
    VLMapManager *maps = mapManager();
    const SeitenInfo *page = maps ? maps->getSeitenInfo(pageId) : nullptr;
    // Uses the same condition as `setListContent`: a page without map titles counts as having no
    // maps.
    if (!page || page->kartenTitel.isEmpty())
        return QStringList();
    return page->mapIds;
}

int PageDoppelseiten2::rows(int category)
{
    VLMapManager *maps = mapManager();
    // Adds up the pages of all categories before this one. With 3 pages in category 0 and 5 in
    // category 1, `rows(2)` is 8; `rows(0)` is 0, as is any result without a catalogue.
    int row = 0;
    for (int i = 0; maps && i < category; ++i)
        row += maps->doppelseiten(i).size();
    return row;
}

void PageDoppelseiten2::showViewSelection(int view)
{
    const bool preview = view == kPreviewView;
    ui->wTable->setVisible(!preview);
    ui->wTopBar->setVisible(!preview);
    ContentHelper2::showViewSelection(view);
}

// --- Events ---------------------------------------------------------------------------------

void PageDoppelseiten2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the new size, so that the marks are redone for the
    // resized page.
    markChosenItemsAgain(*this, {mHSBarKtWidget, mHSBarKtThumbsWidget, mHSBarTable});
}

void PageDoppelseiten2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}
