/*
 * Keeps a scaled preview and a movable rectangle in step with a map scene, converting between the
 * two with m_factor. setPreview fits the pictures through resizeView, which derives the factor and
 * asks the map scene for its visible area; slotLocatorRect turns that area into the rectangle. The
 * other way round, a drag arrives in slotItemMoved, which sends the rectangle's centre to the map
 * scene in map pixels. setMapDimension has to come before the previews, because the factor is
 * derived from the map size.
 */
#include "LocatorWidget.h"

#include "ApplicationServices.h"
#include "LocatorItem.h"
#include "LocatorView.h"
#include "VLLocatorWidget2.h"
#include "ViewScene2.h"
#include "ui_LocatorWidget.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPen>
#include <QTimer>

#include <algorithm>

namespace {

// After a layout switch the map views settle their sizes first; then the map scene
// reports its area again.
constexpr int kViewModeDelay = 250;

QPen rectPen(bool active)
{
    QPen pen(active ? Qt::red : Qt::white);
    pen.setWidth(int(2 * ApplicationServices::currentScale()));
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

LocatorWidget::LocatorWidget(QWidget *parent, const QString &name)
    : QWidget(parent)
    , ui(new Ui::LocatorWidget)
{
    if (!name.isEmpty())
        setObjectName(name);
    ui->setupUi(this);
    QGraphicsView *v = ui->locatorView;
    v->setObjectName(objectName() + QStringLiteral("_view"));
    v->setFrameShape(QFrame::NoFrame);
    v->setFrameShadow(QFrame::Plain);
    v->setLineWidth(0);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setBackgroundBrush(QBrush(Qt::NoBrush));
    v->setSceneRect(QRectF());
    v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);

    // Starting a single shot that is still running begins its delay anew, so several quick layout
    // switches end in one report.
    m_viewModeTimer = new QTimer(this);
    m_viewModeTimer->setSingleShot(true);
    m_viewModeTimer->setInterval(kViewModeDelay);
    connect(m_viewModeTimer, &QTimer::timeout, this, &LocatorWidget::slotViewModeChanged);
}

LocatorWidget::~LocatorWidget()
{
    // Preview items made before the navigator scene existed belong to no scene.
    for (QGraphicsPixmapItem *item : qAsConst(m_previews)) {
        // Items in the navigator scene are left alone: the scene owns them and, as a child of this
        // widget, is deleted after this destructor body.
        if (!item->scene())
            delete item;
    }
    delete ui;
}

LocatorView *LocatorWidget::view() const
{
    return ui->locatorView;
}

void LocatorWidget::initialize()
{
    // A second call ends here, so the scene, the rectangle and the connections are made once and
    // no slot runs twice per signal.
    if (m_navigatorScene)
        return;
    const double s = ApplicationServices::currentScale();
    m_navigatorScene = new QGraphicsScene(0, 0, 739 * s, 1000 * s, this);
    m_navigatorScene->setObjectName(objectName() + QStringLiteral("_scene"));
    for (QGraphicsPixmapItem *item : qAsConst(m_previews))
        m_navigatorScene->addItem(item);

    connect(view(), &LocatorView::signalResizeView, this, &LocatorWidget::slotResizeView);
    connect(view(), &LocatorView::signalPressView, this, &LocatorWidget::slotPressView);

    m_rect = new LocatorItem(QRectF(0, 0, 100 * s, 100 * s));
    m_rect->setActiveRect(true);
    m_rect->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                     | QGraphicsItem::ItemSendsGeometryChanges);
    connect(m_rect, &LocatorItem::signalItemMoved, this, &LocatorWidget::slotItemMoved);
    connect(m_rect, &LocatorItem::signalItemReleased, this, &LocatorWidget::slotItemReleased);
    m_rect->setPen(rectPen(true));
    m_rect->setPos(10, 10);
    // Lifts the rectangle above the previews, which keep the default Z value 0.
    m_rect->setZValue(10);
    m_navigatorScene->addItem(m_rect);

    view()->setScene(m_navigatorScene);
}

void LocatorWidget::setMapDimension(int width, int height)
{
    m_mapWidth = float(width);
    m_mapHeight = float(height);
    // Lets the next change of the scene size adapt the surrounding panel once more, see
    // resizeView.
    m_firstResize = true;
}

