/*
 * Turns the map views into pictures: a cut-out chosen with a movable frame, or a whole screenshot
 * that is saved or kept as a preview. Both ways hide some scene items, render the scene through
 * OpenGL into an image and show the items again. A cut-out then goes to the paint manager, while a
 * screenshot gains notes, legends, logo and a notice before it is saved. The frame has to leave
 * the scene before rendering, or it would be in the picture. A null image stands for "nothing
 * rendered", and the later steps accept it and do nothing.
 */
#include "SnapShot.h"

#include "ApplicationServices.h"
#include "HelperFunction.h"
#include "MessageWidget.h"
#include "MapCatalogue.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "MapWindow.h"
#include "MapViewManager.h"
#include "MassstabItem.h"
#include "MyUI.h"
#include "NotizItem5.h"
#include "NotizWidget.h"
#include "PaintItemManager.h"
#include "PlatformFileDialog.h"
#include "ProduktFileStructure.h"
#include "PsdManager2.h"
#include "SCol.h"
#include "SnapShotFrameItem.h"
#include "VLPsdManager.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "LegendeManager2.h"
#include "MainGraphicsView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLWidget>
#include <QPainter>

#include <algorithm>

namespace {

// Width in image pixels of the grey bar that `joinViews` puts between two panes. It is not
// multiplied by the device pixel ratio.
constexpr int kBarWidth = 6;

// Scene item types (QGraphicsItem::UserType + n) that pictures leave out.
constexpr int kScaleBar = QGraphicsItem::UserType + 23;
constexpr int kTimeslider = QGraphicsItem::UserType + 27;
constexpr int kTitle = QGraphicsItem::UserType + 32;
constexpr int kLogo = QGraphicsItem::UserType + 35;
constexpr int kRect = QGraphicsItem::UserType + 36;
constexpr int kScaleBarText = QGraphicsItem::UserType + 37;
constexpr int kCutOut = QGraphicsItem::UserType + 14;
constexpr int kMeasuring = QGraphicsItem::UserType + 24;
// Not in the lists of `hideDecoItems` and `hideSceneItems`; `notizWidgets` uses it to find the
// notes whose widgets are painted onto a screenshot.
constexpr int kNote = QGraphicsItem::UserType + 30;
constexpr int kFrameZ = 830;

// Hides the items of the given types and returns just those it hid itself. Items that were already
// hidden are not in the list, so handing it to `showItems` cannot bring them up by mistake.
QList<QGraphicsItem *> hideVisible(QGraphicsScene *scene, std::initializer_list<int> types)
{
    QList<QGraphicsItem *> hidden;
    if (!scene)
        return hidden;
    for (QGraphicsItem *item : scene->items()) {
        if (item->isVisible() && std::find(types.begin(), types.end(), item->type()) != types.end()) {
            item->hide();
            hidden << item;
        }
    }
    return hidden;
}
constexpr int kPreviewSide = 256;

// The family is looked up once per program run, because listing the installed fonts is slow; the
// font object itself is built anew on each call.
QFont noticeFont()
{
    static const QString family = QFontDatabase().families().contains(QStringLiteral("Verdana"))
        ? QStringLiteral("Verdana")
        : QStringLiteral("DejaVu Sans");
    return QFont(family, 12);
}

QWidget *messageParent()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->parentWidget() : nullptr;
}

// Without services or a message box the answer is No, so a caller that asks before overwriting
// leaves the file alone.
int ask(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    return box ? box->question(messageParent(), title, text, QMessageBox::Yes | QMessageBox::No) : QMessageBox::No;
}

// Shows nothing when there is no message box; callers still have to report the failure through
// their return value.
void tellError(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    if (MessageWidget *box = services ? services->messageWidget() : nullptr)
        box->critical(messageParent(), title, text, QMessageBox::Ok);
}

} // namespace

