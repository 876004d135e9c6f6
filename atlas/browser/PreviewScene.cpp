/*
 * Shows a page picture with an overlay for the map under the mouse. Picture and map frames are set
 * separately; each mouse move tests the frames and places outline, title and button row over the
 * one hit. Buttons and arrows report to slotNext, while a click on the outlined map itself goes
 * through slotChangeMapView to the view control. A new picture, new frames or a resize hides the
 * overlay, since its positions no longer fit. The outline item keeps the id of the last map hit
 * even when hidden, and the deferred actions rely on that.
 */
#include "PreviewScene.h"

#include "ApplicationServices.h"
#include "CfScene.h"
#include "ClickItem.h"
#include "ClickItem2.h"
#include "ClickItemGroup.h"
#include "HighlightPolygonItem.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "PageDoppelseiten2.h"
#include "QssSkin.h"
#include "SCol.h"
#include "UbersichtenWidget2.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLUbersichtenWidget2.h"
#include "VLViewControl.h"
#include "Velmora2Mapper.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMessageBox>
#include <QPen>
#include <QTimer>

namespace {

// Far above the outline's 0, so that buttons and arrows are drawn over it and get the mouse first.
constexpr int kItemZ = 872;
// Gap between the page and an arrow, in scene units.
constexpr qreal kArrowGap = 20;
// The button row sits this far inside the frame's top-left corner.
constexpr qreal kButtonInset = 10;
// The catalogue flag that every entry the catalogue knows carries.
constexpr Map_Enum kKnownMap = MapKatalog;

ApplicationServices *services()
{
    return ApplicationServices::instance();
}

QPen outlinePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

} // namespace

PreviewScene::PreviewScene(const QString &name, QWidget *parent)
    : ViewScene2(name, parent)
    , mButtons(new ClickItemGroup)
    , mLeftArrow(new ClickItem2(PreviousPage))
    , mRightArrow(new ClickItem2(NextPage))
    , mHighlight(new HighlightPolygonItem)
{
    // The scene filters its own events, which lets eventFilter catch Leave before the scene's
    // normal handling.
    installEventFilter(this);
    connect(this, &AbstractScene2::signalNewViewFinished, this, &PreviewScene::slotNewViewFinished);

    VLPsdManager *images = MyUI::productImages();
    const auto picture = [images](const char *name) {
        return images ? images->pixmapFromName(QString::fromLatin1(name), false) : QPixmap();
    };

    QColor background = SCol::c(170);
    background.setAlpha(100);
    mButtons->setDrawBackground(true, background);
    ClickItem *favourite = mButtons->addItem(FavouriteButton, ClickItem::ToggleItem);
    favourite->setPixmap(picture("gebookmarkt2"));
    favourite->setHighlightPixmap(picture("gebookmarkt2_2"));
    mButtons->addItem(View3DButton, ClickItem::MomentaryItem)->setPixmap(picture("3D-vorhanden2"));
    if (images)
        mButtons->addItem(DownloadButton, ClickItem::MomentaryItem)->setPixmap(images->icon(PSD_HERUNTERLADEN));
    else
        mButtons->addItem(DownloadButton, ClickItem::MomentaryItem);
    mButtons->setItemVisible(FavouriteButton, true);
    mButtons->setItemVisible(View3DButton, false);
    mButtons->setItemVisible(DownloadButton, false);
    mButtons->setZValue(kItemZ);
    mButtons->hide();

    mLeftArrow->pixmap = picture("pfeil_links");
    mRightArrow->pixmap = picture("pfeil_rechts");
    mLeftArrow->setZValue(kItemZ);
    mRightArrow->setZValue(kItemZ);

    const qreal scale = ApplicationServices::currentScale();
    mHighlight->setPen(outlinePen(Qt::black, scale));
    mHighlight->setBrush(QColor(0, 0, 0, qRound(0.25 * 255)));
    mHighlight->setZValue(0);
    mHighlight->hide();

    // The scene takes ownership of the four items here, so no destructor has to delete them.
    addItem(mButtons);
    addItem(mLeftArrow);
    addItem(mRightArrow);
    addItem(mHighlight);

    // Buttons and arrows share this slot, which tells them apart by id alone; a new button needs
    // an id that no arrow uses.
    connect(mButtons, &ClickItemGroup::signalClicked, this, &PreviewScene::slotNext);
    connect(mLeftArrow, &ClickItem2::signalClicked, this, &PreviewScene::slotNext);
    connect(mRightArrow, &ClickItem2::signalClicked, this, &PreviewScene::slotNext);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &PreviewScene::slotSceneRectChanged);
}