// Derives a first factor from the unfitted picture: a map 4000 pixels wide with a preview of 400
// gives 10. A null picture (0 x 0) leaves the factor as it was. A square picture counts as
// portrait.
void LocatorWidget::setPreviewDimension(double width, double height)
{
    m_previewWidth = width;
    m_previewHeight = height;
    m_portrait = width <= height;
    if (width > 0 && height > 0)
        m_factor = QPointF(m_mapWidth / width, m_mapHeight / height);
}

// Only the picture at index 0 sets the preview size and the factor; the others are scaled by the
// fit computed for it. A new main picture is shown fully and hides index 1, while a higher index
// starts transparent until slotIndexValueChanged fades it in.
void LocatorWidget::setPreview(int index, const QPixmap &picture)
{
    if (index == 0) {
        m_preview = picture;
        setPreviewDimension(picture.width(), picture.height());
    }
    QGraphicsPixmapItem *item = m_previews.value(index);
    if (!item) {
        item = new QGraphicsPixmapItem(picture);
        item->setPos(0, 0);
        if (m_navigatorScene)
            m_navigatorScene->addItem(item);
        m_previews.insert(index, item);
    }
    if (index == 0) {
        item->setOpacity(1);
        if (QGraphicsPixmapItem *first = m_previews.value(1))
            first->setOpacity(0);
    } else {
        item->setOpacity(0);
    }
    item->setPixmap(picture);
    // The split layout pictures are dropped with every new preview, so setPreviewVarianten has to
    // be called after setPreview, not before.
    m_layoutPreviews.clear();
    resizeView(0, QSize(qRound(m_previewWidth), qRound(m_previewHeight)));
}

void LocatorWidget::setPreviewVarianten(int layout, const QPixmap &picture)
{
    m_layoutPreviews.insert(layout, picture);
}

void LocatorWidget::reset()
{
    for (QGraphicsPixmapItem *item : qAsConst(m_previews))
        item->setOpacity(0);
}

QSizeF LocatorWidget::shownPreviewSize() const
{
    const QGraphicsPixmapItem *main = m_previews.value(0);
    return main ? main->transform().mapRect(main->boundingRect()).size() : QSizeF();
}

QSizeF LocatorWidget::mainPreviewSize() const
{
    const QGraphicsPixmapItem *main = m_previews.value(0);
    return main ? main->boundingRect().size() : QSizeF();
}

// Scales by the smaller ratio, so that the preview keeps its proportions and fits on both axes. A
// 400 x 200 preview in a 200 x 200 view gets k = min(0.5, 1) = 0.5 and is shown as 200 x 100; for
// a 4000 x 2000 map the factor then is 20 on both axes.
void LocatorWidget::resizeView(int, QSize size)
{
    QGraphicsPixmapItem *main = m_previews.value(0);
    // Without a preview there is nothing to fit, and no factor to derive.
    if (!main || m_previewWidth <= 0 || m_previewHeight <= 0)
        return;
    const float k = std::min(float(size.width()) / float(m_previewWidth), float(size.height()) / float(m_previewHeight));
    const QTransform fit = QTransform::fromScale(k, k);
    for (QGraphicsPixmapItem *item : qAsConst(m_previews))
        item->setTransform(fit);
    // Measured on the item itself, whose picture may be one for a split layout and so differ from
    // the preview size used for k.
    const QSizeF shown = fit.mapRect(main->boundingRect()).size();
    // An empty layout preview shows nothing: the factor of the last picture stays.
    if (shown.width() > 0 && shown.height() > 0)
        m_factor = QPointF(m_mapWidth / shown.width(), m_mapHeight / shown.height());

    if (m_navigatorScene) {
        const QRect current = m_navigatorScene->sceneRect().toRect();
        if (current.width() != size.width() || current.height() != size.height()) {
            m_navigatorScene->setSceneRect(0, 0, shown.width(), shown.height());
            if (m_firstResize) {
                // Cleared before the panel is resized: should that resize this view in turn, the
                // nested call does not resize the panel again.
                m_firstResize = false;
                for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
                    if (auto *panel = qobject_cast<VLLocatorWidget2 *>(w)) {
                        panel->resizeWidget(shown);
                        break;
                    }
                }
            }
        }
    }
    if (m_mapScene) {
        const QRectF visible = m_mapScene->setLocatorRect(false);
        slotLocatorRect(visible.topLeft(), visible.topLeft() + QPointF(visible.width(), visible.height()));
    }
}