SnapShot::SnapShot(QWidget *, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("snapshot"));
    // The connection is made by name, since the owner may be any QObject. The slot is looked up
    // first, so an owner without it is accepted without a warning from Qt.
    if (owner && owner->metaObject()->indexOfSlot("slotClickedItem(int)") >= 0)
        connect(this, SIGNAL(signalClickedItem(int)), owner, SLOT(slotClickedItem(int)));
}

SnapShot::~SnapShot()
{
    // A frame already given to `deleteLater` is no longer in `m_frame`, so it is not deleted twice
    // here.
    delete m_frame;
}

void SnapShot::setViewControl(VLViewControl *views)
{
    m_views = views;
}

VLViewControl *SnapShot::viewControl() const
{
    return m_views;
}

MapWindow *SnapShot::mapWindow() const
{
    VLViewControl *control = viewControl();
    return control ? control->mapWindow() : nullptr;
}

// Null while there is no view control or no active view. The same holds for the other getters of
// this group, so their results need a test before use.
QGraphicsScene *SnapShot::activeScene() const
{
    VLViewControl *control = viewControl();
    return control && control->activeView() ? control->activeView()->scene() : nullptr;
}

PaintItemManager *SnapShot::activePaintManager() const
{
    VLViewControl *control = viewControl();
    return control && control->activeView() ? control->activeView()->paintManager() : nullptr;
}

QGraphicsScene *SnapShot::inactiveScene() const
{
    VLViewControl *control = viewControl();
    return control && control->inactiveView() ? control->inactiveView()->scene() : nullptr;
}

PaintItemManager *SnapShot::inactivePaintManager() const
{
    VLViewControl *control = viewControl();
    return control && control->inactiveView() ? control->inactiveView()->paintManager() : nullptr;
}

// Finds which of the two view objects shows this scene; null for a null scene or one that belongs
// to neither.
VLViewObject *SnapShot::viewObjectOf(QGraphicsScene *scene) const
{
    VLViewControl *control = viewControl();
    if (!control || !scene)
        return nullptr;
    for (VLViewObject *view : { control->viewObject1(), control->viewObject2() }) {
        if (view && view->scene() == scene)
            return view;
    }
    return nullptr;
}

// Puts the frame in the middle of the active scene. While a frame exists the call does nothing, so
// the place the user moved it to is kept.
void SnapShot::setSnapShotFrame()
{
    if (m_frame)
        return;
    QGraphicsScene *scene = activeScene();
    if (!scene)
        return;
    const QRectF area = scene->sceneRect();
    // A fifth of each side, computed in single precision.
    const float marginX = float(area.width()) * 0.5f * 0.8f;
    // Each margin is 0.4 of the side and is taken off twice, which leaves 0.2. A scene of 1000 x
    // 800 gives margins of 400 and 320 and a frame of 200 x 160.
    const float marginY = float(area.height()) * 0.5f * 0.8f;
    const QSizeF size(area.width() - 2 * marginX, area.height() - 2 * marginY);
    m_frame = new SnapShotFrameItem(size, activePaintManager(), nullptr, nullptr);
    connect(m_frame, &SnapShotFrameItem::signalClicked, this, &SnapShot::slotClickedItem);
    m_frame->setZValue(kFrameZ);
    m_frame->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    // Centres the frame, counting from the scene's zero point: in the scene of 1000 x 800 the
    // frame of 200 x 160 lands at (400, 320).
    m_frame->setPos(area.width() / 2 - size.width() / 2, area.height() / 2 - size.height() / 2);
    // The three button pictures are made on first use and kept for later frames.
    if (m_shotPixmap.isNull())
        m_shotPixmap = PsdManager2::pixmapFromStr(tr("Screenshot"), QColor(), true);
    if (m_okPixmap.isNull())
        m_okPixmap = PsdManager2::pixmapFromStr(tr("OK"), QColor(), true);
    if (m_closePixmap.isNull())
        m_closePixmap = PsdManager2::pixmapFromStr(tr("X"), QColor(), true);
    VLPsdManager *images = MyUI::productImages();
    // The frame receives the addresses of these members, not copies. The corner pictures are null
    // while the product has no images.
    m_frame->setPixmaps(&m_shotPixmap, &m_okPixmap, &m_closePixmap, images ? &images->skin.corners : nullptr);
    scene->addItem(m_frame);
    m_frameShown = true;
}

