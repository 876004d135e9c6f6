/*
 * Runs a session of the 3D relief view, from opening through variant changes to closing. A command
 * number from the window, the toolbar or showRelief() arrives in slotClickedItem(), where 0 leads
 * to open(), which loads the relief files, sets the title, shows the windows and ends in
 * setVarianten() to prepare the time slider. From then on slider movements reach
 * slotIndexValueChanged(), which moves the scene's phase and picks the title. mStarted gates that
 * slot, and mStepFromView stops a step that came from the 2D view from being sent back to it.
 */
#include "Map3DManager2.h"

#include "ApplicationServices.h"
#include "MainGraphicsView.h"
#include "Map3DScene.h"
#include "Map3DToolbar.h"
#include "Map3DWidget.h"
#include "MapExt.h"
#include "MapFileStructure.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "TimelineWidget.h"
#include "Timeslider.h"
#include "TopTextItem.h"
#include "VLMapManager.h"
#include "VLTimelineWidget.h"
#include "VLViewObject.h"
#include "VLVzInfo.h"

#include <QGraphicsScene>
#include <QPen>
#include <QTimer>

namespace {

double scale()
{
    return ApplicationServices::currentScale();
}

ApplicationServices *services()
{
    return ApplicationServices::instance();
}

// The date of a variant: its id from the fourth "_"-separated field on, as a decimal
// number; 0 when that is not one.
int dateOf(const QString &mapId)
{
    // Takes everything after the third underscore: "a_b_c_20240101" gives 20240101, while
    // "a_b_c_5_6" leaves "5_6", which fails to parse and gives 0, as does an id with fewer than
    // four fields.
    bool ok = false;
    const int date = mapId.section(QLatin1Char('_'), 3).toInt(&ok, 10);
    return ok ? date : 0;
}

} // namespace

Map3DManager2::Map3DManager2()
    : mScene(new Map3DScene)
{
    // Called for its side effect: it creates mWidget, which the next line dereferences.
    widget();
    MainGraphicsView *view = mWidget->view();
    mScene->setSceneRect(0, 0, view->width(), view->height());
    view->setScene(mScene);
    connect(view, &MainGraphicsView::signalGesture, mScene, &Map3DScene::slotGesture);
    view->viewport()->grabGesture(Qt::SwipeGesture);
    view->viewport()->grabGesture(Qt::PanGesture);
    view->viewport()->grabGesture(Qt::PinchGesture);
}

Map3DManager2::~Map3DManager2()
{
    // The time slider was built on the time line's scene and has no parent, so it is deleted here,
    // ahead of the windows.
    delete mMap;
    delete mTimeslider;
    // The windows go with the main window; a window without parent goes with us, the scene
    // after the view that shows it.
    if (mWidget && !mWidget->parentWidget())
        delete mWidget;
    delete mScene;
}

void Map3DManager2::setMainWindow(QWidget *window)
{
    mMainWindow = window;
}

void Map3DManager2::setMapManager(VLMapManager *catalogue)
{
    mCatalogue = catalogue;
}

Map3DWidget *Map3DManager2::widget()
{
    if (!mWidget) {
        mWidget = new Map3DWidget(mMainWindow);
        connect(mWidget, &Map3DWidget::signalClickedItem, this, &Map3DManager2::slotClickedItem);
        connect(mWidget, &Map3DWidget::signalResizeWidget, this, &Map3DManager2::resizeWidget);
    }
    return mWidget;
}

QWidget *Map3DManager2::toolbar()
{
    if (!mToolbar) {
        mToolbar = new Map3DToolbar(widget()->view(), this);
        mToolbar->setFixedSize(mToolbar->minimumSizeHint());
        // Changing window flags hides a widget in Qt, so the toolbar stays invisible until open()
        // shows it.
        mToolbar->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        connect(mToolbar, &Map3DToolbar::signalClickedItem, this, &Map3DManager2::slotClickedItem);
        connect(mScene, &Map3DScene::signalModelReset, mToolbar, &Map3DToolbar::reset);
    }
    return mToolbar;
}

QWidget *Map3DManager2::timeline()
{
    if (!mTimeline) {
        mTimeline = new VLTimelineWidget(widget()->view(), this);
        mTimeline->setFixedSize(mTimeline->minimumSizeHint());
        mTimeline->setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    }
    return mTimeline;
}

QObject *Map3DManager2::timeslider()
{
    if (!mTimeslider) {
        // Creates mTimeline first, because its scene is needed to construct the slider.
        timeline();
        mTimeslider = new Timeslider(nullptr, mTimeline->basis()->scene());
        connect(mTimeslider, &Timeslider::signalIndexValueChanged, this, &Map3DManager2::slotIndexValueChanged);
        connect(mScene, &Map3DScene::signalVariantenView, mTimeslider, &Timeslider::slotVariantenView);
        mTimeslider->initialize();
    }
    return mTimeslider;
}