// --- Content ----------------------------------------------------------------------------

void PreviewScene::setFrames(const QMap<QString, MapRect> &frames)
{
    // An outline left standing would belong to a frame that is no longer in the map.
    hideItems();
    mFrames = frames;
}

void PreviewScene::setColor(const QColor &colour)
{
    // Transparent only blanks the label and is not remembered. hideItems uses this, so the page's
    // colour survives for the next map that checkMapRects outlines.
    if (colour != QColor(Qt::transparent))
        mColor = colour;
    if (mTitleLabel)
        mTitleLabel->setStyleSheet(QssSkin::bkg(colour));
}

void PreviewScene::setFileName(const QString &path, bool force)
{
    setFileNameList(QStringList(path), force);
    setScaleWithSceneRect(true);
}

// Replaces the picture as segment 0 between the begin and end calls and leaves the frames alone;
// the caller must set new ones if the page differs.
void PreviewScene::updateByFileName(const QString &path)
{
    hideItems();
    setBeginUpdateSegments();
    setUpdateSegments(path, 0);
    setEndUpdateSegments();
}

void PreviewScene::reset()
{
    hideItems();
    mFrames.clear();
    mPageId.clear();
}

void PreviewScene::hideItems()
{
    // Only the visibility changes: the item's mapId stays, and slotChangeMapView and
    // toggleFavourite read it after the outline has gone.
    mHighlight->hide();
    if (mTitleLabel) {
        mTitleLabel->setText(QString());
        setColor(Qt::transparent);
    }
    mButtons->hide();
}

// Empty as soon as the outline is hidden, unlike the id stored in the item.
QString PreviewScene::mapId() const
{
    return mHighlight->isVisible() ? mHighlight->mapId : QString();
}

// --- Placement ----------------------------------------------------------------------------

void PreviewScene::setNavPos()
{
    // Without a picture there is no page to place the arrows beside.
    if (fileNames().isEmpty())
        return;
    const qreal height = sceneRect().height();
    const QRectF left = mLeftArrow->boundingRect();
    const QRectF right = mRightArrow->boundingRect();
    // Page edges are converted to scene coordinates, so the arrows follow zoom and position. With
    // the left edge at x = 300 and an arrow 40 wide, the arrow starts at 300 - 40 - 20 = 240; in a
    // scene 800 high, an arrow 60 high sits at y = 370.
    mLeftArrow->setPos(screenPos(QPointF(0, 0)).x() - left.width() - kArrowGap, (height - left.height()) * 0.5);
    const qreal mapWidth = getMapDimension().first;
    mRightArrow->setPos(screenPos(QPointF(mapWidth, 0)).x() + kArrowGap, (height - right.height()) * 0.5);
}

// Must be paired with endResize: until then drawing is off, and checkMapRects stops after hiding
// the overlay, so no map can be outlined against changing positions.
void PreviewScene::beginResize()
{
    hideItems();
    mLeftArrow->hide();
    mRightArrow->hide();
    setDrawEnabled(false);
}

void PreviewScene::endResize()
{
    setDrawEnabled(true);
    // Placed before being shown, so the arrows do not flash up at their old positions.
    setNavPos();
    mLeftArrow->show();
    mRightArrow->show();
}

void PreviewScene::sceneRectChanged()
{
    setNavPos();
    hideItems();
}

void PreviewScene::slotSceneRectChanged(const QRectF &)
{
    setNavPos();
}

void PreviewScene::slotUpdate()
{
    update();
    setNavPos();
}

void PreviewScene::slotNewViewFinished(bool)
{
    // The finished view may have another scale or page, so the arrows are placed afresh and the
    // old outline goes.
    setNavPos();
    hideItems();
}

// --- Hit test -----------------------------------------------------------------------------