// Does nothing without a frame, so it can be called before any picture is taken.
void SnapShot::removeSnapShotFrame()
{
    if (!m_frame)
        return;
    SnapShotFrameItem *frame = m_frame;
    // Cleared before the frame goes, so that from here on `setSnapShotFrame` can make a new one
    // although the old one still waits for its deletion.
    m_frame = nullptr;
    // The frame may be reporting its own button's release: it leaves the scene now and
    // is deleted once that event is over.
    if (frame->scene())
        frame->scene()->removeItem(frame);
    frame->deleteLater();
}

void SnapShot::retranslateUi()
{
    if (!m_frame)
        return;
    m_frame->retranslateUi();
    // Only the screenshot label is drawn again in the new language; the pictures for "OK" and "X"
    // are passed on as they are.
    if (!m_shotPixmap.isNull()) {
        m_shotPixmap = PsdManager2::pixmapFromStr(tr("Screenshot"), QColor(), true);
        VLPsdManager *images = MyUI::productImages();
        m_frame->setPixmaps(&m_shotPixmap, &m_okPixmap, &m_closePixmap, images ? &images->skin.corners : nullptr);
    }
}

// Carries out the clicked button and then passes the id on. The signal comes last, so a receiver
// finds the frame gone and the picture done. Unknown ids change only `m_frameShown` and are still
// reported.
void SnapShot::slotClickedItem(int id)
{
    m_frameShown = false;
    switch (id) {
    case SnapShotFrameItem::CloseId:
        removeSnapShotFrame();
        break;
    case SnapShotFrameItem::ConfirmId:
        if (m_frame) {
            // Rectangle, manager and scene are read out first, because `removeSnapShotFrame`
            // clears `m_frame` and takes the item out of its scene. The rectangle is mapped to
            // scene coordinates, as the user may have moved the frame.
            const QRectF rect = m_frame->mapRectToScene(m_frame->frameRect());
            PaintItemManager *manager = m_frame->manager();
            QGraphicsScene *scene = m_frame->scene();
            removeSnapShotFrame();
            makeSnapShotIntern(rect, manager, scene);
        }
        break;
    case 19:
        removeSnapShotFrame();
        makeScreenshotIntern();
        break;
    default:
        break;
    }
    emit signalClickedItem(id);
}

void SnapShot::makeSnapShot(const QRectF &rect, PaintItemManager *manager, QGraphicsScene *scene)
{
    removeSnapShotFrame();
    makeSnapShotIntern(rect, manager, scene);
}

void SnapShot::makeScreenshot()
{
    removeSnapShotFrame();
    makeScreenshotIntern();
}

// Renders the whole scene and cuts the rectangle out of the result. The hidden items come back
// before the image is looked at, so they also return when nothing was rendered; the image is then
// null and the manager is not called.
void SnapShot::makeSnapShotIntern(const QRectF &rect, PaintItemManager *manager, QGraphicsScene *scene)
{
    if (!scene || scene->views().isEmpty())
        return;
    QGraphicsView *view = scene->views().first();
    const QList<QGraphicsItem *> hidden = hideSceneItems(scene);
    QImage rendering;
    getOpenGLContext(qobject_cast<QOpenGLWidget *>(view->viewport()), scene, &rendering);
    showItems(hidden);
    const QImage image = cutOut(rendering, rect, view->devicePixelRatioF());
    if (manager && !image.isNull())
        manager->showSnapShot(rect.topLeft(), image);
}

