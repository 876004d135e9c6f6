/*
 * Keeps a browser page's category list, title list, cover-flow scene and map title widget on the
 * same choice. The setters wire the widgets to mPrivate, which is receiver or context of the
 * connections. A choice runs down from topTableItemClicked() to tableItemClicked(), which sends
 * the scene to the frame; the other way, frontFrame() takes the frame in front and selects its
 * category and title. mCurrentId holds that frame's id, and mUpdateHighlight lets one scroll step
 * place a list's mark anew. Catalogue and view control may be handed in before or after the
 * widgets.
 */
#include "ContentHelper2.h"

#include "ApplicationServices.h"
#include "CfScene.h"
#include "ContentHelperPrivate2.h"
#include "FlickCharm.h"
#include "HighlightScrollBar.h"
#include "KartenTitelWidget3.h"
#include "ListView.h"
#include "MyListModel.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "TableWidgetUi2.h"
#include "TagPainter.h"
#include "TopBarWidget2.h"
#include "VLMapManager.h"
#include "VLViewControl.h"
#include "VLVzInfo.h"
#include "ViewsWidgetUi2.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>

#include <cmath>

namespace {

// The mark of the chosen item on a list's highlight bar.
constexpr int kMarkCategory = 0;
constexpr int kMarkColour = 200;
// Scrolls a title list or a map title table back to its start.
constexpr int kBackToStart = 23;

ApplicationServices *services()
{
    return ApplicationServices::instance();
}

// Gives an invalid index for a null view, a view without selection model and an empty selection,
// as value(0) of an empty list is a default QModelIndex. Callers need to test nothing but
// isValid().
QModelIndex firstSelected(const QAbstractItemView *view)
{
    if (!view || !view->selectionModel())
        return QModelIndex();
    return view->selectionModel()->selectedIndexes().value(0);
}

} // namespace

ContentHelper2::ContentHelper2(QObject *parent)
    : mPrivate(new ContentHelperPrivate2(this, parent))
{
}

// Deleting mPrivate ends the connections that have it as receiver or context, among them the
// lambdas that capture this object. The charms are made without a parent in addCharm() and so are
// deleted here, while the scroll bars belong to their lists.
ContentHelper2::~ContentHelper2()
{
    delete mPrivate;
    delete mTopTableCharm;
    delete mTableCharm;
    delete mKtTableCharm;
    delete mKtThumbsCharm;
}

QString ContentHelper2::themePath() const
{
    ProduktFileStructure *files = services() ? services()->productFiles() : nullptr;
    return files ? files->themePath() : QString();
}

QString ContentHelper2::noSubtopicText()
{
    return QStringLiteral("Kein Unterthema vorhanden");
}

// --- Virtual operations: the defaults -------------------------------------------------

QString ContentHelper2::platzhalter()
{
    return services() ? services()->productFilePath(ProduktFileStructure::PlaceholderThumbnail) : QString();
}

// With mCurrentId cleared, frontFrame() accepts the next map id even if it is the one that was in
// front before.
void ContentHelper2::initialize(int)
{
    mCurrentId.clear();
    if (mViews)
        mViews->initialize(0);
    if (mScene)
        mScene->setResourcenPath(themePath());
    if (mTableUi)
        mTableUi->slotBtnClicked(kBackToStart);
    if (mKtWidget)
        mKtWidget->slotBtnClicked(kBackToStart);
}

// The default takes the category number as the row of the category list. isSameVerzeichnis()
// checks the result against the model's rows, so a negative or too large answer is allowed.
int ContentHelper2::rowfrom(int category)
{
    return category;
}

void ContentHelper2::changeMapView(const QString &)
{
}

void ContentHelper2::checkViews()
{
}

// With this empty default findItems() leaves the count text as it is.
QStringList ContentHelper2::idList(const QString &)
{
    return QStringList();
}

void ContentHelper2::favoriten(const QString &, bool)
{
}

void ContentHelper2::setColor(int category)
{
    if (mScene && mVzInfo)
        mScene->setTopTextColor(mVzInfo->color(category));
}

// The row of a category's first title in a list that holds all titles; topTableItemClicked()
// selects it.
int ContentHelper2::rows(int)
{
    return 0;
}

void ContentHelper2::checkTopTableScroll(int)
{
}

