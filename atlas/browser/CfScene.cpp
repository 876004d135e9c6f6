/*
 * Shows a picture wheel, drawn with OpenGL as the scene's background, with clickable icon items on
 * top. Mouse input acts on the wheel at once, while jumps and colours are only marked as pending;
 * the repaint timer asks for repaints as long as the wheel needs them. drawBackground applies what
 * is pending, draws, and on a new front frame calls slotContinuePaint, which updates title and
 * icons and emits signalFrontFrame. Thumbnail files, map ids and open ids are matched by index,
 * and texture work needs the view's OpenGL context to be current.
 */
#include "CfScene.h"

#include "AbstractScene2.h"
#include "ApplicationServices.h"
#include "ClickItem.h"
#include "ClickItem2.h"
#include "CoachLink.h"
#include "ElapsedClock.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProduktFileStructure.h"
#include "QssSkin.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "ZEPH_CImageWheel.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>

#include <GL/gl.h>

namespace {

// Sets the image on a half-transparent white pad with a margin of 5 pixels on each side: 40 by 40
// becomes 50 by 50.
QPixmap downloadPicture()
{
    const QPixmap image = MyUI::productImages()->icon(PSD_HERUNTERLADEN);
    QPixmap picture(image.size() + QSize(10, 10));
    picture.fill(QColor(255, 255, 255, 128));
    QPainter painter(&picture);
    painter.drawPixmap(5, 5, image);
    return picture;
}

} // namespace

CfScene::CfScene()
    : mRepaintTimer(new QTimer)
    , mOwnClock(std::make_unique<ElapsedClock>())
    , mClock(mOwnClock.get())
    , mContinueTimer(new QTimer)
{
    mRepaintTimer->setInterval(kRepaintInterval);
    connect(mRepaintTimer, &QTimer::timeout, this, &CfScene::slotMyUpdate);
    mContinueTimer->setInterval(kContinueInterval);
    connect(mContinueTimer, &QTimer::timeout, this, &CfScene::slotContinuePaint);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &CfScene::slotSceneRectChanged);

    VLPsdManager *images = MyUI::productImages();
    // The numbers given to the items are the ids slotClickedItem switches on: 2 bookmark, 10 3D,
    // 18 Aufgaben, 13 coach, 3 download.
    mBookmarkItem = new ClickItem({{QStringLiteral("gebookmarkt2"), 2}}, nullptr, ClickItem::ToggleItem);
    mBookmarkItem->setPixmap(images->pixmapFromName(QStringLiteral("gebookmarkt2")));
    mBookmarkItem->setHighlightPixmap(images->pixmapFromName(QStringLiteral("gebookmarkt2_2")));
    m3DItem = new ClickItem2(10);
    m3DItem->pixmap = images->pixmapFromName(QStringLiteral("3D-vorhanden2"));
    mAufgabenItem = new ClickItem2(18);
    mAufgabenItem->pixmap = images->pixmapFromName(QStringLiteral("aufgaben"));
    mCoachItem = new ClickItem2(13);
    mCoachItem->pixmap = images->pixmapFromName(QStringLiteral("coach"));
    mDownloadItem = new ClickItem2(3);
    mDownloadItem->pixmap = downloadPicture();

    const QList<QGraphicsItem *> row{mBookmarkItem, m3DItem, mAufgabenItem, mCoachItem};
    for (QGraphicsItem *item : row)
        item->setZValue(1.1);
    mDownloadItem->setZValue(1.1);
    m3DItem->hide();
    mAufgabenItem->hide();
    mCoachItem->hide();
    mDownloadItem->hide();
    for (QGraphicsItem *item : row)
        addItem(item);
    // A first position only; slotSceneRectChanged and slotContinuePaint lay the row out again.
    setItemListPos(row, 25, 0);
    addItem(mDownloadItem);
    connect(mBookmarkItem, &ClickItem::signalClicked, this, &CfScene::slotClickedItem);
    for (ClickItem2 *item : {m3DItem, mAufgabenItem, mCoachItem, mDownloadItem})
        connect(item, &ClickItem2::signalClicked, this, &CfScene::slotClickedItem);

    // Also marks the colours as changed, so the first paint with OpenGL hands them to the wheel.
    setTopBottomColor(QColor(255, 255, 255, 255), QColor(0, 0, 0, 255));
}