// Renders one view for a screenshot. Unlike a cut-out it keeps the scale bars, but without their
// info part, and it puts the map on a white background. All of this is undone after rendering,
// whether or not an image came out.
void SnapShot::renderForScreenshot(QGraphicsView *view, QImage *image)
{
    QGraphicsScene *scene = view ? view->scene() : nullptr;
    if (!scene)
        return;
    const QList<QGraphicsItem *> hidden = hideDecoItems(scene);
    QList<MassstabItem *> scaleBars;
    for (QGraphicsItem *item : scene->items()) {
        if (item->type() != kScaleBar)
            continue;
        auto *bar = static_cast<MassstabItem *>(item);
        // Only bars that show their info at this moment are switched off and remembered, so a bar
        // whose info was off stays that way afterwards.
        if (bar->paintInfo() && bar->infoItem()) {
            bar->setPaintInfo(false);
            scaleBars << bar;
        }
    }
    auto *map = dynamic_cast<MapViewManager *>(scene);
    if (map)
        map->setBackgroundColor(QColor(255, 255, 255, 255));
    getOpenGLContext(qobject_cast<QOpenGLWidget *>(view->viewport()), scene, image);
    // The background returns to the fixed colour 170 of `SCol`; the colour set before is not
    // remembered.
    if (map)
        map->setBackgroundColor(SCol::c(170));
    showItems(hidden);
    for (MassstabItem *bar : scaleBars)
        bar->setPaintInfo(true);
    drawNotes(image, scene, view->devicePixelRatioF());
}

void SnapShot::drawNotes(QImage *image, QGraphicsScene *scene, qreal ratio)
{
    if (!image || image->isNull())
        return;
    const QList<NotizWidget *> notes = notizWidgets(scene);
    if (notes.isEmpty())
        return;
    QPainter painter(image);
    // Widget positions are in logical pixels and the image is in device pixels. With a ratio of 2
    // a note at (10, 20) starts at image pixel (20, 40).
    painter.scale(ratio, ratio);
    for (NotizWidget *note : notes)
        painter.drawPixmap(note->pos(), note->grab());
}

namespace {

// Attaches the legend and gives the width it added.
int attachLegend(QImage *image, const QImage &legend, bool right)
{
    // The added width is measured rather than taken from the legend, because `drawLegende` may
    // shrink it. An image of 1000 x 800 with a legend of 300 x 1600 grows by 150.
    const int before = image->width();
    SnapShot::drawLegende(image, &legend, right);
    return image->width() - before;
}

} // namespace

// For a map with variants the title is that of the variant shown, found in the catalogue by the
// legend code. If the catalogue does not know the code, the map's own title is used.
QString SnapShot::mapTitle(VLViewObject *view)
{
    MapExt *record = view ? view->mapRecord() : nullptr;
    if (!record)
        return QString();
    if (record->hasVarianten() && view->legendeManager()) {
        MapCatalogue *catalogue = MapCatalogue::instance();
        if (const MapInfoExt *shown = catalogue ? catalogue->mapInfoExt(view->legendeManager()->legendCode()) : nullptr)
            return shown->titel;
    }
    return record->titel();
}

// A legend source that has been set takes the place of the view's legend manager. A null image
// means that there is no legend to attach.
QImage SnapShot::legendOf(VLViewObject *view) const
{
    if (!view)
        return QImage();
    if (m_legendSource)
        return m_legendSource(view);
    QImage legend;
    if (!view->legendeManager() || !view->legendeManager()->legendeSceneImage(&legend))
        return QImage();
    return legend;
}

QString SnapShot::splitTitles(const QString &activeTitle, const QString &inactiveTitle, bool swapped)
{
    // The joiner closes one quotation mark and opens the next, because `noticeLines` sets a single
    // pair around the whole text. Titles A and B thus read: aus "A" und "B".
    const QString joiner = QStringLiteral("\" und \"");
    return swapped ? inactiveTitle + joiner + activeTitle : activeTitle + joiner + inactiveTitle;
}