void ContentHelper2::showViewSelection(int view)
{
    if (mViews)
        mViews->showViewSelection(view);
}

// --- Wiring ---------------------------------------------------------------------------

void ContentHelper2::wireList(QAbstractItemView *list, HighlightScrollBar *&bar, const char *name, bool alwaysOn)
{
    // The parameter refers to the caller's member, so the first call fills that member and a later
    // one keeps the bar with its colour and priority.
    if (!bar) {
        bar = new HighlightScrollBar(Qt::Horizontal, list);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setContextMenuPolicy(Qt::NoContextMenu);
        bar->setColor(kMarkCategory, SCol::c(kMarkColour));
        bar->setPriority(kMarkCategory, 0);
        // The list deletes its former bar and takes ownership of this one. Later code finds it
        // again through horizontalScrollBar() and a qobject_cast.
        list->setHorizontalScrollBar(bar);
    }
    QObject::connect(bar, &QScrollBar::valueChanged, mPrivate, &ContentHelperPrivate2::slotScrollBarValueChanged);
    list->setHorizontalScrollBarPolicy(alwaysOn ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// Needs the bar that wireList() makes, so it has to run after it. A press on the list stops the
// bar's animation and the release starts it again.
void ContentHelper2::addCharm(QAbstractItemView *list, FlickCharm *&charm, HighlightScrollBar *bar, bool alwaysOn)
{
    if (!charm)
        charm = new FlickCharm;
    // Activation turns both scroll-bar policies off; the list takes its own back.
    charm->activateOn(list);
    list->setHorizontalScrollBarPolicy(alwaysOn ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Per pixel, the bar's value counts pixels instead of items; updateScrollBar() depends on this
    // when it divides the position by an item's width.
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QObject::connect(charm, &FlickCharm2::signalPress, bar, &HighlightScrollBar::slotStopAnimation);
    QObject::connect(charm, &FlickCharm2::signalRelease, bar, &HighlightScrollBar::slotStartAnimation);
}

void ContentHelper2::setTopBar(TopBarWidget2 *topBar)
{
    mTopBar = topBar;
    if (topBar)
        setTopTable(topBar->listView());
}

void ContentHelper2::setTopTable(QListView *list)
{
    if (!list)
        return;
    mTopTable = list;
    wireList(list, mHSBarTopTable, "mHSBarTopTable", true);
    addCharm(list, mTopTableCharm, mHSBarTopTable, true);
    // The handlers hang on pressed(), so a choice moved with the keyboard would not reach them;
    // without focus the list gets no keys.
    list->setFocusPolicy(Qt::NoFocus);
    QObject::connect(list, &QAbstractItemView::pressed, mPrivate, &ContentHelperPrivate2::slotTopTableItemClicked);
}

void ContentHelper2::setTableWidget(QListView *list)
{
    if (!list)
        return;
    mTable = list;
    wireList(list, mHSBarTable, "mHSBarTable", true);
    // The handlers bring a chosen row into view with scrollTo(); the list is not to move by itself
    // as well.
    list->setAutoScroll(false);
    QObject::connect(list, &QAbstractItemView::pressed, mPrivate, &ContentHelperPrivate2::slotTableItemClicked);
}

void ContentHelper2::setTable(TableWidgetUi2 *panel)
{
    mTableUi = panel;
    if (!panel)
        return;
    setTableWidget(panel->table());
    if (mTable)
        addCharm(mTable, mTableCharm, mHSBarTable, true);
}

void ContentHelper2::setScene(CfScene *scene)
{
    mScene = scene;
    if (!scene)
        return;
    QObject::connect(scene, &CfScene::signalFrontFrame, mPrivate, &ContentHelperPrivate2::slotFrontFrame);
    // The double-page scene names its pages on this signal too: those are the page's own
    // (connectScene), only map ids go on to the view control. The control is the one
    // handed in when the signal comes.
    QObject::connect(scene, &CfScene::signalChangeMapView, mPrivate, [this](const QString &id) {
        if (VLViewControl *control = viewControl(); control && !VLMapManager::isSeitenId(id))
            control->slotChangeMapView(id);
    });
    QObject::connect(scene, &CfScene::signalShow3dView, mPrivate, [this](const QString &id) {
        if (VLViewControl *control = viewControl())
            control->slotShow3dView(id);
    });
    QObject::connect(scene, &CfScene::signalShowAufgaben, mPrivate, [this](const QString &id) {
        if (VLViewControl *control = viewControl())
            control->slotShowAufgaben(id);
    });
    // The catalogue may still be null at this point; setMapManager() passes a later one on to the
    // scene.
    scene->setMapManager(m_catalogue);
    QObject::connect(scene, &CfScene::signalFavoriten, mPrivate, &ContentHelperPrivate2::slotFavoriten);
    scene->setResourcenPath(themePath());
}

void ContentHelper2::setKtWidget(KartenTitelWidget3 *widget)
{
    mKtWidget = widget;
    if (!widget)
        return;
    QAbstractItemView *table = widget->table();
    QAbstractItemView *thumbs = widget->thumbs();
    QObject::connect(table, &QAbstractItemView::pressed, mPrivate, &ContentHelperPrivate2::slotKartenTableItemClicked);
    QObject::connect(widget, &KartenTitelWidget3::signalChangeMapView, mPrivate, [this](const QString &id) {
        if (VLViewControl *control = viewControl())
            control->slotChangeMapView(id);
    });
    widget->setMapManager(m_catalogue);
    widget->setViewControl(m_views);

    wireList(table, mHSBarKtWidget, "mHSBarKtWidget", false);
    addCharm(table, mKtTableCharm, mHSBarKtWidget, false);

    // Has to be read before wireList(), which fills the member; afterwards a new bar could not be
    // told from an old one.
    const bool newStripBar = !mHSBarKtThumbsWidget;
    wireList(thumbs, mHSBarKtThumbsWidget, "mHSBarKtThumbsWidget", false);
    // The strip's bar never glides to an item boundary.
    if (newStripBar)
        mHSBarKtThumbsWidget->snapping = false;
    addCharm(thumbs, mKtThumbsCharm, mHSBarKtThumbsWidget, false);
}

void ContentHelper2::setViews(ViewsWidgetUi2 *views)
{
    mViews = views;
    if (!views)
        return;
    views->setMapManager(m_catalogue);
    views->setViewControl(m_views);
    setScene(views->mCfScene);
    setKtWidget(views->kartenTitelWidget());
    QObject::connect(views, &ViewsWidgetUi2::signalViewSelection, mPrivate, &ContentHelperPrivate2::slotViewSelection);
    // Comes after the wiring, so that a view selection signalled from here already reaches its
    // slot.
    views->initialize(0);
}

void ContentHelper2::setDoppelklickSelection(QListView *list)
{
    if (!list)
        return;
    QObject::connect(list, &QAbstractItemView::doubleClicked, mPrivate,
                     &ContentHelperPrivate2::slotTableItemDoubleClicked);
    // Second half of the double-click path: tableItemDoubleClicked() emits this signal for a row
    // with an id, and the view control present at that moment opens the map.
    QObject::connect(mPrivate, &ContentHelperPrivate2::signalChangeMapView, mPrivate, [this](const QString &id) {
        if (VLViewControl *control = viewControl())
            control->slotChangeMapView(id);
    });
}

// Has an effect only after setScene(). It adds a second receiver to the scene's signal: the lambda
// in setScene() drops page ids, this slot gets them as well as map ids.
void ContentHelper2::connectScene()
{
    if (mScene)
        QObject::connect(mScene, &CfScene::signalChangeMapView, mPrivate,
                         &ContentHelperPrivate2::slotChangeMapViewPrivate);
}

// --- Handlers -------------------------------------------------------------------------

void ContentHelper2::topTableItemClicked(const QModelIndex &index, bool select)
{
    // isSameVerzeichnis() clears the flag before it comes here, because there the category merely
    // follows a frame or title already chosen and the wheel must not be stopped.
    if (mScene && mCategoryFromUser)
        mScene->stopGoToFrame();
    if (mTable)
        if (auto *bar = qobject_cast<HighlightScrollBar *>(mTable->horizontalScrollBar()))
            bar->slotStopAnimation();

    const int category = index.data(MyListModel::IdRole).toInt();
    setColor(category);
    if (!mTable)
        return;

    // With all titles in one list the target is the category's first row: if rows(2) is 14,
    // choosing category 2 selects row 14. A list refilled for one category starts at row 0.
    int target = 0;
    if (mAllTitlesInTable) {
        if (select)
            target = rows(category);
    } else {
        // One category at a time: the list is refilled even when no row is chosen.
        setContent(category);
        target = 0;
    }

    // Without `select` no title is chosen here; frontFrame() then picks the matching one through
    // findItems(). The selection model is fetched after setContent(), since a view that is given
    // another model gets another selection model too.
    if (select && mTable->model()) {
        QItemSelectionModel *selection = mTable->selectionModel();
        const QModelIndex old = firstSelected(mTable);
        if (old.isValid())
            selection->select(old, QItemSelectionModel::Deselect);
        // In an empty list this index is invalid, and tableItemClicked() returns at once.
        const QModelIndex row = mTable->model()->index(target, 0);
        selection->select(row, QItemSelectionModel::Select);
        mTable->scrollTo(row, QAbstractItemView::EnsureVisible);
        tableItemClicked(row);
    }

    mUpdateHighlight = true;
    // scrollTo() may change the bar's value, which the flag set above lets through to place the
    // mark. The direct call covers a list that need not scroll.
    if (mTopTable) {
        mTopTable->scrollTo(index, QAbstractItemView::EnsureVisible);
        updateScrollBar(mTopTable, index);
    }
}

void ContentHelper2::tableItemClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString id = index.data(MyListModel::IdRole).toString();
    if (id.isEmpty())
        return;
    // The title may belong to another category than the selected one; the category list then
    // follows. That call selects no title, so it does not lead back here.
    if (mAllTitlesInTable)
        isSameVerzeichnis(id);
    checkViews();
    if (mScene)
        mScene->goToFrame(id);
    if (mViews) {
        // Views 2 and 3 change the map at once and refill the map title widget, view 0 only
        // refills it, and for view 1 the jump of the scene is enough.
        switch (mViews->view()) {
        case 2:
        case 3:
            if (mKtWidget)
                setListContent(id);
            changeMapView(id);
            break;
        case 0:
            if (mKtWidget)
                setListContent(id);
            break;
        default:
            break;
        }
    }
    mUpdateHighlight = true;
    if (mTable) {
        mTable->scrollTo(index, QAbstractItemView::EnsureVisible);
        updateScrollBar(mTable, index);
    }
}

void ContentHelper2::kartenTableItemClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    mUpdateHighlight = true;
    QString id = index.data(MyListModel::IdRole).toString();
    // The thumbnail strip is asked with the plain id, the scene with the full id where the row has
    // one. This call therefore stands before `id` is replaced.
    if (mKtWidget)
        mKtWidget->setThumbnail(id);
    const QString fullId = index.data(MyListModel::FullIdRole).toString();
    if (!fullId.isEmpty())
        id = fullId;
    if (mScene)
        mScene->goToFrame(id);
    if (!mKtWidget)
        return;
    mUpdateHighlight = true;
    updateScrollBar(mKtWidget->table(), index);
    // scrollbarValueChanged() clears the flag after one use, so it is set again for the strip's
    // bar.
    mUpdateHighlight = true;
    const QModelIndex thumb = firstSelected(mKtWidget->thumbs());
    if (thumb.isValid())
        updateScrollBar(mKtWidget->thumbs(), thumb);
}

void ContentHelper2::tableItemDoubleClicked(const QModelIndex &index)
{
    const QString id = index.data(MyListModel::IdRole).toString();
    if (!id.isEmpty())
        emit mPrivate->signalChangeMapView(id);
}

void ContentHelper2::viewSelection(int view)
{
    if (!mViews)
        return;
    // Views 2 and 3 load the subtopic selected in the title list, view 0 the frame last in front.
    // Without a selected title just the view is switched.
    const bool titleChosen = firstSelected(mTable).isValid();
    if (view == 2 || view == 3) {
        if (titleChosen)
            changeMapView(currentUnterthemaId());
    } else if (view == 0) {
        if (mKtWidget && titleChosen)
            setListContent(mCurrentId);
    }
    showViewSelection(view);
}

void ContentHelper2::frontFrame(const QString &id)
{
    // The scene may name the same frame again; the lists already match it, and a choice made in
    // them since then stays.
    if (id == mCurrentId)
        return;
    mCurrentId = id;
    // In a list of all titles the old choice survives a change of category, so it is always taken
    // away.
    if (mAllTitlesInTable) {
        isSameVerzeichnis(id);
        findItems(id, true);
    } else {
        // When the category switched, the title list was just refilled without a choice.
        findItems(id, isSameVerzeichnis(id));
    }
}

// Works once per setting of the flag. The mark stands on a column counted from the start of the
// list, so it stays right while the user scrolls on.
void ContentHelper2::scrollbarValueChanged(QScrollBar *bar)
{
    auto *highlightBar = qobject_cast<HighlightScrollBar *>(bar);
    if (!highlightBar || !mUpdateHighlight)
        return;
    auto *view = qobject_cast<QAbstractItemView *>(highlightBar->widget());
    if (!view)
        return;
    const QModelIndex chosen = firstSelected(view);
    if (chosen.isValid())
        updateScrollBar(view, chosen);
    mUpdateHighlight = false;
}

// --- Selection logic ------------------------------------------------------------------

bool ContentHelper2::isSameVerzeichnis(const QString &id)
{
    // True means that the category choice stays, also where there is no category list. False means
    // that another row was selected and topTableItemClicked() has run for it.
    if (!mTopTable)
        return true;
    const QModelIndex current = firstSelected(mTopTable);
    const int category = current.isValid() ? current.data(MyListModel::IdRole).toInt() : 0;
    int target = -1;
    if (isInVerzeichnis(category, id, target))
        return true;

    // A category the list has no row for (or a list without model) keeps the current one.
    const int row = rowfrom(target);
    QAbstractItemModel *model = mTopTable->model();
    QItemSelectionModel *selection = mTopTable->selectionModel();
    if (!model || !selection || row < 0 || row >= model->rowCount())
        return true;
    // If category 2 is selected and the id is filed under 5, the default rowfrom() gives row 5:
    // row 2 is deselected first, as Select alone would add to the selection.
    if (current.isValid())
        selection->select(current, QItemSelectionModel::Deselect);
    const QModelIndex rowIndex = model->index(row, 0);
    selection->select(rowIndex, QItemSelectionModel::Select);

    checkTopTableScroll(0);
    mCategoryFromUser = false;
    topTableItemClicked(rowIndex, false);
    return false;
}

// Writes `target` only when it answers false. An id without a category, for which verzeichnisId()
// is negative, counts as belonging to the current one.
bool ContentHelper2::isInVerzeichnis(int category, const QString &id, int &target)
{
    if (!mTopTable || id.isEmpty())
        return true;
    const int own = verzeichnisId(id);
    if (own >= 0 && own != category) {
        target = own;
        return false;
    }
    return true;
}

// The row is looked up by the title text, and the first exact match wins. The answer tells whether
// an old choice was taken away, not whether a row was found.
bool ContentHelper2::findItems(const QString &id, bool deselect)
{
    QAbstractItemModel *model = mTable ? mTable->model() : nullptr;
    auto search = [model](const QString &text) {
        return model ? model->match(model->index(0, 0), MyListModel::TextRole, text, 1, Qt::MatchExactly) : QModelIndexList();
    };
    bool replaced = setSelected(mTable, search(titel(id)), deselect);
    if (!replaced)
        replaced = setSelected(mTable, search(noSubtopicText()), deselect);

    // The list of ids is compared without the suffix: "12#3" becomes "12", and an id without "#"
    // stays whole. As long as the list contains the id it is kept, so moving among its maps does
    // not build it again.
    const QString baseId = id.section(QLatin1Char('#'), 0, 0);
    if (mIdList.isEmpty() || !mIdList.contains(baseId))
        mIdList = idList(id);
    if (!mIdList.isEmpty() && mViews) {
        // The position counts from 1: the third of 12 ids gives 3 and 12. An id missing from the
        // list gives 0.
        if (mScene && mScene->isTitelVisible())
            mViews->setCountText(mIdList.indexOf(baseId) + 1, mIdList.size());
        else
            mViews->setCountText(-1, 0);
    }
    return replaced;
}

bool ContentHelper2::setSelected(QAbstractItemView *view, const QModelIndexList &indexes, bool deselect)
{
    if (!view || indexes.isEmpty() || !view->selectionModel())
        return false;
    bool replaced = false;
    QItemSelectionModel *selection = view->selectionModel();
    const QModelIndex old = firstSelected(view);
    if (deselect && old.isValid()) {
        selection->select(old, QItemSelectionModel::Deselect);
        replaced = true;
    }
    const QModelIndex chosen = indexes.first();
    selection->select(chosen, QItemSelectionModel::Select);
    // The mark is placed for the present scroll position; if scrollTo() then moves the list, the
    // flag allows it to be placed once more.
    mUpdateHighlight = true;
    updateScrollBar(view, chosen);
    view->scrollTo(chosen, QAbstractItemView::EnsureVisible);
    return replaced;
}

void ContentHelper2::updateScrollBar(QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid())
        return;
    auto *bar = qobject_cast<HighlightScrollBar *>(view->horizontalScrollBar());
    if (!bar)
        return;
    bar->removeHighlights(kMarkCategory);
    // An index without a visible rectangle leaves the bar without a mark, as the old one is
    // already gone. A valid rectangle is at least 1 wide, so the divisions below hold.
    const QRect rect = view->visualRect(index);
    if (!rect.isValid())
        return;
    const int width = rect.width();
    bar->setWidth(width);
    // Finds the item's column from the start of the list, for items of equal width. At position
    // 250 and width 100, an item at left 250 gives ceil(2.5) + 2 = 5. One at left -150 gives
    // floor(2.5) - 1 = 1, since integer division cuts towards zero; the rounding has to change
    // with the sign.
    const double columns = double(bar->sliderPosition()) / double(width);
    const int whole = int(rect.left() >= 0 ? std::ceil(columns) : std::floor(columns));
    bar->addHighlight(kMarkCategory, whole + rect.left() / width);
}