CfScene::~CfScene()
{
    // The timers were created without a parent, so they are deleted here, before the wheel that
    // their slots use.
    delete mRepaintTimer;
    delete mContinueTimer;
    // The wheel's textures belong to the view's OpenGL context.
    if (mWheel && !withContext([this] { mWheel.reset(); }))
        mWheel.reset();
}

QString CfScene::themePath()
{
    ApplicationServices *services = ApplicationServices::instance();
    ProduktFileStructure *files = services ? services->productFiles() : nullptr;
    return files ? files->themePath() : QString();
}

// Creates the wheel on first use. Init() is left to drawBackground, where a context is current.
ZEPH_CImageWheel *CfScene::imageWheel()
{
    if (!mWheel) {
        mWheel = std::make_unique<ZEPH_CImageWheel>();
        mWheel->mFontPath = (QFile::encodeName(QCoreApplication::applicationDirPath()) + "/data").toStdString();
        mWheel->SetResourcePath(QFile::encodeName(themePath()).constData());
        mWheel->mShowOutline = false;
        mWheel->mShowLabels = false;
        // The check reads m_catalogue when it is called, so a catalogue set later counts, and with
        // none nothing is reported missing. Capturing this is sound because the scene owns the
        // wheel.
        mWheel->SetMissingCheck([this](const QString &id) {
            const VLMapManager *maps = m_catalogue;
            return maps && maps->isMissing(id);
        });
    }
    return mWheel.get();
}

// Runs the work with the first view's OpenGL context current and returns true. Without a view, an
// OpenGL viewport or a context it returns false and the work has not run, so each caller needs its
// own fallback.
bool CfScene::withContext(const std::function<void()> &work)
{
    const QList<QGraphicsView *> attached = views();
    auto *gl = attached.isEmpty() ? nullptr : qobject_cast<QOpenGLWidget *>(attached.first()->viewport());
    if (!gl || !gl->context())
        return false;
    gl->makeCurrent();
    work();
    gl->doneCurrent();
    return true;
}

// Replaces the wheel's whole content and returns the id that was in front before, which a caller
// can pass to goToFrame.
QString CfScene::setThumbnailFileList(const QStringList &files, const QStringList &mapIds, const QStringList *openIds)
{
    // Has to be read before mMapIds is replaced, since mFrontIndex counts in the old list.
    mPreviousFrontId = mFrontIndex >= 0 && mFrontIndex < mMapIds.size() ? mMapIds.at(mFrontIndex) : QString();
    mThumbnailFiles = files;
    mMapIds = mapIds;
    // Without separate open ids, a click opens the id that also names the frame.
    mOpenIds = openIds ? *openIds : mapIds;

    ZEPH_CImageWheel *wheel = imageWheel();
    wheel->Clear();
    for (int i = 0; i < mThumbnailFiles.size(); ++i)
        wheel->AddFile(QFile::encodeName(mThumbnailFiles.at(i)).constData(), mOpenIds.value(i).toLocal8Bit().constData());
    // A wheel that is not yet initialised needs no reload; the first paint calls Init() with the
    // files added above.
    if (wheel->mInitialized) {
        const QByteArray theme = QFile::encodeName(themePath());
        // Reloading makes textures: without a context the next paint does it.
        if (!withContext([wheel, &theme] {
                wheel->SetResourcePath(theme.constData());
                wheel->Init();
            })) {
            wheel->mResourcePath = theme.toStdString();
            mReloadPending = true;
        }
    }
    // A wheel at rest would let the repaint timer stop before the new list is shown.
    wheel->SetBusy();
    update();
    // No valid frame has index -1, so the next paint sees a new front frame and refreshes title
    // and icons even if the same index is in front again.
    mFrontIndex = -1;
    return mPreviousFrontId;
}