void SnapShot::screenshotNormalView(QImage *image)
{
    MapWindow *window = mapWindow();
    if (!image || !window)
        return;
    renderForScreenshot(window->mapView(), image);
    VLViewControl *control = viewControl();
    VLViewObject *active = control ? control->activeView() : nullptr;
    int legendWidth = 0;
    // Previews go without a legend. Otherwise it is attached on the left, which moves the map to
    // the right; the notice starts at the legend's width so that it lies on the map and not on the
    // legend.
    if (!previewRequested) {
        const QImage legend = legendOf(active);
        if (!legend.isNull() && !image->isNull())
            legendWidth = attachLegend(image, legend, false);
    }
    drawLogo(image, QPoint(20, 0));
    drawNotice(image, mapTitle(active), QPoint(legendWidth, 0));
}

void SnapShot::screenshotSplitView(QImage *image)
{
    MapWindow *window = mapWindow();
    VLViewControl *control = viewControl();
    if (!image || !window || !control)
        return;
    const int layout = control->layoutCode();
    QStringList mapIds;
    QImage pictures[2];
    QGraphicsView *views[2] = { window->view1(), window->view2() };
    for (int i = 0; i < 2; ++i) {
        QGraphicsScene *scene = views[i] ? views[i]->scene() : nullptr;
        VLViewObject *object = viewObjectOf(scene);
        auto *map = dynamic_cast<MapViewManager *>(scene);
        // A map with variants is identified by its legend code, any other by its file id. The
        // first entry belongs to the first pane and later decides on which side a legend goes.
        if (object && object->mapRecord() && object->mapRecord()->hasVarianten() && object->legendeManager())
            mapIds << object->legendeManager()->legendCode();
        else
            mapIds << (map ? map->fileId() : QString());
        renderForScreenshot(views[i], &pictures[i]);
    }
    VLViewObject *active = control->activeView();
    VLViewObject *inactive = control->inactiveView();
    auto *activeMap = dynamic_cast<MapViewManager *>(active ? active->scene() : nullptr);
    auto *secondMap = dynamic_cast<MapViewManager *>(views[1] ? views[1]->scene() : nullptr);
    // Decided by the maps' file ids: with one map in both views the legends and titles
    // follow the map rather than the panes.
    const bool swapped = activeMap && secondMap && secondMap->fileId() == activeMap->fileId();

    *image = pictures[0].isNull() ? QImage() : joinViews(pictures[0], pictures[1], layout);
    int leftWidth = 0;
    int rightWidth = 0;
    if (!previewRequested && !image->isNull()) {
        // A legend whose code equals the first pane's id goes to the left of the joined picture,
        // any other to the right. The widths are kept so that notice and logo can be placed clear
        // of the legends.
        const auto attach = [&](VLViewObject *view) {
            const QImage legend = legendOf(view);
            if (legend.isNull())
                return;
            const bool left = view->legendeManager() && view->legendeManager()->legendCode() == mapIds.value(0);
            (left ? leftWidth : rightWidth) = attachLegend(image, legend, !left);
        };
        attach(active);
        MapCatalogue *catalogue = MapCatalogue::instance();
        // The inactive view's legend is attached only if the catalogue knows its map. If the
        // active map is in the second pane, the inactive one is in the first, hence the choice of
        // id.
        if (catalogue && catalogue->mapInfoExt(swapped ? mapIds.value(0) : mapIds.value(1)))
            attach(inactive);
    }
    drawLogo(image, QPoint(rightWidth + 20, 0));
    drawNotice(image, splitTitles(mapTitle(active), mapTitle(inactive), swapped), QPoint(leftWidth, 0));
}

void SnapShot::makeScreenshotIntern()
{
    QImage image;
    MapWindow *window = mapWindow();
    if (!window || window->isNormalView())
        screenshotNormalView(&image);
    else
        screenshotSplitView(&image);
    // A preview request holds for one picture: the result goes into `previewPixmap`, null if
    // nothing was rendered, the flag is cleared and no file dialog opens.
    if (previewRequested) {
        previewPixmap = image.isNull() ? QPixmap() : previewOf(image);
        previewRequested = false;
        return;
    }
    // Nothing was rendered (no view, no OpenGL context): there is nothing to save.
    if (image.isNull()) {
        qWarning("SnapShot: no picture of the map views to save");
        return;
    }
    askAndSaveScreenshot(&image);
}