// Divides map pixels by the factor. With factor 20 an area from (1000, 400) to (3000, 1400)
// becomes a rectangle of 100 x 50 at (50, 20). The size goes into the item's rect, which starts at
// 0, 0, and the place into its position.
void LocatorWidget::slotLocatorRect(QPointF topLeft, QPointF bottomRight)
{
    m_visibleTopLeft = topLeft;
    m_visibleBottomRight = bottomRight;
    if (!m_rect)
        return;
    if (m_rect->isSelected())
        m_rect->setSelected(false);
    // Not clamped to the preview: a view that shows more than the map reaches beyond it.
    m_rect->setRect(0, 0, (bottomRight.x() - topLeft.x()) / m_factor.x(), (bottomRight.y() - topLeft.y()) / m_factor.y());
    m_rect->setPos(topLeft.x() / m_factor.x(), topLeft.y() / m_factor.y());
}

// The pen widens the bounding rectangle equally on all sides, so its centre is also that of the
// view area. Callers check m_rect first.
QPointF LocatorWidget::rectCentre() const
{
    const QPointF c = m_rect->mapToScene(m_rect->boundingRect().center());
    return QPointF(c.x() * m_factor.x(), c.y() * m_factor.y());
}

void LocatorWidget::slotItemMoved(QPointF oldPos)
{
    if (!m_rect)
        return;
    const QPointF centre = rectCentre();
    if (m_mapScene)
        m_mapScene->slotLocatorPos(centre);
    // The delta is in navigator coordinates, not in map pixels. A move that started at exactly (0,
    // 0) moves the map but is not signalled.
    if (oldPos != QPointF(0, 0))
        emit signalLocatorPos(centre, m_rect->pos() - oldPos);
}

void LocatorWidget::slotItemReleased()
{
    if (!m_mapScene)
        return;
    if (m_mapScene->isMapInScene(m_mapScene->sceneRect().center())) {
        m_mapScene->setLocatorRect(true);
        m_mapScene->update();
    }
}

// Unknown codes and the layout already shown are ignored, but m_viewModeChanged is cleared even
// then, so it tells whether the latest call changed the layout.
void LocatorWidget::slotClickedItem(int layout)
{
    m_viewModeChanged = false;
    if ((layout != SplitHorizontal && layout != SplitVertical && layout != Single) || layout == m_layout)
        return;
    m_layout = layout;
    m_viewModeChanged = true;
    if (layout != Single) {
        for (auto it = m_previews.begin(); it != m_previews.end(); ++it) {
            if (it.key() >= 1)
                it.value()->setOpacity(0);
        }
    }
    // A split layout doubles one side of the fitting size: a 400 x 300 preview is fitted into 400
    // x 600 or 800 x 300. The smaller ratio stays 1 either way, so the shown size changes only
    // with the layout's own picture.
    int w = qRound(m_previewWidth);
    int h = qRound(m_previewHeight);
    QGraphicsPixmapItem *main = m_previews.value(0);
    switch (layout) {
    case SplitHorizontal:
        if (main)
            main->setPixmap(m_layoutPreviews.value(SplitHorizontal));
        h *= 2;
        break;
    case SplitVertical:
        if (main)
            main->setPixmap(m_layoutPreviews.value(SplitVertical));
        w *= 2;
        break;
    default:
        if (main)
            main->setPixmap(m_preview);
        break;
    }
    m_firstResize = true;
    resizeView(0, QSize(w, h));
    m_viewModeTimer->start();
}

// `value` is a percentage: 40 gives an opacity of 0.4. An index without a preview is ignored.
void LocatorWidget::slotIndexValueChanged(int index, int value)
{
    if (QGraphicsPixmapItem *item = m_previews.value(index))
        item->setOpacity(value / 100.0);
}

void LocatorWidget::setRectVisible(bool visible)
{
    if (m_rect)
        m_rect->setVisible(visible);
}

void LocatorWidget::activeRect(bool active)
{
    if (!m_rect)
        return;
    m_rect->setActiveRect(active);
    m_rect->setPen(rectPen(active));
}

QPointF LocatorWidget::setItem(QPointF delta)
{
    if (!m_rect)
        return QPointF();
    m_rect->moveBy(delta.x(), delta.y());
    return rectCentre();
}

void LocatorWidget::slotPressView()
{
    const QGraphicsScene *shown = view()->scene();
    emit signalPressView(shown ? shown->objectName() : QString());
}

void LocatorWidget::slotResizeView(QSize size)
{
    if (m_mapScene)
        resizeView(0, size);
}

void LocatorWidget::slotViewModeChanged()
{
    if (m_mapScene)
        m_mapScene->setLocatorRect(true);
}