void PreviewScene::checkMapRects(const QPointF &scenePos)
{
    // Hidden before the test, so a pointer between two frames leaves nothing outlined.
    hideItems();
    if (!isDrawEnabled())
        return;
    // Points into mFrames, so nothing below may change that map while hit is in use.
    const MapRect *hit = nullptr;
    QPolygonF outline;
    // In map-id order: of overlapping frames the first map wins.
    for (auto it = mFrames.constBegin(); it != mFrames.constEnd(); ++it) {
        QPolygonF polygon;
        // Frame points are in map coordinates and the pointer is in scene coordinates; converting
        // them for each test keeps the outline right at the current zoom.
        for (const auto &point : it->points)
            polygon << screenPos(QPointF(point.first, point.second));
        if (polygon.containsPoint(scenePos, Qt::OddEvenFill)) {
            hit = &it.value();
            outline = polygon;
            break;
        }
    }
    if (!hit)
        return;

    const qreal scale = ApplicationServices::currentScale();
    mHighlight->mapId = hit->mapId;
    mHighlight->setPolygon(outline);
    // An available map gets a clear fill and a red pen of double width; one still to be downloaded
    // is darkened with black at alpha 64 (0.25 * 255 = 63.75, rounded).
    if (hit->available) {
        mHighlight->setPen(outlinePen(Qt::red, 2 * scale));
        mHighlight->setBrush(Qt::transparent);
    } else {
        mHighlight->setPen(outlinePen(Qt::black, scale));
        mHighlight->setBrush(QColor(0, 0, 0, qRound(0.25 * 255)));
    }
    mHighlight->show();

    if (mTitleLabel) {
        if (mTitleLabel->text() != hit->title)
            mTitleLabel->setText(hit->title);
        setColor(mColor);
        mTitleLabel->show();
    }

    VLMapManager *maps = m_catalogue;
    mButtons->setPos(screenPos(QPointF(hit->rect.x, hit->rect.y)) + QPointF(kButtonInset, kButtonInset));
    // A map the catalogue doesn't know still gets outline and title, but no buttons.
    mButtons->setVisible(maps && maps->getStatus(hit->mapId, kKnownMap));
    if (hit->available) {
        QColor background = SCol::c(170);
        background.setAlpha(100);
        mButtons->setDrawBackground(true, background);
        mButtons->setItemVisible(DownloadButton, false);
        mButtons->setItemVisible(FavouriteButton, true);
        // Read from the catalogue at each hit, so a favourite changed elsewhere shows correctly
        // the next time the map is outlined.
        if (ClickItem *favourite = mButtons->item(FavouriteButton))
            favourite->setItemActive(maps && maps->isFavorit(hit->mapId));
        mButtons->setItemVisible(View3DButton, maps && maps->has3D(hit->mapId));
    } else {
        mButtons->setDrawBackground(true, QColor(255, 255, 255, 128));
        mButtons->setItemVisible(DownloadButton, true);
        mButtons->setItemVisible(FavouriteButton, false);
        mButtons->setItemVisible(View3DButton, false);
    }
}

// --- Input --------------------------------------------------------------------------------

void PreviewScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // While the pointer stays inside the current outline no new test runs, which avoids flicker.
    // It also means that, where frames overlap, the map entered first keeps the outline until the
    // pointer leaves it, whatever the id order.
    const bool inside = mHighlight->isVisible() && mHighlight->contains(mHighlight->mapFromScene(event->scenePos()));
    if (!inside)
        checkMapRects(event->scenePos());
    // The map scene's own handling would pan: only the items see the move.
    QGraphicsScene::mouseMoveEvent(event);
}

void PreviewScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
}

void PreviewScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    // A release that an item took, such as a button's, must not open the map as well.
    if (event->isAccepted())
        return;
    if (event->button() == Qt::LeftButton && mHighlight->isVisible())
        QTimer::singleShot(0, this, &PreviewScene::slotChangeMapView);
}

void PreviewScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // Accepted and dropped, so the wheel neither zooms the preview nor reaches the base scene.
    event->accept();
}

bool PreviewScene::eventFilter(QObject *watched, QEvent *event)
{
    // The view hands its Leave event on to the scene when the mouse leaves it.
    if (event->type() == QEvent::Leave) {
        hideItems();
        // True ends the event here; other events go on to the normal filter.
        return true;
    }
    return QGraphicsScene::eventFilter(watched, event);
}

// --- Actions ------------------------------------------------------------------------------