// Collects the widgets of the visible notes in the order in which they have to be painted, the
// topmost last.
QList<NotizWidget *> SnapShot::notizWidgets(QGraphicsScene *scene)
{
    QList<NotizWidget *> widgets;
    if (!scene)
        return widgets;
    // Bottom-most first, so that notes of the same place among their siblings keep it.
    const QList<QGraphicsItem *> items = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem *item : items) {
        if (item->type() != kNote || !item->isVisible())
            continue;
        if (NotizWidget *widget = static_cast<NotizItem5 *>(item)->notizWidget())
            widgets << widget;
    }
    // Among sibling widgets the later child lies on top, so the place in the parent's child list
    // gives the stacking order. Widgets without a parent get -1 and come first.
    const auto indexOf = [](const NotizWidget *widget) {
        return widget->parentWidget() ? widget->parentWidget()->children().indexOf(const_cast<NotizWidget *>(widget))
                                      : -1;
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&](const NotizWidget *a, const NotizWidget *b) { return indexOf(a) < indexOf(b); });
    return widgets;
}

// Renders the scene with a current OpenGL context. On an early return the image is left untouched,
// which callers notice by its still being null. A context that was already current stays current.
void SnapShot::getOpenGLContext(QOpenGLWidget *viewport, QGraphicsScene *scene, QImage *image)
{
    if (!viewport || !scene || !image)
        return;
    // The map views let go of their context after every refresh of their tiles, so a
    // click on a tool cell or on the frame's confirm button can come while none is
    // current. The view's own context is then made current for this render only; a
    // viewport that was never shown has none, and nothing is rendered.
    const bool borrowed = !QOpenGLContext::currentContext();
    if (borrowed) {
        if (!viewport->context())
            return;
        viewport->makeCurrent();
    }
    renderScene(scene, image);
    if (borrowed)
        viewport->doneCurrent();
}

// Needs a current OpenGL context. The picture has the scene's size in device pixels, cut to whole
// numbers: 1001 x 700 at a ratio of 1.5 gives 1501 x 1050.
void SnapShot::renderScene(QGraphicsScene *scene, QImage *image)
{
    const QList<QGraphicsView *> views = scene->views();
    const qreal ratio = views.isEmpty() ? 1.0 : views.first()->devicePixelRatioF();
    const QSize size(int(scene->width() * ratio), int(scene->height() * ratio));
    QOpenGLFramebufferObjectFormat format;
    // Qt's OpenGL painting uses the stencil buffer for clipping and for filling paths, and a
    // framebuffer object has none unless it is asked for.
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(size, format);
    fbo.bind();
    QOpenGLPaintDevice device(size);
    {
        // The painter lives in a block of its own so that it has ended, and its drawing is
        // complete, before the framebuffer is read.
        QPainter painter(&device);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene->sceneRect(), Qt::KeepAspectRatio);
    }
    *image = fbo.toImage();
    fbo.release();
}

QList<QGraphicsItem *> SnapShot::hideDecoItems(QGraphicsScene *scene)
{
    return hideVisible(scene, { kTimeslider, kTitle, kLogo, kRect });
}

QList<QGraphicsItem *> SnapShot::hideSceneItems(QGraphicsScene *scene)
{
    return hideVisible(scene,
                       { kTimeslider, kTitle, kLogo, kRect, kScaleBar, kScaleBarText, kCutOut, kMeasuring });
}

// Unlike the other two, this returns every item found visible, not just the ones it hides.
// `showItems` can still take the list, since showing a visible item changes nothing.
QList<QGraphicsItem *> SnapShot::hidePaintItems(QGraphicsScene *scene)
{
    QList<QGraphicsItem *> visible;
    if (!scene)
        return visible;
    static const int drawn[] = { QGraphicsItem::UserType + 8,  QGraphicsItem::UserType + 9,
                                 QGraphicsItem::UserType + 12, QGraphicsItem::UserType + 19,
                                 QGraphicsItem::UserType + 30, QGraphicsItem::UserType + 33,
                                 QGraphicsItem::UserType + 37 };
    for (QGraphicsItem *item : scene->items()) {
        if (!item->isVisible())
            continue;
        visible << item;
        if (std::find(std::begin(drawn), std::end(drawn), item->type()) != std::end(drawn))
            item->hide();
    }
    return visible;
}

