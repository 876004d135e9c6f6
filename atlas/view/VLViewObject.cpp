/*
 * Switches one map view from map to map and keeps scene, navigator, title, time slider and scale
 * bar in step with it. changeMap is the main path: it fills the map record first, then tells the
 * panels, clears the drawings and ends with title, map and slider, each of which reads that
 * record. Layer selections go to the scene through viewEbene, on a path of their own when the map
 * has variants. The scene answers through slotNewViewFinished, which shows a waiting place,
 * reports a restored scene and takes the wait cursor down. Overlays are made on first use and kept
 * for later maps.
 */
#include "VLViewObject.h"

#include "ApplicationServices.h"
#include "LocatorWidget.h"
#include "MapExt.h"
#include "Massstab2.h"
#include "Messwerkzeug.h"
#include "PathText.h"
#include "ProduktFileStructure.h"
#include "Timeslider.h"
#include "TopTextItem.h"
#include "VLPsdManager.h"
#include "VLScene.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"
#include "MessageWidget.h"
#include "SCol.h"
#include "SKvLayer.h"

#include <functional>

#include <QBrush>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QFile>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
// Above the frame of the active view, which ViewObject places at 890.
constexpr qreal kTitleZ = 910;
const QString kDefaultMap = QStringLiteral("default");
// This name and the next are commands, not layers: viewEbeneVarianten compares the first entry of
// a selection with them.
const QString kAllLayers = QStringLiteral("Alle");
const QString kGreyMap = QStringLiteral("Graue Karte");
// The product's placeholder thumbnail, shown by the navigator for a map without one.
// Thumbnails in the navigator's variant strips stand this many pixels apart.
constexpr int kStripGap = 2;

// A local static, built at the first call, so that every view object reads and writes the same
// string.
QString &lastMapIdStore()
{
    static QString id;
    return id;
}

// Calls `done` once, when its window is first put on screen.
class ExposureWaiter : public QObject
{
public:
    // The window is the parent: if it is destroyed before it was ever exposed, the waiter goes
    // with it and `done` is not called.
    ExposureWaiter(QWindow *window, std::function<void()> done)
        : QObject(window)
        , m_done(std::move(done))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Expose events also come when a window stops being visible, so the window's own state
        // decides.
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            // Removed before the call, so that another expose event during `done` or before the
            // deferred delete cannot run it a second time.
            watched->removeEventFilter(this);
            m_done();
            // The waiter is still inside its own event filter here, so it cannot be deleted on the
            // spot.
            deleteLater();
        }
        // The event is only watched; false lets the window handle it as usual.
        return false;
    }

private:
    std::function<void()> m_done;
};

// A restored scene scales its drawings by the view's size. At start the maps of the last
// scene load while the main window is being shown maximized, and the window system gives
// it that size only when it first puts it on screen: until then the report waits.
void reportLoadingOnScreen(VLViewObject *object)
{
    // An unattached view or a hidden window leaves `window` null, and the report then goes out at
    // once.
    QWidget *shown = object->view() ? object->view()->window() : nullptr;
    QWindow *window = shown && shown->isVisible() ? shown->windowHandle() : nullptr;
    if (window && !window->isExposed()) {
        // The waiter belongs to the window and may outlive the view object, so the object is held
        // by a guarded pointer. The zero timer moves the report behind the handling of the expose
        // event, and is dropped if the object dies in between.
        const QPointer<VLViewObject> guard(object);
        new ExposureWaiter(window, [guard] {
            if (guard)
                QTimer::singleShot(0, guard.data(), &VLViewObject::signalLoading);
        });
        return;
    }
    emit object->signalLoading();
}
} // namespace