void PreviewScene::slotChangeMapView()
{
    // The last outlined map, also when the outline has been hidden since.
    const QString id = mHighlight->mapId;
    VLMapManager *maps = m_catalogue;
    // A known map goes to the view control, available or not; the message below is only for ids
    // the catalogue doesn't know.
    if (maps && maps->getStatus(id, kKnownMap)) {
        if (VLViewControl *control = m_views)
            control->slotChangeMapView(id);
        return;
    }
    ApplicationServices *s = services();
    if (!s || !s->messageWidget())
        return;
    // The title comes from the catalogue: shown as plain text, never as markup.
    s->messageWidget()->plainInformation(
        s->parentWidget(), tr("Information"),
        tr("Für die Karte \"%1\" steht leider kein Download zur Verfügung.").arg(maps ? maps->titelFrom(id) : QString()),
        QMessageBox::Ok);
}

void PreviewScene::slotNext(int id)
{
    switch (id) {
    case FavouriteButton:
        toggleFavourite();
        break;
    case View3DButton:
        QTimer::singleShot(0, this, [this] {
            if (VLViewControl *control = m_views)
                control->show3DView(mapId());
        });
        break;
    case PreviousPage:
        stepPage(false);
        break;
    case NextPage:
        stepPage(true);
        break;
    case DownloadButton:
        // Takes the same path as a click on the map: the view control receives the id in both
        // cases.
        QTimer::singleShot(0, this, &PreviewScene::slotChangeMapView);
        break;
    default:
        break;
    }
}

void PreviewScene::toggleFavourite()
{
    ClickItem *item = mButtons->item(FavouriteButton);
    VLMapManager *maps = m_catalogue;
    // Taken before any question: the box's Leave event hides the outline, and with it the
    // hovered map, while it is open.
    const QString id = mHighlight->mapId;
    if (!item || !maps)
        return;
    // Not highlighted means the map is no favourite yet: it is added without a question, and only
    // removal asks.
    if (!item->isHighlighted()) {
        maps->addToFavoriten(id);
        return;
    }
    ApplicationServices *s = services();
    MessageWidget *box = s ? s->messageWidget() : nullptr;
    const int answer = box ? box->question(s->parentWidget(), tr("Achtung"),
                                           tr("Möchten Sie diese Karte aus Ihren Favoriten entfernen?"),
                                           QMessageBox::Yes | QMessageBox::No)
                           : int(QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        maps->removeFromFavoriten(id);
        return;
    }
    // The item's own toggle follows and turns it back on.
    item->clickInProgress = false;
    item->setItemActive(false);
}

// --- Page stepping --------------------------------------------------------------------------

QString PreviewScene::neighbourPage(const QStringList &ids, const QString &current, bool next)
{
    if (ids.isEmpty())
        return QString();
    const int i = ids.indexOf(current);
    if (next)
        return i < 0 || i + 1 >= ids.size() ? ids.first() : ids.at(i + 1);
    return i <= 0 ? ids.last() : ids.at(i - 1);
}

// Climbs from each view showing this scene through its parent widgets to the browser that holds
// it. Null when no such browser is found or it has no double page, and then stepPage does nothing.
CfScene *PreviewScene::doublePageCoverFlow() const
{
    for (QGraphicsView *view : views()) {
        for (QWidget *widget = view; widget; widget = widget->parentWidget()) {
            if (auto *browser = qobject_cast<UbersichtenWidget2 *>(widget)) {
                PageDoppelseiten2 *page = browser->pageDoppelseiten();
                return page ? page->scene() : nullptr;
            }
        }
    }
    return nullptr;
}

void PreviewScene::stepPage(bool next)
{
    VLMapManager *maps = m_catalogue;
    const QStringList ids = maps ? maps->seitenIdList() : QStringList();
    if (ids.isEmpty())
        return;
    // The catalogue's page list uses another id form than mPageId and the cover flow, so the id is
    // converted for the lookup and the neighbour converted back.
    const QString current = Velmora2Mapper::idChangeVelmora2b(mPageId);
    const QString target = Velmora2Mapper::idChangeVelmora2a(neighbourPage(ids, current, next));
    CfScene *flow = doublePageCoverFlow();
    if (!flow)
        return;
    // The page's wiring selects the title and previews the page.
    emit flow->signalFrontFrame(target);
    emit flow->signalChangeMapView(target);
    flow->goToFrame(target);
}

// May be null: each use in this scene checks the catalogue first and then does without buttons,
// favourites or page steps.
void PreviewScene::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}

// May be null too: opening a map or its 3D view then does nothing.
void PreviewScene::setViewControl(VLViewControl *views)
{
    m_views = views;
}
