#include "VLSkinManager.h"

#include "BasisApplication.h"
#include "VLHomeWidget.h"
#include "VLTextEditor2.h"
#include "VLOptionenManager.h"
#include "MainGraphicsView.h"
#include "SplitViewPage.h"
#include "UtilsWidget.h"
#include "VLUbersichtenWidget2.h"
#include "ApplicationServices.h"
#include "MapInfoExt.h"
#include "VLMapManager.h"

#include <QDesktopServices>
#include <QUrl>
#include "MapExt.h"
#include "VLSzeneInputWidget.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "ZoomWidget.h"
#include "LegendeManager2.h"
#include "MapExt.h"
#include "TopTextItem.h"
#include "VLLegendeWidget.h"
#include "VLTabMenu.h"
#include "VLViewControl.h"
#include "VLScene.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsView>
#include <QStackedWidget>

VLSkinManager::VLSkinManager(QWidget *parent, QObject *owner)
    : VLMainWidget(QStringLiteral("VLSkinManager"), parent, owner)
{
    // The home panel and the map browser follow their top-bar buttons.
    connect(topBarButtonGroup(), QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this, [this](int id, bool on) {
        // The map browser shows through its own road, which brings it back unmaximised.
        if (id == 1 && on) {
            ubersichtenWidget()->zeige();
            return;
        }
        QWidget *window = id == 0 ? static_cast<QWidget *>(homeWidget())
            : id == 1         ? static_cast<QWidget *>(ubersichtenWidget())
                              : nullptr;
        if (window)
            window->setVisible(on);
    });
}

void VLSkinManager::setMessFunktion(bool on)
{
    if (auto *tools = findChild<UtilsWidget *>(QStringLiteral("werkzeugewidget")))
        tools->setEnabled(UtilsWidget::MeasureToolId, on);
}

void VLSkinManager::repaintRequest(bool painting)
{
    const QList<QGraphicsView *> views = findChildren<QGraphicsView *>();
    if (views.isEmpty() || views.first()->updatesEnabled() == painting)
        return;
    for (QGraphicsView *view : views)
        view->setUpdatesEnabled(painting);
}

void VLSkinManager::reset()
{
    setNormalView(true);
}

QStackedWidget *VLSkinManager::pages()
{
    // The map pages are made on first use: a window that never shows a map needs no
    // OpenGL views.
    if (!m_pages) {
        m_pages = new QStackedWidget(this);
        m_pages->setObjectName(QStringLiteral("mapPages"));
        m_mapView = new MainGraphicsView(m_pages);
        m_mapView->setObjectName(QStringLiteral("mapView"));
        m_splitterPage = new SplitViewPage(m_pages);
        m_pages->addWidget(m_mapView);
        m_pages->addWidget(m_splitterPage);
        m_pages->setCurrentWidget(m_normalView ? static_cast<QWidget *>(m_mapView) : m_splitterPage);
        setCentralWidget(m_pages);
    }
    return m_pages;
}

void VLSkinManager::setNormalView(bool normal)
{
    m_normalView = normal;
    if (m_pages)
        m_pages->setCurrentWidget(normal ? static_cast<QWidget *>(m_mapView) : m_splitterPage);
}

MainGraphicsView *VLSkinManager::mapView()
{
    pages();
    return m_mapView;
}

MainGraphicsView *VLSkinManager::view1()
{
    return splitterPage()->graphicsView();
}

MainGraphicsView *VLSkinManager::view2()
{
    return splitterPage()->graphicsView2();
}

SplitViewPage *VLSkinManager::splitterPage()
{
    pages();
    return m_splitterPage;
}

VLViewObject *VLSkinManager::mapInfoView() const
{
    return m_mapInfoView;
}

void VLSkinManager::setMapInfo(VLViewObject *view, bool)
{
    m_mapInfoView = view;
    m_sliderSegment = 0;
    if (!view)
        return;
    zoomWidget()->slotZoomLevel(view->getZoomLevel());
    view->setMassstab();
}

void VLSkinManager::slotIndexValueChanged(int segment, int percent)
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = services ? services->viewControl() : nullptr;
    VLViewObject *first = views ? views->viewObject1() : nullptr;
    MapExt *record = first ? first->mapRecord() : nullptr;
    if (segment < 0 || !record || !record->hasVarianten() || views->isLoading())
        return;
    // Hysteresis: the next variant takes over only once its segment is reached in full,
    // the previous one returns only at the very start of the segment.
    int variant;
    if (segment == m_sliderSegment) {
        if (percent == 0) {
            variant = segment - 1;
            m_sliderSegment = variant;
        } else {
            variant = segment;
        }
    } else if (percent < 100) {
        variant = segment - 1;
    } else {
        variant = segment;
        if (percent == 100)
            m_sliderSegment = segment;
    }
    first->setVariantIndex(variant);
    const QString variantId = record->variantenMapIdAt(variant);
    LegendeManager2 *legend = first->legendeManager();
    if (variantId.isEmpty() || legend->legendCode() == variantId)
        return;
    legend->setLegendeFile(variantId, record->variantenLegendeAt(variant), true);
    tabMenu()->setLegende(legend);
    legendeWidget()->setLegende(legend);
    TopTextItem *title = first->topTitel();
    title->setText(MapExt(variantId).titelExt());
    const QRectF scene = first->vlScene()->sceneRect();
    const QRectF bounds = title->boundingRect();
    title->setPos(scene.left() + scene.width() / 2 - (bounds.left() + bounds.width() / 2), title->y());
}