VLViewObject::VLViewObject(const QString &name, QObject *parent)
    : ViewObject(name, parent)
{
    // No parent is given, because the destructor deletes the scene itself after the overlays that
    // were built on it.
    m_mapScene = new VLScene(name, nullptr);
    // A fixed rectangle until a view sizes it: a scene whose rectangle follows its items
    // would chase the time slider's panel, which places itself by that rectangle, without end.
    m_mapScene->setSceneRect(0, 0, 1, 1);
    m_mapScene->setViewObject(this);

    connect(m_mapScene, &AbstractScene2::signalNewViewFinished, this, &VLViewObject::slotNewViewFinished);
    connect(m_mapScene, &QGraphicsScene::sceneRectChanged, this, &ViewObject::slotSceneRectChanged);
    connect(m_mapScene, &ViewScene2::signalMapDamaged, this, &VLViewObject::slotMapDamaged);

    if (ApplicationServices *services = ApplicationServices::instance()) {
        if (VLPsdManager *images = services->productImages())
            m_mapScene->setItem(Qt::BottomRightCorner, images->icon(PSD_LOGO));
    }

    // Makes the first map record, for "default". The methods below that use mapRecord() without a
    // null check rely on it.
    restoreDefaultMap(QString());
}

// The overlays were built on the scene and are deleted before it. The title and the active frame
// were added to the scene as items and go with it. The drawing layer is destroyed later still,
// with the base class, so it must let go of the scene while the scene exists.
VLViewObject::~VLViewObject()
{
    delete m_timeSlider;
    delete m_scaleBar;
    delete m_measuringTool;
    delete m_placeHighlight;
    // The drawings go with the drawing layer, not with the scene.
    if (drawingLayer())
        drawingLayer()->setScene(nullptr);
    delete m_mapScene;
}

// The old layer is detached while it is still alive, and the scene gets the new pointer before the
// base class takes ownership. That last step destroys the old layer, so at no time does the scene
// hold a pointer to a deleted one.
void VLViewObject::setDrawingLayer(std::unique_ptr<ViewDrawingLayer> layer)
{
    if (drawingLayer())
        drawingLayer()->setScene(nullptr);
    if (layer)
        layer->setScene(m_mapScene);
    // Must come before the move below, after which `layer` is empty. A null layer is passed on as
    // null.
    m_mapScene->setDrawingLayer(layer.get());
    ViewObject::setDrawingLayer(std::move(layer));
}

void VLViewObject::showPlaceholder()
{
    if (m_locator)
        m_locator->hide();
    if (m_titleItem)
        m_titleItem->hide();
}

float VLViewObject::getZoomLevel() const
{
    return float(m_mapScene->getZoomLevel());
}

// Connects the slider to the navigator only while creating it, since later calls return at the
// top. The navigator panel must therefore be set before the first call.
Timeslider *VLViewObject::timeslider()
{
    if (m_timeSlider)
        return m_timeSlider;
    m_timeSlider = new Timeslider(m_mapScene, static_cast<QObject *>(nullptr));
    m_timeSlider->setObjectName(objectName() + QStringLiteral("_ViewTimeslider"));
    connect(m_timeSlider, &Timeslider::signalIndexValueChanged, this, &VLViewObject::signalTimesliderValueChanged);
    if (LocatorWidget *locator = locatorWidget()) {
        connect(m_timeSlider, &Timeslider::signalClickedItem, locator, &LocatorWidget::slotClickedItem);
        connect(m_timeSlider, &Timeslider::signalIndexValueChanged, locator, &LocatorWidget::slotIndexValueChanged);
    }
    if (VLLocatorWidget2 *panel = m_navigatorPanel ? m_navigatorPanel() : nullptr)
        connect(m_timeSlider, &Timeslider::signalClickedItem, panel, &VLLocatorWidget2::slotClickedItem);
    m_timeSlider->initialize();
    // Stays hidden until setVarianten shows it for a map with variants.
    m_timeSlider->setVisible(false);
    return m_timeSlider;
}