// Only schedules the jump; the wheel turns when drawBackground calls JumpToId. Empty and unknown
// ids and a repeat of the jump already pending are ignored, and of duplicate ids the first is
// taken.
void CfScene::goToFrame(const QString &id)
{
    if (id.isEmpty() || !mMapIds.contains(id) || (mJumpPending && id == mGotoId))
        return;
    // This releases the wheel but also starts the repaint timer, which is therefore stopped again
    // until the target is set.
    stopGoToFrame();
    mGotoId = id;
    if (mRepaintTimer->isActive())
        mRepaintTimer->stop();
    mTargetIndex = mMapIds.indexOf(id);
    mJumpPending = true;
    mRepaintTimer->start();
}

void CfScene::stopGoToFrame()
{
    if (mRepaintTimer->isActive())
        mRepaintTimer->stop();
    ZEPH_CImageWheel *wheel = imageWheel();
    wheel->LeftMouseButtonUp();
    wheel->MouseMotionLeft(-10, 0);
    mRepaintTimer->start();
}

// Cuts the front entry at its first '#': "12#3" gives "12", and an id without '#' comes back
// whole. Empty when no valid entry is in front.
QString CfScene::mapId() const
{
    if (mFrontIndex < 0 || mFrontIndex >= mMapIds.size())
        return QString();
    return mMapIds.at(mFrontIndex).split(QLatin1Char('#')).first();
}

bool CfScene::isTitelVisible() const
{
    return mTitleLabel && mTitleLabel->isVisible();
}

// Stores both colours as red, green, blue and alpha bytes; the wheel receives them at the next
// paint. The top colour also becomes the title's.
void CfScene::setTopBottomColor(const QColor &top, const QColor &bottom)
{
    const QColor colours[2] = {top, bottom};
    unsigned char *records[2] = {mTopColor, mBottomColor};
    for (int i = 0; i < 2; ++i) {
        records[i][0] = static_cast<unsigned char>(colours[i].red());
        records[i][1] = static_cast<unsigned char>(colours[i].green());
        records[i][2] = static_cast<unsigned char>(colours[i].blue());
        records[i][3] = static_cast<unsigned char>(colours[i].alpha());
    }
    mColorsChanged = true;
    setTopTextColor(top);
}

void CfScene::setTopTextColor(const QColor &colour)
{
    // Transparent reaches the label but is not remembered, so slotContinuePaint can bring back the
    // last real colour when a frame has a title again.
    if (colour != QColor(Qt::transparent))
        mTitleColor = colour;
    if (mTitleLabel)
        mTitleLabel->setStyleSheet(QssSkin::bkg(colour));
}

// Centres the row on x with gaps of 5, and each item vertically against the tallest. Widths 20 and
// 30 at x = 100 take 55 in all, so the items start at 72.5 and 97.5.
void CfScene::setItemListPos(const QList<QGraphicsItem *> &items, float x, float y)
{
    if (items.isEmpty())
        return;
    double total = 0;
    double tallest = 0;
    for (const QGraphicsItem *item : items) {
        total += item->boundingRect().width();
        tallest = qMax(tallest, item->boundingRect().height());
    }
    total += 5.0 * (items.size() - 1);
    double left = x - total / 2;
    for (QGraphicsItem *item : items) {
        const QRectF bounds = item->boundingRect();
        item->setPos(left, y + (tallest - bounds.height()) / 2);
        left += 5 + bounds.width();
    }
}

void CfScene::layoutIconRow(const QList<QGraphicsItem *> &items)
{
    setItemListPos(items, float(titleWidth() / 2), 3);
}