void SnapShot::showItems(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items)
        item->show();
}

// Turns the rectangle from logical into image pixels. With a ratio of 1.5, (100, 50) and 200 x 160
// become (150, 75) and 300 x 240. A null rendering gives a null image.
QImage SnapShot::cutOut(const QImage &rendering, const QRectF &rect, qreal ratio)
{
    return rendering.copy(QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio).toRect());
}

void SnapShot::drawLegende(QImage *image, const QImage *legend, bool right)
{
    if (!image || !legend || image->isNull() || legend->isNull())
        return;
    QImage shown = *legend;
    // A legend taller than the picture is shrunk in proportion; a shorter one keeps its size and
    // leaves white below it.
    if (shown.height() > image->height())
        shown = shown.scaledToHeight(image->height(), Qt::SmoothTransformation);
    const int oldWidth = image->width();
    // For a legend on the left the old picture is moved by the legend's width, for one on the
    // right it stays at 0 and the legend starts at the old width.
    HelperFunction::resizeImage(image, QSize(oldWidth + shown.width(), image->height()),
                                QPoint(right ? 0 : shown.width(), 0), Qt::white);
    QPainter painter(image);
    painter.drawImage(QPoint(right ? oldWidth : 0, 0), shown);
}

// The offset counts from the bottom right corner. In an image of 1200 x 800 a logo of 100 x 40
// with offset (20, 0) is drawn at (1080, 760).
void SnapShot::drawLogo(QImage *image, const QPoint &offset)
{
    if (!image || image->isNull())
        return;
    VLPsdManager *images = MyUI::productImages();
    const QPixmap logo = images ? images->icon(0) : QPixmap();
    if (logo.isNull())
        return;
    QPainter painter(image);
    painter.drawPixmap(image->width() - offset.x() - logo.width(), image->height() - offset.y() - logo.height(), logo);
}

QStringList SnapShot::noticeLines(const QString &titles)
{
    return { tr("Kartenausschnitt aus \"%1\"").arg(titles), tr("Erstellt mit %1").arg(QCoreApplication::applicationName()) };
}

void SnapShot::drawNotice(QImage *image, const QString &titles, const QPoint &position)
{
    if (!image || image->isNull())
        return;
    const QStringList lines = noticeLines(titles);
    QPainter painter(image);
    painter.setFont(noticeFont());
    // Measured against the image, so that the sizes fit its resolution and not the screen's.
    const QFontMetrics metrics(painter.font(), image);
    const QRect first = metrics.boundingRect(lines.at(0));
    const QRect second = metrics.boundingRect(lines.at(1));
    const int x = position.x();
    painter.setPen(Qt::white);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    // The box takes the wider line and both heights, plus 4 pixels. Lines of 200 x 15 and 150 x 15
    // give a box of 204 x 34, with the texts at heights 1 and 17.
    painter.drawRect(QRect(x, 0, std::max(first.width(), second.width()) + 4, first.height() + second.height() + 4));
    painter.setPen(Qt::black);
    painter.drawText(QRect(x + 2, 1, first.width() + 2, first.height()), Qt::AlignLeft, lines.at(0));
    painter.drawText(QRect(x + 2, first.height() + 2, second.width() + 2, second.height()), Qt::AlignLeft, lines.at(1));
}