LocatorWidget *VLViewObject::locatorWidget()
{
    if (m_locator)
        return m_locator;
    // "ViewObject1" gives 0, "ViewObject2" gives 1 and a name with neither digit gives -1, which
    // means no navigator. The "1" is looked for first, so a name with both digits counts as the
    // first view.
    const int index = objectName().contains(QLatin1Char('1')) ? 0 : objectName().contains(QLatin1Char('2')) ? 1 : -1;
    VLLocatorWidget2 *panel = index >= 0 && m_navigatorPanel ? m_navigatorPanel() : nullptr;
    // A null answer is not remembered: the next call asks the panel again.
    if (!panel)
        return nullptr;
    m_locator = panel->basis(index);
    if (m_locator) {
        m_locator->setScene(m_mapScene);
        m_locator->initialize();
    }
    return m_locator;
}

void VLViewObject::setNavigatorPanel(NavigatorPanel panel)
{
    m_navigatorPanel = std::move(panel);
}

// Without a split the navigator is marked whatever `active` says: active false and split false
// still gives true. With a split it follows `active`.
void VLViewObject::activeRect(bool active, bool split)
{
    ViewObject::activeRect(active);
    if (LocatorWidget *locator = locatorWidget())
        locator->activeRect(active || !split);
}

QString VLViewObject::lastMapId()
{
    return lastMapIdStore();
}

void VLViewObject::setLastMapId(const QString &id)
{
    lastMapIdStore() = id;
}

// The record and its starting layers are set even without a graphics view; everything after that
// needs one. The check for a missing map comes before title, map and slider, so that these three
// already work on "default" when the picture file is not there.
void VLViewObject::changeMap(const QString &mapId)
{
    // The placeholder is not remembered, so reloadMap leads back to the last real map even while
    // "default" is shown.
    if (mapId != kDefaultMap)
        setLastMapId(mapId);
    setCurrentMap(mapId);
    readStarterEbenenListe();
    if (!view())
        return;
    MapExt *record = mapRecord();
    // Taken down by restoreCursor, either when the scene reports the finished view or on a layer
    // path that renders nothing.
    if (record->mapId() != kDefaultMap)
        setWaitCursor();

    if (record->hasLegende())
        emit signalLegendeChanged(record->mapId(), record->legendePath());
    else
        emit signalLegendeChanged(QString(), QString());

    // showPreviews uses the navigator without a null check, so it is called only inside this
    // branch.
    if (LocatorWidget *locator = locatorWidget()) {
        VLMapManager *maps = m_catalogue;
        // Without the catalogue manager a map counts as missing when its picture file is.
        const bool missing = maps ? maps->isMissing(record->mapId())
                                  : record->mapId() != kDefaultMap && !record->mapExists();
        locator->setRectVisible(!missing);
        showPreviews();
    }

    emit signalMapChanged(this);

    if (ViewDrawingLayer *drawing = drawingLayer()) {
        // The cut-outs come first, so that the user is asked about them while they still exist.
        // The drawings after them are deleted without a question.
        drawing->showSnapShotItems(false, true);
        drawing->deleteAllItems(false);
        drawing->resetUndoRedo();
    }

    if (!record->mapExists()) {
        // An empty id and "default" itself switch to the placeholder without a message.
        if (!mapId.isEmpty() && mapId != kDefaultMap) {
            ApplicationServices *services = ApplicationServices::instance();
            if (MessageWidget *box = services ? services->messageWidget() : nullptr) {
                // The title comes from the content: never read as markup.
                box->plainInformation(services->parentWidget(), tr("Information"),
                                      tr("Die ausgewählte Karte konnte nicht in Ihrem Materialverzeichnis gefunden "
                                         "werden: \"%1\" - %2")
                                          .arg(record->titel(), mapId));
            }
        }
        // Comes after the message, which still needs the title of the missing map. The record is
        // reset and filled again, not replaced, so `record` stays valid.
        restoreDefaultMap(QString());
    }

    showTitle();
    // Sends the record's stored selection through the virtual viewEbene, so a map with variants
    // ends up in viewEbeneVarianten.
    showCurrentMap();
    setVarianten();
}