// Zero without a title label, which centres the icon row on x = 0.
double CfScene::titleWidth() const
{
    return mTitleLabel ? sceneRect().width() : 0.0;
}

// Falls back to 0 without a wheel or a front frame, so the result does not prove that such an
// entry exists; mouseReleaseEvent checks it against mMapIds before opening.
int CfScene::frontFileIndex() const
{
    if (!mWheel)
        return 0;
    for (const ZEPH_CFrame &frame : mWheel->mFrames)
        if (frame.mIsFront)
            return frame.mFileIndex;
    return 0;
}

void CfScene::setOpenItemPos()
{
    const int front = frontFileIndex();
    const QRectF item = mDownloadItem->boundingRect();
    const double height = sceneRect().height();
    if (mWheel) {
        const int ratio = wholeRatio();
        for (const ZEPH_SPos &record : mWheel->mScreenPos) {
            if (record.mFileIndex != front)
                continue;
            // The wheel's positions are in device pixels and are divided down to scene units. At
            // ratio 2, edges 400 and 800 become 200 and 400 with centre 300, so an item 50 wide
            // goes to 275.
            const double centre = (double(record.mLeftX / ratio) + double(record.mRightX / ratio)) / 2;
            // The middle of the band from 0.2 to 0.8 of the height.
            mDownloadItem->setPos(centre - item.width() / 2, height / 2 - item.height() / 2);
            return;
        }
    }
    // Reached when the wheel has no screen position for the front frame, for instance before it
    // exists.
    mDownloadItem->setPos(titleWidth() / 2, sceneRect().top() + height / 2);
}

void CfScene::slotSceneRectChanged(const QRectF &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0 || !mBookmarkItem->isVisible())
        return;
    // Only visible icons join the row, so hidden ones leave no gap.
    QList<QGraphicsItem *> row{mBookmarkItem};
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(m3DItem), static_cast<QGraphicsItem *>(mAufgabenItem),
                                static_cast<QGraphicsItem *>(mCoachItem)})
        if (item->isVisible())
            row << item;
    layoutIconRow(row);
}

void CfScene::setScale(float scale)
{
    imageWheel()->mScale = scale;
}

void CfScene::setResourcenPath(const QString &path)
{
    // Nothing is lost without a wheel: imageWheel() asks themePath() when it creates one.
    if (!mWheel)
        return;
    const QByteArray folder = QFile::encodeName(path);
    if (!mWheel->mInitialized) {
        mWheel->SetResourcePath(folder.constData());
    } else if (!withContext([this, &folder] { mWheel->SetResourcePath(folder.constData()); })) {
        // Without a context the path is only noted, and drawBackground does the reload.
        mWheel->mResourcePath = folder.toStdString();
        mReloadPending = true;
    }
}

void CfScene::showBookmarkItem(bool show)
{
    mBookmarkItem->setVisible(show);
}

// An unknown id gives null, which the start, stop and query methods below treat as no timer.
QTimer *CfScene::timer(int id) const
{
    switch (id) {
    case RepaintTimer:
        return mRepaintTimer;
    case ContinueTimer:
        return mContinueTimer;
    default:
        return nullptr;
    }
}

void CfScene::startCFTimer(int id)
{
    if (QTimer *t = timer(id)) {
        if (t->isActive())
            t->stop();
        t->start();
    }
}

void CfScene::stopCFTimer(int id)
{
    if (QTimer *t = timer(id); t && t->isActive())
        t->stop();
}

bool CfScene::isActiveCFTimer(int id) const
{
    const QTimer *t = timer(id);
    return t && t->isActive();
}

// Null returns to the scene's own clock. The scene does not own a clock passed in, which must
// therefore live as long as it is set here.
void CfScene::setClock(ElapsedClock *clock)
{
    mClock = clock ? clock : mOwnClock.get();
}