// Layout 15 puts the second picture below the first, 14 beside it. Two pictures of 800 x 600 give
// 800 x 1206 or 1606 x 600. The other dimension follows the first picture, so whatever of the
// second reaches beyond it is cut off.
QImage SnapShot::joinViews(const QImage &first, const QImage &second, int layout)
{
    QImage joined = first;
    const bool stacked = layout == 15;
    const QSize canvas = stacked ? QSize(first.width(), first.height() + second.height() + kBarWidth)
                                 : QSize(first.width() + second.width() + kBarWidth, first.height());
    HelperFunction::resizeImage(&joined, canvas, QPoint(0, 0), Qt::white);
    // Any other layout code returns the enlarged canvas with the first picture alone.
    if (layout != 14 && layout != 15)
        return joined;
    QPainter painter(&joined);
    if (stacked) {
        painter.fillRect(QRect(0, first.height(), canvas.width(), kBarWidth), Qt::gray);
        painter.drawImage(QPoint(0, first.height() + kBarWidth), second);
    } else {
        painter.fillRect(QRect(first.width(), 0, kBarWidth, canvas.height()), Qt::gray);
        painter.drawImage(QPoint(first.width() + kBarWidth, 0), second);
    }
    return joined;
}

// The shorter side becomes 256 and the longer one may exceed it: 1024 x 512 turns into 512 x 256.
// Nothing is cropped.
QPixmap SnapShot::previewOf(const QImage &image)
{
    return QPixmap::fromImage(
        image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

// Empty when neither the snapshot nor the running product has a folder layout.
QString SnapShot::getScreenshotDirectory() const
{
    // Without a folder layout of its own the snapshot saves into the running product's.
    const ProduktFileStructure *files = m_files;
    if (!files) {
        if (ApplicationServices *services = ApplicationServices::instance())
            files = services->productFiles();
    }
    return files ? files->path(QStringLiteral("Screenshots")) : QString();
}

// Takes three kinds of name: one containing ".png" is used as it stands, a full path gets the
// suffix, and a bare name goes into the screenshot folder. Only for the bare name is the user
// asked here before a file is replaced. An empty name, as from a cancelled dialog, returns false
// without a message.
bool SnapShot::saveScreenshot(const QString &file, QImage *image)
{
    if (!image || file.isEmpty())
        return false;
    QString path;
    if (file.contains(QLatin1String(".png"))) {
        path = file;
    } else if (QFileInfo(file).isAbsolute()) {
        // A full path from the dialog only lacks its suffix.
        path = file + QStringLiteral(".png");
    } else {
        path = QDir::toNativeSeparators(getScreenshotDirectory() + QLatin1Char('/') + file + QStringLiteral(".png"));
        const QFileInfo info(path);
        if (info.exists()
            && ask(tr("Warnung"),
                   tr("Es existiert bereits eine Datei mit dem Namen \"%1\" im Verzeichnis \"%2\". Möchten Sie diese "
                      "überschreiben?")
                       .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())))
                != QMessageBox::Yes)
            return false;
    }
    if (!image->save(path)) {
        tellError(tr("Fehler"), tr("Fehler beim Speichern des Screenshots: \"%1\"").arg(path));
        return false;
    }
    return true;
}

// A chooser that has been set answers in place of the file dialog and gets the same arguments.
QString SnapShot::chooseFile(const QString &folder)
{
    const QString caption = tr("Screenshot speichern unter ...");
    const QString filter = tr("Bilder (*.png)");
    MapWindow *window = mapWindow();
    QWidget *parent = window ? window->windowWidget() : nullptr;
    if (m_chooser)
        return m_chooser(parent, caption, folder, filter);
    return PlatformFileDialog::getSaveFileName(parent, caption, folder, filter);
}

bool SnapShot::askAndSaveScreenshot(QImage *image)
{
    // Empty on the first call and after a cancelled dialog. Otherwise the dialog opens in the
    // folder chosen last, even if saving there failed.
    if (m_lastFolder.isEmpty())
        m_lastFolder = getScreenshotDirectory();
    const QString chosen = chooseFile(m_lastFolder);
    // A cancelled dialog opens in the screenshot folder next time.
    m_lastFolder = chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
    return saveScreenshot(chosen, image);
}