void VLSkinManager::deinitialize()
{
}

KartenbrowserState &VLSkinManager::saveLastState()
{
    m_lastState.clear();
    m_lastState.cleared = false;
    return m_lastState;
}

void VLSkinManager::slotInitialize()
{
    // After every catalogue load the browser opens on the map index.
    ubersichtenWidget()->initialize(1);
    emit signalInitialized();
}

void VLSkinManager::slotStart()
{
    if (BasisApplication::hasLoadFileOnStartup()) {
        const QString file = BasisApplication::getLoadFileOnStartup();
        BasisApplication::removeLoadFileOnStartup();
        emit signalLoadSzene(file);
        return;
    }
    // Without a scene to open the user starts in the map browser.
    if (QAbstractButton *browser = topBarButtonGroup()->button(1))
        browser->setChecked(true);
}

void VLSkinManager::slotToolbarClicked(int id)
{
    if (id == 1) {
        showKartenWidgets(false);
        vlSzenenInputWidget()->show();
    } else if (id == 5731) {
        applyRestoredLayout();
    }
}

void VLSkinManager::applyRestoredLayout()
{
    ApplicationServices *services = ApplicationServices::instance();
    VLViewControl *views = services ? services->viewControl() : nullptr;
    const VLViewControl::RestoredLayout *restored = views ? views->restoredLayout() : nullptr;
    if (!restored || !views->activeView())
        return;
    const int code = restored->layoutCode;
    if (code == 14 || code == 15) {
        // The split views attach while the single page is still the one shown.
        if (!isNormalView()) {
            views->setOrientation(-1);
            setNormalView(true);
        }
        views->setOrientation(code == 14 ? 1 : 2);
        splitterPage()->setOrientation(code == 14 ? Qt::Horizontal : Qt::Vertical, restored->sizes);
        setNormalView(false);
        for (VLViewObject *view : { views->activeView(), views->inactiveView() }) {
            if (!view || !view->mapRecord())
                continue;
            // The restore changes the maps itself: no save question, the browser stays.
            views->interactiveChange = false;
            views->changeMapView(view, view->mapRecord()->mapId(), true);
        }
    } else {
        views->setOrientation(-1);
        setNormalView(true);
        if (VLViewObject *view = views->activeView(); view->mapRecord()) {
            views->interactiveChange = false;
            views->changeMapView(view, view->mapRecord()->mapId(), true);
        }
    }
    views->activateView(restored->activeViewId);
}

void VLSkinManager::szeneLaden()
{
    utilsWidget()->buttonClick(10);
}

bool VLSkinManager::openCoachLink(const QString &mapId)
{
    ApplicationServices *services = ApplicationServices::instance();
    const VLMapManager *maps = services ? services->mapManager() : nullptr;
    const MapInfoExt *entry = maps ? maps->mapInfoExt(mapId) : nullptr;
    if (!entry)
        return false;
    // The link comes from the catalogue: only web pages, never a local file or program.
    const QUrl url(entry->linkCoach, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

void VLSkinManager::closeWidget(const QString &)
{
    if (isLargePanelOpen())
        return;
    if (QAbstractButton *map = topBarButtonGroup()->button(2))
        map->click();
}

void VLSkinManager::slotBundeslandChanged(const QString &)
{
    VLOptionenManager *options = VLOptionenManager::current();
    const bool outsideBavaria = options && !options->isBLBayern();
    for (QWidget *website : findChildren<QWidget *>(QStringLiteral("TB_Website")))
        website->setEnabled(outsideBavaria);
}

VLTextEditor2 *VLSkinManager::textEditor()
{
    if (!m_textEditor)
        m_textEditor = new VLTextEditor2(this);
    return m_textEditor;
}

void VLSkinManager::editNotizText(NotizWidget *note)
{
    if (!note)
        return;
    VLTextEditor2 *editor = textEditor();
    editor->show();
    editor->setDocument(note);
}

void VLSkinManager::hideNotizEditor()
{
    if (m_textEditor && m_textEditor->isVisible())
        m_textEditor->slotClickedItem(5);
}

void VLSkinManager::retranslateUiChilds()
{
    textEditor()->retranslateUi();
}