TopTextItem *Map3DManager2::topTitel()
{
    if (!mTopTitel) {
        mTopTitel = new TopTextItem;
        // The scene takes ownership of the item, which is why the destructor does not delete it.
        mScene->addItem(mTopTitel);
        mTopTitel->setToWideScreen(true);
        connect(mScene, &QGraphicsScene::sceneRectChanged, mTopTitel, &TopTextItem::slotSceneRectChanged);
        mTopTitel->setZValue(910);
        mTopTitel->setPen(Qt::NoPen);
        mTopTitel->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        // Only the height of 4 lasts; centreTitle() replaces the horizontal position once there is
        // a text.
        mTopTitel->setPos(0, 4);
    }
    return mTopTitel;
}

MapExt *Map3DManager2::map()
{
    if (!mMap)
        mMap = new MapExt;
    return mMap;
}

void Map3DManager2::setMap(const QString &mapId)
{
    map()->setMap(mapId, false);
}

QString Map3DManager2::mapId() const
{
    // Reads the member instead of calling map(), so asking for the id never creates a map; without
    // one the result is empty.
    return mMap ? mMap->mapId() : QString();
}

void Map3DManager2::showRelief(const QString &mapId)
{
    // The map has to be set before command 0, since open() takes the variants, title and relief
    // files from it.
    setMap(mapId);
    slotClickedItem(0);
}

void Map3DManager2::slotClickedItem(int command)
{
    switch (command) {
    case 0:
        open();
        break;
    case 1:
        // Stops the scene's update timer before the windows close.
        if (QObject *timer = mScene->timerUpdate())
            qobject_cast<QTimer *>(timer)->stop();
        timeline()->close();
        toolbar()->close();
        widget()->close();
        // From here on slotIndexValueChanged() ignores slider signals until the next open().
        mStarted = false;
        mViewObject = nullptr;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
        mScene->mode(command);
        break;
    default:
        break;
    }
}

void Map3DManager2::open()
{
    // The receiver writes through a pointer to this local, so the connection must be direct. With
    // no receiver it stays false and opening continues.
    bool saving = false;
    emit signalSaveChangedSzene(&saving);
    if (saving)
        return;
    MapExt *m = map();
    mStarted = true;
    mVariantIndex = m->variantenIndex();
    // Forgetting the last title id lets the first slider signal set the title even when it names
    // the same variant as in the previous session.
    mTitelMapId.clear();
    mStepFromView = false;

    static_cast<Map3DToolbar *>(toolbar())->reset();
    mScene->reset();
    mScene->setBackgroundColor(SCol::c(170));

    ProduktFileStructure *files = services() ? services()->productFiles() : nullptr;
    QStringList reliefs;
    for (const QString &id : m->variantenIdList())
        reliefs << (files ? files->mapFilePath(id, 22) : QString());
    // Must be read before show() is given the new list, or the comparison below could not detect a
    // change. An empty new list counts as unchanged.
    const QStringList before = mScene->files();
    mScene->show(reliefs);
    const bool changed = !reliefs.isEmpty() && reliefs != before;
    // A relief that stays loaded keeps what the last session did to it; the toolbar has just
    // been reset, so the model is reset with it (a new relief is reset by its load).
    if (!changed)
        mScene->mode(2);

    TopTextItem *title = topTitel();
    if (!m->titel().isEmpty()) {
        title->setVisible(true);
        title->setText(m->titelExt());
        const VLVzInfo *categories = mCatalogue ? mCatalogue->categoryTable() : nullptr;
        if (categories)
            title->setBkgColor(categories->color(m->verzeichnisId()));
        centreTitle();
    } else {
        title->setVisible(false);
    }

    widget()->show();
    // The scene's repaint requests went nowhere while the window was hidden; the view asks
    // for the frame that starts the refresh again.
    mWidget->view()->viewport()->update();
    // Positions scale with the display and are truncated: at a scale of 1.5 the toolbar goes to
    // (3, 34). When the reliefs are unchanged, it is not moved.
    const double s = scale();
    if (changed)
        toolbar()->move(int(2 * s), int(23 * s));
    toolbar()->show();
    setVarianten(changed);
}

