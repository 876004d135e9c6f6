#pragma once

#include <QColor>
#include <QGraphicsScene>
#include <QMap>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ClickItem;
class ClickItem2;
class ElapsedClock;
class QGraphicsItem;
class QTimer;
class VLMapManager;
class ZEPH_CImageWheel;
struct ZEPH_SPos;

// The scene of a browser page's cover-flow view. Its background is the OpenGL image wheel,
// drawn one animation step per paint; over it lie an icon row for the map in front
// (favourite toggle, 3D view, exercises, Coach page) and a download button over a front
// picture whose map is not installed. The page's title label shows the front map's title.
//
// A click (press and release within 199 ms) on the front picture opens its map, a click
// on a neighbour brings that neighbour to the front; a drag turns the wheel, which runs on
// and comes to rest on a picture by itself. The scene works in logical pixels of its view,
// the wheel in device pixels of the view's OpenGL viewport.
class CfScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum TimerId { RepaintTimer = 0, ContinueTimer = 1 };
    static constexpr int kRepaintInterval = 20;
    static constexpr int kContinueInterval = 50;
    // The longest press, in milliseconds, that still counts as a click.
    static constexpr qint64 kClickTime = 199;

    CfScene();
    ~CfScene() override;

    // The product's catalogue, which the frames' titles, marks and buttons ask; handed in
    // by the page that shows the scene.
    void setMapManager(VLMapManager *catalogue);

    // The wheel, made on the first call with the product's theme folder as resources.
    ZEPH_CImageWheel *imageWheel();

    // Replaces the wheel's entries: one picture, one map id (perhaps with a "#" suffix)
    // and one id to open per entry; without `openIds` the map ids are opened. Answers the
    // map id that was in front.
    QString setThumbnailFileList(const QStringList &files, const QStringList &mapIds,
                                 const QStringList *openIds = nullptr);
    // Map id (as in the map ids) to the title shown for it.
    void setThumbnailIdMap(const QMap<QString, QString> &titles) { mTitles = titles; }
    QStringList thumbnailFileList() const { return mThumbnailFiles; }
    QStringList mapIds() const { return mMapIds; }

    // Brings the entry of `id` to the front at the next paint, without turning. Empty and
    // unknown ids are ignored, and so is a repeat of a jump still waiting for its paint.
    void goToFrame(const QString &id);
    // Lets the wheel settle on the nearest picture.
    void stopGoToFrame();
    // The id a jump waits to bring to the front at the next paint; empty when none waits.
    QString pendingFrame() const { return mJumpPending ? mGotoId : QString(); }

    // The front entry's map id without its suffix; empty when no entry is in front.
    QString mapId() const;
    // The file index of the picture in front as last painted: -1 before a paint with
    // the current list, -2 for the placeholder.
    int frontIndex() const { return mFrontIndex; }

    void setTitleLabel(QLabel *label) { mTitleLabel = label; }
    QLabel *titleLabel() const { return mTitleLabel; }
    bool isTitelVisible() const;
    // The gradient's top and bottom colours; the top colour also backs the title.
    void setTopBottomColor(const QColor &top, const QColor &bottom);
    // The title's background; a transparent colour is not kept as the title colour.
    void setTopTextColor(const QColor &colour);
    QColor titleColor() const { return mTitleColor; }
    // The cover flow's title is the view area's label, which this scene does not place.
    void setTopTextPos(const QPointF &pos) { Q_UNUSED(pos) }

    // A row centred on x at y, 5 units between neighbours, each item centred on the
    // row's height.
    void setItemListPos(const QList<QGraphicsItem *> &items, float x, float y);
    // Centres the download button over the front picture.
    void setOpenItemPos();

    void setScale(float scale);
    void setResourcenPath(const QString &path);
    // The double-page page hides the bookmark, which keeps the whole icon row hidden.
    void showBookmarkItem(bool show);

    // Timer 0 repaints every 20 ms while the wheel moves, timer 1 runs the new-front step
    // every 50 ms; other ids do nothing.
    void startCFTimer(int id);
    void stopCFTimer(int id);
    bool isActiveCFTimer(int id) const;

    // The rectangle of a frame on screen, in scene units: from the upper corners of the
    // frame to 85 % of the scene's height. Empty when no record holds `fileIndex`.
    QRect frameRect(int fileIndex) const;
    // The list index whose frame is in front (0 without frames).
    int frontFileIndex() const;

    // The clock that times presses; the scene keeps its own when none is given. Not owned.
    void setClock(ElapsedClock *clock);

    ClickItem *bookmarkItem() const { return mBookmarkItem; }
    ClickItem2 *item3D() const { return m3DItem; }
    ClickItem2 *aufgabenItem() const { return mAufgabenItem; }
    ClickItem2 *coachItem() const { return mCoachItem; }
    ClickItem2 *downloadItem() const { return mDownloadItem; }

signals:
    void signalChangeMapView(const QString &mapId);
    void signalFrontFrame(const QString &mapId);
    void signalShow3dView(const QString &mapId);
    void signalFavoriten(const QString &mapId, bool removed);
    void signalShowAufgaben(const QString &mapId);

public slots:
    void slotMyUpdate();
    void slotSceneRectChanged(const QRectF &rect);
    void slotClickedItem(int id);
    void slotContinuePaint();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QTimer *timer(int id) const;
    // W: the scene's width when a title label is there, else 0.
    double titleWidth() const;
    double fractionalRatio() const;
    int wholeRatio() const;
    QPoint toWheel(const QPointF &scenePoint) const;
    QRect recordRect(const ZEPH_SPos &record) const;
    // The front picture was clicked: opens its map or says why it cannot.
    void openFront(int fileIndex);
    bool isIconItem(const QGraphicsItem *item) const;
    void layoutIconRow(const QList<QGraphicsItem *> &items);
    // Runs `work` with the view's OpenGL context current; false when there is none.
    bool withContext(const std::function<void()> &work);
    static QString themePath();

    QTimer *mRepaintTimer;
    ClickItem *mBookmarkItem;
    ClickItem2 *m3DItem;
    ClickItem2 *mAufgabenItem;
    ClickItem2 *mCoachItem;
    ClickItem2 *mDownloadItem;
    QStringList mThumbnailFiles;
    QStringList mMapIds;
    QStringList mOpenIds;
    QMap<QString, QString> mTitles;
    int mFrontIndex = -1;
    QString mPreviousFrontId;
    QString mGotoId;
    bool mJumpPending = false;
    int mTargetIndex = -1;
    unsigned char mTopColor[4] = {0, 0, 0, 0};
    unsigned char mBottomColor[4] = {0, 0, 0, 0};
    bool mColorsChanged = false;
    // The list changed while no OpenGL context could be made: the wheel reloads its
    // frames at the next paint.
    bool mReloadPending = false;
    std::unique_ptr<ZEPH_CImageWheel> mWheel;
    std::unique_ptr<ElapsedClock> mOwnClock;
    ElapsedClock *mClock;
    QTimer *mContinueTimer;
    QColor mTitleColor;
    QPointer<QLabel> mTitleLabel;
    // The press went to an icon item: its release opens or jumps to nothing.
    bool mIconPress = false;
    // A press opened a message box, which took the release.
    bool mBoxDuringPress = false;
    QPointer<VLMapManager> m_catalogue;
};
