#include "VLViewObject.h"

#include "ApplicationServices.h"
#include "LegendeManager2.h"
#include "LocatorWidget.h"
#include "MapExt.h"
#include "Massstab2.h"
#include "Messwerkzeug.h"
#include "PaintItemManager.h"
#include "PathText.h"
#include "Timeslider.h"
#include "TopTextItem.h"
#include "VLMainWidgetBasis.h"
#include "VLPsdManager.h"
#include "VLScene.h"
#include "VLLocatorWidget2.h"
#include "VLSkinManager.h"

#include <QBrush>
#include <QFileInfo>
#include <QPen>
#include <QTimer>

namespace {
constexpr qreal kTitleZ = 910;

VLMainWidgetBasis *mainWindow()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? qobject_cast<VLMainWidgetBasis *>(services->mainWindowController()) : nullptr;
}
} // namespace

VLViewObject::VLViewObject(const QString &name, QObject *parent)
    : ViewObject(name, parent)
{
    m_mapScene = new VLScene(name, nullptr);
    // A fixed rectangle until a view sizes it: a scene whose rectangle follows its items
    // would chase the time slider's panel, which places itself by that rectangle, without end.
    m_mapScene->setSceneRect(0, 0, 1, 1);
    m_mapScene->setViewObject(this);
    m_mapScene->setPaintManager(paintManager());
    paintManager()->setScene(m_mapScene);

    m_legendManager = new LegendeManager2(nullptr);

    connect(m_mapScene, &AbstractScene2::signalNewViewFinished, this, &VLViewObject::slotNewViewFinished);
    connect(m_mapScene, &QGraphicsScene::sceneRectChanged, this, &ViewObject::slotSceneRectChanged);

    if (ApplicationServices *services = ApplicationServices::instance()) {
        if (VLPsdManager *images = services->productImages())
            m_mapScene->setItem(Qt::BottomRightCorner, images->icon(PSD_LOGO));
    }

    connect(this, &ViewObject::signalShowLegendeItem, m_legendManager, &LegendeManager2::slotShowLegendeItem);

    restoreDefaultMap(QString());
}

VLViewObject::~VLViewObject()
{
    delete m_timeSlider;
    delete m_scaleBar;
    delete m_measuringTool;
    delete m_placeHighlight;
    // The drawings go with the controller, not with the scene.
    paintManager()->setScene(nullptr);
    delete m_mapScene;
    delete m_legendManager;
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

void VLViewObject::retranslateUi()
{
    if (paintManager())
        paintManager()->retranslateUi();
}

Timeslider *VLViewObject::timeslider()
{
    if (m_timeSlider)
        return m_timeSlider;
    m_timeSlider = new Timeslider(m_mapScene, static_cast<QObject *>(nullptr));
    m_timeSlider->setObjectName(objectName() + QStringLiteral("_ViewTimeslider"));
    if (LocatorWidget *locator = locatorWidget()) {
        connect(m_timeSlider, &Timeslider::signalClickedItem, locator, &LocatorWidget::slotClickedItem);
        connect(m_timeSlider, &Timeslider::signalIndexValueChanged, locator, &LocatorWidget::slotIndexValueChanged);
    }
    if (VLMainWidgetBasis *window = mainWindow())
        connect(m_timeSlider, &Timeslider::signalClickedItem, window->vlLocatorWidget(),
                &VLLocatorWidget2::slotClickedItem);
    m_timeSlider->initialize();
    m_timeSlider->setVisible(false);
    return m_timeSlider;
}

LocatorWidget *VLViewObject::locatorWidget()
{
    if (m_locator)
        return m_locator;
    const int index = objectName().contains(QLatin1Char('1')) ? 0 : objectName().contains(QLatin1Char('2')) ? 1 : -1;
    VLMainWidgetBasis *window = mainWindow();
    if (index < 0 || !window)
        return nullptr;
    m_locator = window->vlLocatorWidget()->basis(index);
    if (m_locator) {
        m_locator->setScene(m_mapScene);
        m_locator->initialize();
    }
    return m_locator;
}

void VLViewObject::activeRect(bool active, bool split)
{
    ViewObject::activeRect(active);
    if (LocatorWidget *locator = locatorWidget())
        locator->activeRect(active || !split);
}

void VLViewObject::changeMap(const QString &mapId)
{
    setCurrentMap(mapId);
    const QString file = mapRecord()->idxFile();
    if (QFileInfo(file).isFile())
        m_mapScene->setFileName(file, true);
    timeslider()->setVisible(false);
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
    if (auto *window = qobject_cast<VLSkinManager *>(mainWindow()))
        window->setMessFunktion(hasScale);
    Massstab2 *bar = massstab();
    bar->show(false);
    if (!hasScale)
        return;
    const QPair<float, int> scale = record->scale();
    bar->setData(float(scale.second), scale.first);
    bar->setProjektionText(record->projektionsInfo());
    bar->show(true);
}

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
    clearLocationPending();
    if (deferred) {
        ViewObject::showLocation(place, true);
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
    m_placeHighlight->setDimensionen(record->dimension(), record->refDimension());
    m_placeHighlight->showLocation(1, outlinePoints(place.polygonText), QString(), QRectF());
}

void VLViewObject::showSavedLocation()
{
    const RegisterNodeInfoExt place = m_savedLocationExt;
    showLocation(place, false);
}

void VLViewObject::toXml(QDomElement element)
{
    ViewObject::toXml(element);
    MapExt *record = mapRecord();
    if (record && record->hasVarianten())
        timeslider()->toXml(element);
}

void VLViewObject::fromXml(const QDomElement &element)
{
    ViewObject::fromXml(element);
}

void VLViewObject::slotNewViewFinished(bool)
{
    if (!isLoading())
        m_legendManager->repositionItems(this);
    newViewFinished();
    if (isLoading())
        QTimer::singleShot(0, this, &VLViewObject::signalLoading);
    restoreCursor();
}

void VLViewObject::slotSetItemsPosition()
{
    m_mapScene->setItemsPosition();
}