void Map3DManager2::setVarianten(bool placeWindows)
{
    mScene->setVariantenView(false);
    MapExt *m = map();
    if (!m->hasVarianten()) {
        timeline()->close();
        mViewObject = nullptr;
        return;
    }
    // Has to precede setVariantenView(true): it creates mTimeslider, used directly below, and
    // connects it to the scene's signalVariantenView.
    timeslider();
    mScene->setVariantenView(true);
    mTimeslider->reset();
    mTimeslider->setLabelText(m->variantenLabel());
    QList<int> dates = m->variantenDates();
    // The end dates are split off and the rest passed as the middle: 1, 2, 3, 4 becomes first 1,
    // middle 2 and 3, last 4. With exactly two dates the middle is empty; with fewer no date list
    // is set.
    if (dates.size() >= 2) {
        const int first = dates.takeFirst();
        const int last = dates.takeLast();
        mTimeslider->setDateList(first, dates, last);
    }
    // Stays at -1 when there is no 2D slider to take a position from; otherwise the relief slider
    // starts at the 2D slider's step.
    float startStep = -1.0f;
    if (mViewObject && mViewObject->timeslider())
        startStep = mViewObject->timeslider()->step();
    mTimeslider->setToDate(dateOf(m->mapId()), startStep);
    // Both are switched off first, so that only the view modes this map offers turn them on again.
    mTimeslider->setEnable(14, false);
    mTimeslider->setEnable(15, false);
    for (int viewMode : m->variantenViewModes()) {
        if (viewMode == 2)
            mTimeslider->setEnable(14, true);
        else if (viewMode == 1)
            mTimeslider->setEnable(15, true);
    }
    QWidget *line = timeline();
    line->show();
    if (placeWindows) {
        const double s = scale();
        const QWidget *view = widget()->view();
        // Anchors the time line to the lower right corner with a scaled margin of 14. At scale 1,
        // a 1200 by 800 view and a 400 by 100 time line give (786, 686).
        line->move(int(view->width() - line->sizeHint().width() - 14 * s),
                   int(view->height() - line->sizeHint().height() - 14 * s));
    }
}

void Map3DManager2::slotIndexValueChanged(int index, int value)
{
    if (!mStarted || !mMap || !mMap->hasVarianten())
        return;
    mScene->changePhase(value);
    // A negative index still changes the phase above but leaves title and 2D slider alone.
    if (index < 0)
        return;
    // Picks the variant whose title applies. With mVariantIndex 2, (3, 40) still names variant 2,
    // and (3, 100) names 3 and makes it current. Going back, (3, 50) keeps 3, while (3, 0) returns
    // to 2.
    int k = index;
    if (index == mVariantIndex) {
        if (value == 0) {
            k = index - 1;
            mVariantIndex = k;
        }
    } else if (value <= 99) {
        k = index - 1;
    } else if (value == 100) {
        mVariantIndex = index;
    }
    const QString id = mMap->variantenMapIdAt(k);
    // Comparing with the last id avoids setting and centring the same title again on every slider
    // movement.
    if (!id.isEmpty() && id != mTitelMapId) {
        mTitelMapId = id;
        VLMapManager *maps = mCatalogue;
        topTitel()->setText(maps ? maps->titelExtFrom(id) : QString());
        centreTitle();
    }
    if (!mStepFromView && mViewObject && mViewObject->timeslider() && mTimeslider)
        mViewObject->timeslider()->setStep(mTimeslider->step());
    mStepFromView = false;
}

void Map3DManager2::setStep(float step)
{
    if (!mMap || !mMap->hasVarianten() || mStepFromView || !mTimeslider)
        return;
    mScene->setVariantenView(false);
    // Set before the slider moves, because its signal leads to slotIndexValueChanged(), which
    // reads the flag to skip the 2D view and then clears it. Until then further calls return
    // early.
    mStepFromView = true;
    mTimeslider->setStep(step);
}

float Map3DManager2::step() const
{
    return mTimeslider ? mTimeslider->step() : -1.0f;
}

void Map3DManager2::centreTitle()
{
    TopTextItem *title = topTitel();
    const QRectF scene = mScene->sceneRect();
    const QRectF bounds = title->boundingRect();
    // The bounds are in item coordinates, so their own offset is subtracted too: a scene from 0 to
    // 1000 and bounds starting at -5 with width 200 give 500 - 95 = 405.
    title->setX(scene.x() + scene.width() * 0.5 - (bounds.x() + bounds.width() * 0.5));
}

void Map3DManager2::retranslateUi()
{
    if (mWidget)
        mWidget->retranslateUi();
    // Uses the member, so a language change does not create a toolbar that was never opened.
    if (mToolbar) {
        mToolbar->retranslateUi();
        mToolbar->resetToolTipps();
    }
}

void Map3DManager2::showWidget(bool visible)
{
    if (mWidget)
        mWidget->setVisible(visible);
}

bool Map3DManager2::isWidgetShown() const
{
    return mWidget && mWidget->isVisible();
}

void Map3DManager2::resizeWidget()
{
    // Hidden or not yet created windows are skipped.
    if (mToolbar && mToolbar->isVisible())
        mToolbar->reposition();
    if (mTimeline && mTimeline->isVisible())
        mTimeline->reposition();
}

QRect Map3DManager2::mainRect() const
{
    // The header's height is taken off: an 800 by 600 window with a header of 30 gives 800 by 570,
    // with its origin at (0, 0).
    return mWidget ? QRect(0, 0, mWidget->width(), mWidget->height() - mWidget->headerHeight()) : QRect();
}

int Map3DManager2::mainHeaderHeight() const
{
    return mWidget ? mWidget->headerHeight() : 0;
}