void VLViewObject::slotMapDamaged()
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *box = services ? services->messageWidget() : nullptr;
    if (!box)
        return;
    MapExt *record = mapRecord();
    // The title comes from the content: never read as markup.
    box->plainInformation(services->parentWidget(), tr("Information"),
                          tr("Die ausgewählte Karte ist beschädigt und kann nicht vollständig angezeigt werden: "
                             "\"%1\" - %2")
                              .arg(record->titel(), record->mapId()));
}

void VLViewObject::reloadMap()
{
    const QString id = lastMapId();
    if (id.isEmpty())
        return;
    // A new record reads the catalogue data again.
    deleteMapRecord();
    // setCurrentMap makes the new record inside this call. Until then mapRecord() is null, so
    // nothing that reads the record may be put in between.
    changeMap(id);
}

void VLViewObject::readStarterEbenenListe()
{
    MapExt *record = mapRecord();
    if (record->hasStarterEbenenListe())
        return;
    QStringList list;
    if (record->hasStarterKarte()) {
        QFile file(record->starterKarte());
        QDomDocument document;
        // A starter scene that cannot be read counts as one without a starting list: the
        // change goes on rather than leaving the view half on the old map.
        if (file.open(QIODevice::ReadOnly) && document.setContent(&file)) {
            const QDomNodeList found = document.elementsByTagName(QStringLiteral("ebenen"));
            if (!found.isEmpty()) {
                // Only the first "ebenen" element counts. Its text is cut at double underscores
                // and line breaks inside a name become spaces: "A__B\nC" gives "A" and "B C".
                // Empty parts are kept, so "A____B" gives three entries with an empty one in the
                // middle.
                const QStringList parts =
                    found.at(0).toElement().text().split(QStringLiteral("__"), Qt::KeepEmptyParts);
                for (QString part : parts)
                    list << part.replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
        }
    }
    // Also reached with an empty list, when the map has no starter scene or the scene has no
    // "ebenen" element.
    record->setStarterEbenenListe(list);
}

// Gives the navigator one picture per variant and two joined strips for the split displays, or a
// single picture for a map without variants. The caller makes sure that there is a navigator.
void VLViewObject::showPreviews()
{
    LocatorWidget *locator = locatorWidget();
    MapExt *record = mapRecord();
    if (!record->hasThumbnail()) {
        ApplicationServices *services = ApplicationServices::instance();
        const QString placeholder = services ? services->productFilePath(ProduktFileStructure::PlaceholderThumbnail) : QString();
        locator->setPreview(0, QPixmap(placeholder));
        return;
    }
    locator->reset();
    const QSize size = record->dimension();
    locator->setMapDimension(size.width(), size.height());
    if (record->hasVarianten()) {
        const int n = record->variantenCount();
        QList<QPixmap> thumbnails;
        for (int i = 0; i < n; ++i) {
            const QPixmap thumbnail = record->thumbnail(record->variantenMapIdAt(i));
            locator->setPreview(i, thumbnail);
            thumbnails << thumbnail;
        }
        if (!thumbnails.isEmpty()) {
            // The last thumbnail sets the cell size for both strips. Three thumbnails of 100 x 80
            // have gaps of 4 in all, so the strips measure 304 x 80 and 100 x 244, and the third
            // picture starts at x = 204 or y = 164.
            const int w = thumbnails.last().width();
            const int h = thumbnails.last().height();
            const int gaps = kStripGap * (n - 1);
            QPixmap sideBySide(n * w + gaps, h);
            // A new pixmap has undefined content, which would otherwise show in the gaps.
            sideBySide.fill(Qt::transparent);
            QPixmap stacked(w, n * h + gaps);
            stacked.fill(Qt::transparent);
            {
                // The inner block ends both painters before the strips are handed to the
                // navigator.
                QPainter side(&sideBySide);
                QPainter stack(&stacked);
                for (int i = 0; i < n; ++i) {
                    const QPixmap &t = thumbnails.at(i);
                    side.drawPixmap(i * (t.width() + kStripGap), 0, t);
                    stack.drawPixmap(0, i * (t.height() + kStripGap), t);
                }
            }
            locator->setPreviewVarianten(LocatorWidget::SplitVertical, sideBySide);
            locator->setPreviewVarianten(LocatorWidget::SplitHorizontal, stacked);
        }
    } else {
        locator->setPreview(0, record->thumbnail());
    }
    if (locator->isHidden())
        locator->show();
}

void VLViewObject::showTitle()
{
    MapExt *record = mapRecord();
    TopTextItem *title = topTitel();
    if (record->titel().isEmpty()) {
        title->hide();
        return;
    }
    title->show();
    title->setText(record->titelExt());
    const VLVzInfo *categories = m_catalogue ? m_catalogue->categoryTable() : nullptr;
    title->setBkgColor(categories ? categories->color(record->verzeichnisId()) : SCol::c(250));
    // The title's own slot follows changes of the scene rectangle. A new text in an unchanged
    // rectangle brings no such signal, so it is centred here.
    title->centreIn(m_mapScene->sceneRect());
}

void VLViewObject::viewEbene(const QStringList &layers)
{
    MapExt *record = mapRecord();
    // Without a record the base class is called, which then returns at once.
    if (record && record->hasVarianten())
        viewEbeneVarianten(layers);
    else
        ViewObject::viewEbene(layers);
}

// The first entry of the selection decides. An empty list loads the map with all layers, "Alle"
// updates the segments of every variant file, "Graue Karte" switches the overlay, and anything
// else is taken as layer names and rendered variant by variant. The record must exist; viewEbene
// has checked that.
void VLViewObject::viewEbeneVarianten(const QStringList &layers)
{
    MapExt *record = mapRecord();
    // While a scene is being restored the shortcut is off, so the map is drawn even if the record
    // already holds this list.
    if (record->isListShown(layers) && !isLoading()) {
        // Nothing is rendered, so no finished view would take a wait cursor down.
        restoreCursor();
        return;
    }
    if (!view())
        return;
    setWaitCursor();
    VLScene *shown = m_mapScene;
    // Repaints in the next pass of the event loop. The scene is the timer's context, so a scene
    // deleted before then cancels the repaint.
    auto repaintLater = [shown] { QTimer::singleShot(0, shown, [shown] { shown->update(QRectF()); }); };

    if (layers.isEmpty()) {
        record->setLayerList(QStringList(kAllLayers));
        record->clearEbenenListe();
        // A default parameter is put in where none is waiting, because showMap builds a new view
        // only when it finds one. The default mark tells showMap to throw it away again, while a
        // restored parameter is left to be applied later.
        if (!record->hasViewParameter()) {
            record->setViewParameter(true, TMapViewParameter());
            record->setDefaultViewSet(true);
        }
        showMap();
        return;
    }
    if (layers.first() == kAllLayers) {
        // Read before the segments are updated and put back afterwards if it is 2 or more. The
        // orders 0 and 1 that setMapFilename sets are not put back.
        const ViewOrder order = shown->viewOrder();
        record->setLayerList(layers);
        record->clearEbenenListe();
        shown->setBeginUpdateSegments();
        const QStringList files = record->variantenFiles();
        for (int i = 0; i < files.size(); ++i)
            shown->setUpdateSegments(files.at(i), i);
        shown->setEndUpdateSegments();
        if (order >= 2)
            shown->setViewOrder(order);
        emit signalShowLegendeItem(layers);
        restoreCursor();
        repaintLater();
        return;
    }
    // A switch, not a selection: the record's layer lists stay as they are, and choosing it a
    // second time turns the overlay off.
    if (layers.first() == kGreyMap) {
        shown->setColoredOverlay(!shown->isColoredOverlay(), QColor());
        restoreCursor();
        return;
    }
    record->setEbenenListe(layers);
    record->setLayerList(layers);
    shown->setBeginRenderSegments();
    const int n = record->variantenCount();
    for (int i = 0; i < n; ++i) {
        int count = 0;
        SKvLayer *records = record->viewLayer(layers, record->variantenLayerAt(i), &count);
        // The scene gets the variant's own index, so a variant without records is left out and the
        // later ones keep their places.
        if (records && count > 0)
            shown->setRenderSegments(records, count, i);
    }
    shown->setEndRenderSegments();
    // A new layer selection ends the grey display.
    if (shown->isColoredOverlay())
        shown->setColoredOverlay(false, QColor());
    emit signalShowLegendeItem(layers);
    // A waiting view parameter needs a newly built view; without one a repaint of the new segments
    // is enough.
    if (record->hasViewParameter())
        showMap();
    else
        repaintLater();
}

void VLViewObject::setMapFilename()
{
    MapExt *record = mapRecord();
    if (!record || !record->hasVarianten()) {
        ViewObject::setMapFilename();
        return;
    }
    // Called from showMap. The scene is switched to variants before it gets the file list; the
    // base version uses order 0 for its single file.
    m_mapScene->setViewOrder(1);
    m_mapScene->setVariantenView(true);
    m_mapScene->setFileNameList(record->variantenFiles(), record->hasViewParameter());
}

void VLViewObject::setVarianten()
{
    MapExt *record = mapRecord();
    Timeslider *slider = timeslider();
    if (!record->hasVarianten()) {
        slider->show(false);
        return;
    }
    slider->reset();
    slider->setLabelText(record->variantenLabel());
    const QList<int> dates = record->variantenDates();
    // The ends are passed apart from the dates between them: 1815, 1848, 1871, 1914 gives 1815,
    // then 1848 and 1871, then 1914. Two dates leave the middle empty, and with fewer than two no
    // list is set.
    if (dates.size() >= 2)
        slider->setDateList(dates.first(), dates.mid(1, dates.size() - 2), dates.last());
    if (!isLoading()) {
        // The date of a dated map is the id from its fourth section on; 0 when that is no number.
        bool ok = false;
        // "a_b_c_1871" gives 1871, while "a_b_c_1871_2" leaves "1871_2", which is no number, and
        // so 0.
        const int date = record->mapId().section(QLatin1Char('_'), 3, -1).toInt(&ok);
        slider->setToDate(ok ? date : 0, -1);
    }
    // The slider is kept from map to map, so both split modes are switched off before the ones
    // this group allows are switched on. Modes other than 1 and 2 are ignored.
    slider->setEnable(LocatorWidget::SplitHorizontal, false);
    slider->setEnable(LocatorWidget::SplitVertical, false);
    for (int mode : record->variantenViewModes()) {
        if (mode == 2)
            slider->setEnable(LocatorWidget::SplitHorizontal, true);
        else if (mode == 1)
            slider->setEnable(LocatorWidget::SplitVertical, true);
    }
    slider->show(true);
}

Massstab2 *VLViewObject::massstab()
{
    if (!m_scaleBar)
        m_scaleBar = new Massstab2(m_mapScene, nullptr);
    return m_scaleBar;
}

Messwerkzeug *VLViewObject::messwerkzeug()
{
    if (!m_measuringTool)
        m_measuringTool = new Messwerkzeug(m_mapScene, nullptr);
    return m_measuringTool;
}

TopTextItem *VLViewObject::topTitel()
{
    if (m_titleItem)
        return m_titleItem;
    m_titleItem = new TopTextItem;
    m_mapScene->addItem(m_titleItem);
    m_titleItem->setToWideScreen(true);
    // Keeps the title in place when the view is resized; showTitle centres it for a new text.
    connect(m_mapScene, &QGraphicsScene::sceneRectChanged, m_titleItem, &TopTextItem::slotSceneRectChanged);
    m_titleItem->setZValue(kTitleZ);
    m_titleItem->setPen(Qt::NoPen);
    m_titleItem->setBrush(QBrush(Qt::white));
    m_titleItem->setPos(0, 4);
    return m_titleItem;
}

void VLViewObject::setMassstab()
{
    MapExt *record = mapRecord();
    const bool hasScale = record && record->hasMassstab();
    // Sent in both cases, so that listeners also learn that a map has no scale.
    emit signalScaleKnown(hasScale);
    Massstab2 *bar = massstab();
    // Hidden first: a map without a scale leaves it so, and otherwise it comes back only with the
    // new values.
    bar->show(false);
    if (!hasScale)
        return;
    const QPair<float, int> scale = record->scale();
    // The pair is passed on in reverse order, its whole number first.
    bar->setData(float(scale.second), scale.first);
    bar->setProjektionText(record->projektionsInfo());
    bar->show(true);
}

// "10,20 30 40,50,7" gives (10,20) and (40,50): "30" lacks a second piece and the 7 is not used. A
// piece that is no number is not skipped but read as 0.
QList<QPointF> VLViewObject::outlinePoints(const QString &text)
{
    QList<QPointF> points;
    const QStringList parts = text.split(QLatin1Char(' '));
    for (const QString &part : parts) {
        const QStringList pieces = part.split(QLatin1Char(','));
        if (pieces.size() < 2 || pieces.at(0).isEmpty() || pieces.at(1).isEmpty())
            continue;
        points << QPointF(pieces.at(0).toFloat(), pieces.at(1).toFloat());
    }
    return points;
}

void VLViewObject::showLocation(const RegisterNodeInfoExt &place, bool deferred)
{
    // A newer request replaces a place that is still waiting, whether it is shown now or later.
    clearLocationPending();
    if (deferred) {
        ViewObject::showLocation(place, true);
        // The base class keeps only its own part of the place, without the outline text, so the
        // whole is stored here as well.
        m_savedLocationExt = place;
        return;
    }
    if (place.polygonText.isEmpty()) {
        ViewObject::showLocation(place, false);
        return;
    }
    if (!m_placeHighlight)
        m_placeHighlight = new PathText(m_mapScene, nullptr);
    MapExt *record = mapRecord();
    // Set on each call, because the highlight object is kept while the maps, and with them the
    // sizes, change.
    m_placeHighlight->setDimensionen(record->dimension(), record->refDimension());
    m_placeHighlight->showLocation(1, outlinePoints(place.polygonText), QString(), QRectF());
}

// Called by newViewFinished once the awaited view is built; it uses the copy that still has the
// outline.
void VLViewObject::showSavedLocation()
{
    const RegisterNodeInfoExt place = m_savedLocationExt;
    showLocation(place, false);
}

void VLViewObject::toXml(QDomElement element)
{
    ViewObject::toXml(element);
    MapExt *record = mapRecord();
    // The slider's state goes into the same element after the map's data, and only for a map with
    // variants.
    if (record && record->hasVarianten())
        timeslider()->toXml(element);
}

void VLViewObject::fromXml(const QDomElement &element)
{
    ViewObject::fromXml(element);
}

void VLViewObject::slotNewViewFinished(bool)
{
    // Not sent while a scene is being restored. After this, newViewFinished shows a waiting place,
    // now that the new view can be moved to it.
    if (!isLoading())
        emit signalItemsPlaced(this);
    newViewFinished();
    // Put off to the next pass of the event loop, so that the scene has returned from its own
    // signal first. The timer is dropped if this object is destroyed before then.
    if (isLoading())
        QTimer::singleShot(0, this, [this] { reportLoadingOnScreen(this); });
    restoreCursor();
}

void VLViewObject::slotSetItemsPosition()
{
    m_mapScene->setItemsPosition();
}

void VLViewObject::setMapManager(VLMapManager *catalogue)
{
    // Held in a QPointer: once the manager is destroyed it reads as null, and changeMap falls back
    // to checking the picture file.
    m_catalogue = catalogue;
}

VLMapManager *VLViewObject::mapManager() const
{
    return m_catalogue;
}
