#include "Messwerkzeug.h"

#include "ApplicationServices.h"
#include "GraphicsItemTypes.h"
#include "MoveZoomScene.h"
#include "VLPsdManager.h"

#include <QTransform>

Messwerkzeug::Messwerkzeug(MoveZoomScene *scene, QObject *parent)
    : QObject(parent)
    , m_scene(scene)
    , m_hadScene(scene != nullptr)
{
    if (scene) {
        connect(scene, &ViewScene2::signalZoomLevel, this, &Messwerkzeug::slotZoomLevel);
        // The logo and the time slider follow the view's size in their own handlers of this
        // signal, connected before the tool exists: the windows are placed after them.
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &Messwerkzeug::followSceneRect);
    }
}

Messwerkzeug::~Messwerkzeug()
{
    reset();
}

qreal Messwerkzeug::opacityAt(float zoom)
{
    qreal opacity = 1;
    if (zoom > 1.6f)
        opacity = (1.6f - zoom) * 4 + 1;
    else if (zoom < 0.4f)
        opacity = (zoom - 0.4f) * 4 + 1;
    return qBound<qreal>(0, opacity, 1);
}

void Messwerkzeug::setMessItem(const QPixmap &symbol, float zoom)
{
    auto *item = new MesswerkzeugItem2(symbol);
    ApplicationServices *services = ApplicationServices::instance();
    if (VLPsdManager *images = services ? services->productImages() : nullptr)
        item->setFoldPictures(images->icon(PSD_KLAPPPFEIL_ZU), images->icon(PSD_KLAPPPFEIL_AUF));
    item->setZValue(MesswerkzeugItem2::kWindowZ);
    m_items.append(item);
    if (m_scene)
        m_scene->addItem(item);
    item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    item->hide();
    slotZoomLevel(zoom);
    placeInCorner();
}

void Messwerkzeug::setMessItem(const QString &fileName, float zoom)
{
    setMessItem(QPixmap(fileName), zoom);
}

void Messwerkzeug::showMessItems(bool show)
{
    for (MesswerkzeugItem2 *item : qAsConst(m_items))
        item->setVisible(show);
}

void Messwerkzeug::showMessItems(int index, bool show)
{
    if (index >= 0 && index < m_items.size())
        m_items.at(index)->setVisible(show);
}

void Messwerkzeug::reset()
{
    // Once the scene is gone it has released the windows with itself.
    const bool released = m_hadScene && !m_scene;
    const QList<MesswerkzeugItem2 *> items = m_items;
    m_items.clear();
    m_placed.clear();
    if (released)
        return;
    for (MesswerkzeugItem2 *item : items) {
        item->hide();
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
}

void Messwerkzeug::reposition(bool centre)
{
    if (!centre || m_items.isEmpty())
        return;
    placeInCorner();
}

void Messwerkzeug::placeInCorner()
{
    if (!m_scene)
        return;
    // The middle of the view is where a found place or the user's work lies, and the scale
    // bar has the bottom left corner: the windows stand in the bottom right corner, one
    // above the other. The bounding rectangle already holds the zoomed symbol.
    const double margin = 12 * ApplicationServices::currentScale();
    const QRectF area = m_scene->sceneRect();
    double widest = 0;
    for (const MesswerkzeugItem2 *item : qAsConst(m_items))
        widest = qMax(widest, item->boundingRect().width());
    double bottom = area.bottom() - margin;
    // The publisher's logo keeps its corner, and a dated map's time slider its place in the
    // lower part of the view: the windows stand above them.
    for (const QGraphicsItem *item : m_scene->items()) {
        const int type = item->type();
        if ((type != GraphicsItemType::LogoItem && type != GraphicsItemType::TimesliderItem) || !item->isVisible())
            continue;
        const QRectF box = item->sceneBoundingRect();
        const bool inColumn = box.right() > area.right() - margin - widest && box.left() < area.right();
        if (inColumn && box.top() > area.center().y())
            bottom = qMin(bottom, box.top() - margin);
    }
    m_placed.clear();
    for (MesswerkzeugItem2 *item : qAsConst(m_items)) {
        const QRectF box = item->boundingRect();
        item->setPos(area.right() - margin - box.right(), bottom - box.bottom());
        m_placed.insert(item, item->pos());
        bottom -= box.height() + margin;
    }
}

bool Messwerkzeug::untouched() const
{
    if (m_placed.isEmpty())
        return false;
    for (const MesswerkzeugItem2 *item : qAsConst(m_items))
        if (m_placed.value(item) != item->pos())
            return false;
    return true;
}

void Messwerkzeug::slotZoomLevel(float zoom)
{
    const qreal opacity = opacityAt(zoom);
    const bool inCorner = untouched();
    for (MesswerkzeugItem2 *item : qAsConst(m_items)) {
        item->setOpacity(opacity);
        item->setMyTransform(zoom);
    }
    // The windows grow and shrink with the zoom: while the user has moved none, they stay
    // in their corner instead of growing out of the view.
    if (inCorner)
        placeInCorner();
}

void Messwerkzeug::followSceneRect()
{
    // A resized view moves its corner, and the logo and time slider with it: windows left
    // where they stood covered the logo of a smaller view. Moved by the user, they stay.
    if (untouched())
        placeInCorner();
}