// The timer stops itself once the wheel is at rest, so code that sets the wheel moving must start
// it again.
void CfScene::slotMyUpdate()
{
    if (imageWheel()->NeedsRedraw())
        update();
    else
        mRepaintTimer->stop();
}

void CfScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    // The wheel draws with OpenGL: a view without an OpenGL viewport shows no wheel.
    if (!AbstractScene2::isOpenGlSupport(painter)) {
        QGraphicsScene::drawBackground(painter, rect);
        return;
    }
    ZEPH_CImageWheel *wheel = imageWheel();
    // Reload or first Init() comes before the jump and the colours, so that both act on an
    // initialised wheel.
    if (mReloadPending && wheel->mInitialized) {
        // The copy keeps the argument valid whatever SetResourcePath does to the wheel's own
        // string.
        const std::string folder = wheel->mResourcePath;
        wheel->SetResourcePath(folder.c_str());
        wheel->Init();
    } else if (!wheel->mInitialized) {
        wheel->Init();
    }
    mReloadPending = false;
    if (mJumpPending) {
        wheel->JumpToId(mTargetIndex);
        mJumpPending = false;
    }
    if (mColorsChanged) {
        wheel->SetBackgroundColor(mTopColor, mBottomColor);
        mColorsChanged = false;
    }
    // The wheel's OpenGL calls bypass QPainter: the native painting bracket tells the painter so,
    // and the attribute push and pop restores the state they change.
    glPushAttrib(0xFFFFF);
    painter->beginNativePainting();
    wheel->Draw();
    painter->endNativePainting();
    glPopAttrib();

    if (mDownloadItem->isVisible())
        setOpenItemPos();
    const int front = wheel->GetFrontFrameId();
    if (mFrontIndex != front) {
        // Set before the call, because slotContinuePaint and mapId() read it.
        mFrontIndex = front;
        slotContinuePaint();
        QGraphicsScene::drawBackground(painter, rect);
    }
}

// Brings title, icons and download item in line with mFrontIndex. It runs from drawBackground and
// from the continue timer, and emits the signal on each run with a valid entry, so receivers can
// get the same id more than once.
void CfScene::slotContinuePaint()
{
    const bool inList = mFrontIndex >= 0 && mFrontIndex < mMapIds.size();
    const QString title = inList ? mTitles.value(mMapIds.at(mFrontIndex)) : QString();
    if (mTitleLabel) {
        if (!title.isEmpty()) {
            setTopTextColor(mTitleColor);
            if (!mTitleLabel->isVisible())
                mTitleLabel->show();
        } else {
            setTopTextColor(Qt::transparent);
        }
    }

    const QString shown = mTitleLabel ? mTitleLabel->text() : QString();
    const QString id = mapId();
    VLMapManager *maps = m_catalogue;
    if (shown != title) {
        if (mTitleLabel)
            mTitleLabel->setText(title);
        if (mBookmarkItem->isVisible()) {
            const double w = titleWidth();
            // Stands only when no valid entry is in front; otherwise layoutIconRow below places
            // the bookmark with its neighbours.
            mBookmarkItem->setPos(w / 2 - mBookmarkItem->boundingRect().width() / 2 - 2, 3);
            if (inList) {
                QList<QGraphicsItem *> row{mBookmarkItem};
                mBookmarkItem->setItemActive(maps && maps->isFavorit(id));
                // Without a catalogue none of these is offered and the bookmark stands alone.
                const struct {
                    ClickItem2 *item;
                    bool offered;
                } icons[] = {{m3DItem, maps && maps->has3D(id)},
                             {mAufgabenItem, maps && maps->getStatus(id, MapAufgaben)},
                             {mCoachItem, maps && maps->getStatus(id, MapLinkCoach)}};
                for (const auto &icon : icons) {
                    if (icon.offered)
                        row << icon.item;
                    else
                        icon.item->hide();
                }
                layoutIconRow(row);
                for (QGraphicsItem *item : row)
                    item->show();
            }
        }
    }

    // The download item is offered only for a missing map that has the MapKatalog status, never
    // for an id isSeitenId accepts. Its object name carries the id to slotClickedItem.
    if (!VLMapManager::isSeitenId(id) && maps && maps->isMissing(id) && maps->getStatus(id, MapKatalog)) {
        mDownloadItem->setObjectName(id);
        mDownloadItem->show();
        setOpenItemPos();
    } else {
        mDownloadItem->hide();
    }

    if (inList)
        emit signalFrontFrame(mMapIds.at(mFrontIndex));
}