// --- Queries --------------------------------------------------------------------------

QString ContentHelper2::currentUnterthemaId() const
{
    // Without a selected title the index is invalid, its data is an empty variant and the id is
    // therefore empty.
    return firstSelected(mTable).data(MyListModel::IdRole).toString();
}

QString ContentHelper2::currentMapId() const
{
    if (!mViews)
        return QString();
    const int view = mViews->view();
    // In view 0 the row selected in the map title table counts, with its full id first, as in
    // kartenTableItemClicked(). Views 1 to 3 answer with the frame last in front.
    if (view == 0) {
        const QModelIndex row = mKtWidget ? firstSelected(mKtWidget->table()) : QModelIndex();
        if (!row.isValid())
            return QString();
        const QString fullId = row.data(MyListModel::FullIdRole).toString();
        return fullId.isEmpty() ? row.data(MyListModel::IdRole).toString() : fullId;
    }
    if (view >= 1 && view <= 3)
        return mCurrentId;
    return QString();
}

void ContentHelper2::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
    // The category tables come with the catalogue that files its maps under them.
    mVzInfo = catalogue ? catalogue->categoryTable() : nullptr;
    mSgInfo = catalogue ? catalogue->subjectGroupTable() : nullptr;
    if (mViews)
        mViews->setMapManager(catalogue);
    // Scene and title widget are told directly too, since both can be set without a views panel.
    if (mScene)
        mScene->setMapManager(catalogue);
    if (mKtWidget)
        mKtWidget->setMapManager(catalogue);
}

// The scene needs no call: its lambdas from setScene() ask viewControl() at each signal.
void ContentHelper2::setViewControl(VLViewControl *views)
{
    m_views = views;
    if (mViews)
        mViews->setViewControl(views);
    if (mKtWidget)
        mKtWidget->setViewControl(views);
}

VLMapManager *ContentHelper2::mapManager() const
{
    return m_catalogue;
}

VLViewControl *ContentHelper2::viewControl() const
{
    return m_views;
}

void ContentHelper2::setTableCountLabel(const QString &caption, bool)
{
    if (mTableUi)
        mTableUi->setLabel(caption);
}

void ContentHelper2::retranslateUi()
{
    if (mViews)
        mViews->retranslateUi();
    if (mTableUi)
        mTableUi->retranslateUi();
}

// --- Tags -----------------------------------------------------------------------------

QPixmap ContentHelper2::drawIcon(const QString &text, const QColor &background)
{
    return TagPainter::draw(text, background, Qt::white, 10, 7);
}

QPixmap ContentHelper2::drawIcon2(const QString &text, const QColor &background, const QColor &textColour)
{
    return TagPainter::draw(text, background, textColour, 12, 10);
}