double CfScene::fractionalRatio() const
{
    const QList<QGraphicsView *> attached = views();
    return attached.isEmpty() ? 1.0 : attached.first()->devicePixelRatioF();
}

// Used as a divisor, so it is kept at 1 or more.
int CfScene::wholeRatio() const
{
    const QList<QGraphicsView *> attached = views();
    return attached.isEmpty() ? 1 : qMax(1, attached.first()->devicePixelRatio());
}

// Turns scene units into the device pixels the wheel works in: at ratio 1.5 the point (100, 40)
// becomes (150, 60).
QPoint CfScene::toWheel(const QPointF &scenePoint) const
{
    const double ratio = fractionalRatio();
    return QPoint(int(scenePoint.x() * ratio), int(scenePoint.y() * ratio));
}

// The clickable area of a frame in scene units. It starts at the height of the left edge and ends
// at 85 percent of the scene whatever the frame's own height: 510 for a scene 600 high.
QRect CfScene::recordRect(const ZEPH_SPos &record) const
{
    const int ratio = wholeRatio();
    return QRect(QPoint(record.mLeftX / ratio, record.mLeftY / ratio),
                 QPoint(record.mRightX / ratio, int(sceneRect().height() * 0.85)));
}

QRect CfScene::frameRect(int fileIndex) const
{
    if (!mWheel)
        return QRect();
    for (const ZEPH_SPos &record : mWheel->mScreenPos)
        if (record.mFileIndex == fileIndex)
            return recordRect(record);
    // An empty rectangle contains no point, so a click on an unplaced frame counts as a miss.
    return QRect();
}

bool CfScene::isIconItem(const QGraphicsItem *item) const
{
    return item
        && (item == mBookmarkItem || item == m3DItem || item == mAufgabenItem || item == mCoachItem
            || item == mDownloadItem);
}

void CfScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left) {
        const QPoint point = toWheel(event->scenePos());
        imageWheel()->LeftMouseButtonDown(point.x(), point.y());
        mClock->restart();
        mIconPress = false;
    }
    // Cleared before the base class delivers the press, since slotClickedItem may set it during
    // that call.
    mBoxDuringPress = false;
    QGraphicsScene::mousePressEvent(event);
    if (!left)
        return;
    // Known only now, after the base class has given the press to an item.
    mIconPress = isIconItem(mouseGrabberItem());
    // A box opened by the press took the release with it: the item that took the press
    // would otherwise keep every later press and release of the scene.
    if (mBoxDuringPress) {
        if (QGraphicsItem *grabber = mouseGrabberItem())
            grabber->ungrabMouse();
        mIconPress = false;
        mBoxDuringPress = false;
    }
}

void CfScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint point = toWheel(event->scenePos());
        imageWheel()->MouseMotionLeft(point.x(), point.y());
        if (!mRepaintTimer->isActive())
            mRepaintTimer->start();
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void CfScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Read before the base class call, which delivers the release and can end the item's grab.
    const bool onIcon = mIconPress || isIconItem(mouseGrabberItem());
    QGraphicsScene::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    mIconPress = false;
    ZEPH_CImageWheel *wheel = imageWheel();
    // An icon that took the click has done what the click asked for: the picture beneath
    // it must not open a second time.
    if (!onIcon && mClock->elapsed() <= kClickTime) {
        // A release within kClickTime of the press counts as a click, a later one as the end of a
        // drag, however far the pointer moved.
        const int front = frontFileIndex();
        const QPoint point = event->scenePos().toPoint();
        // The front frame is tested first, so it wins where rectangles overlap. A click on it
        // opens the map; one on another frame only turns the wheel there.
        if (frameRect(front).contains(point)) {
            if (front >= 0 && front < mMapIds.size())
                openFront(front);
        } else {
            for (const ZEPH_SPos &record : wheel->mScreenPos) {
                const int index = record.mFileIndex;
                if (index != front && index >= 0 && index < mMapIds.size() && recordRect(record).contains(point)) {
                    goToFrame(mMapIds.at(index));
                    break;
                }
            }
        }
    }
    // Needed after icon clicks too, because mousePressEvent hands the wheel each left press.
    wheel->LeftMouseButtonUp();
    if (!mRepaintTimer->isActive())
        mRepaintTimer->start();
}

// Looks the id up in mOpenIds, which can differ from the id that names the frame. Ids with the
// MapKatalog status and those isSeitenId accepts go out by signal; for others the user is told
// that there is no download.
void CfScene::openFront(int fileIndex)
{
    const QString id = mOpenIds.value(fileIndex).split(QLatin1Char('#')).first();
    const VLMapManager *maps = m_catalogue;
    if ((maps && maps->getStatus(id, MapKatalog)) || VLMapManager::isSeitenId(id)) {
        emit signalChangeMapView(id);
        return;
    }
    ApplicationServices *services = ApplicationServices::instance();
    if (!services || !services->messageWidget())
        return;
    // The title comes from the catalogue: shown as plain text, never as markup.
    services->messageWidget()->plainInformation(
        services->parentWidget(), tr("Information"),
        tr("Für die Karte \"%1\" steht leider kein Download zur Verfügung.").arg(maps ? maps->titelFrom(id) : QString()),
        QMessageBox::Ok);
}

void CfScene::slotClickedItem(int id)
{
    VLMapManager *maps = m_catalogue;
    switch (id) {
    case 2: {
        // Read before any question: the wheel may move on while the box is open.
        const QString map = mapId();
        // An unlit bookmark means the map is not yet a favourite, so it is added without a
        // question. The signal's flag is false for adding and true for removing.
        if (!mBookmarkItem->isHighlighted()) {
            if (maps)
                maps->addToFavoriten(map);
            emit signalFavoriten(map, false);
            break;
        }
        ApplicationServices *services = ApplicationServices::instance();
        MessageWidget *box = services ? services->messageWidget() : nullptr;
        // Without a message widget the answer counts as No and the favourite stays.
        const int answer = box ? box->question(services->parentWidget(), tr("Achtung"),
                                               tr("Möchten Sie diese Karte aus Ihren Favoriten entfernen?"),
                                               QMessageBox::Yes | QMessageBox::No)
                               : int(QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            if (maps)
                maps->removeFromFavoriten(map);
            emit signalFavoriten(map, true);
        } else {
            // The item's own toggle follows and turns it back on.
            mBookmarkItem->clickInProgress = false;
            mBookmarkItem->setItemActive(false);
        }
        // The box took the release: the wheel must not stay held.
        imageWheel()->LeftMouseButtonUp();
        if (!mRepaintTimer->isActive())
            mRepaintTimer->start();
        mBoxDuringPress = true;
        break;
    }
    case 3:
        // slotContinuePaint stored the id as the item's object name; a direct call has no sender
        // and does nothing.
        if (sender())
            emit signalChangeMapView(sender()->objectName());
        break;
    case 10:
        emit signalShow3dView(mapId());
        break;
    case 13:
        CoachLink::openForMap(m_catalogue, mapId());
        break;
    case 18:
        emit signalShowAufgaben(mapId());
        break;
    default:
        break;
    }
}

// The wheel's missing check and the slots read the member at each use, so a change of catalogue
// needs no new wheel.
void CfScene::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
}
