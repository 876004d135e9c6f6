#include "VLMainWidgetBasis.h"
#include "ui_VLMainWidget.h"

#include "ApplicationServices.h"
#include "GroupTabOrder.h"
#include "BasisApplication.h"
#include "MainWindowPlacement.h"
#include "MyUI.h"
#include "Toolbar.h"
#include "TopTextItem.h"
#include "UpdateManager.h"
#include "UtilsWidget.h"
#include "VLHomeWidget.h"
#include "EbenenPage.h"
#include "KartenDLWidget3.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "LocationDialog.h"
#include "Messwerkzeug.h"
#include "PaintItemManager.h"
#include "PsdLayerInfoQt.h"
#include "VLLegendeWidget.h"
#include "VLLocatorWidget2.h"
#include "VLMapManager.h"
#include "VLNetworkManager.h"
#include "VLOptionen.h"
#include "VLOptionenManager.h"
#include "VLResultWidget.h"
#include "VLScene.h"
#include "VLSzeneInputWidget.h"
#include "VLTabMenu.h"
#include "VLUbersichtenWidget2.h"
#include "PageSzenen2.h"
#include "Szene.h"
#include "VLViewControl.h"
#include "VLViewObject.h"
#include "WidgetSelection.h"
#include "WirtschaftManager.h"
#include "WirtschaftTabMenu.h"
#include "ZoomWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

// One main window per process: the panels shown with its very first show take no saved
// geometry; from then on they keep theirs.
bool firstShowDone = false;
// The map page was entered once; the saved place of the layer panel was looked at once.
bool mapPageEntered = false;
bool panelLayoutChecked = false;

constexpr int kSettleMs = 500;

VLOptionenManager *options()
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->optionenManager() : nullptr;
}

// The large legend goes with the layer panel: hidden with it, and shown beside it only
// while the user has it open.
void followLayerPanel(const VLTabMenu *layers, VLLegendeWidget *legend, bool show)
{
    if (!layers->isVisible())
        legend->hide();
    else if (show && legend->isShown())
        legend->show();
}

// The lesson chooser of the running product's lessons, a window of its own; null while
// none was made.
const QWidget *lessonChooser()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->objectName() == QLatin1String("LektionenWidget"))
            return window;
    return nullptr;
}

} // namespace

VLMainWidgetBasis::VLMainWidgetBasis(const QString &name, QWidget *parent, QObject *owner, Qt::WindowFlags flags)
    : MainWindow(name, parent, flags)
    , ui(new Ui::VLMainWidget)
    , m_owner(owner)
{
    ui->setupUi(this);
    // Tooltips from the first hover on, not only once a click has made the window active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    MyUI::adaptLayout({ui->verticalLayout, ui->horizontalLayout_4, ui->horizontalLayout, ui->horizontalLayout_2,
                       ui->horizontalLayout_3});
    ui->searchLine->lineEdit()->setFrame(false);

    connect(widgetSelection()->selectionGroup, &QButtonGroup::idClicked, this,
            &VLMainWidgetBasis::slotWidgetSelection);

    ui->btnKarte->hide();
    ui->btnHome->hideLine = true;
    ui->btnHome->setFocus();

    // Set again by the first language change.
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnHome), static_cast<QWidget *>(ui->btnUbersichten),
                            static_cast<QWidget *>(ui->btnHelp), static_cast<QWidget *>(ui->searchLine)})
        widget->setToolTip(QString());

    m_helpGroup = new QButtonGroup(this);
    m_helpGroup->setExclusive(false);
    m_helpGroup->addButton(ui->btnHelp, HelpButton);
    ui->btnSucheOk->hide();

    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(kSettleMs);
    connect(m_resizeTimer, &QTimer::timeout, this, &VLMainWidgetBasis::slotResizeWidget);
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kSettleMs);
    connect(m_showTimer, &QTimer::timeout, this, &VLMainWidgetBasis::slotShowWidget);

    ui->stackedWidget->setCurrentIndex(0);
    const double s = ApplicationServices::currentScale();
    ui->topBar2->setMaximumWidth(int(256 * s + 64 * s));
}

VLMainWidgetBasis::~VLMainWidgetBasis()
{
    // The legend pages belong to this window, whichever panel shows them.
    for (const QPointer<LegendePage> &legendPage : m_legendPages)
        delete legendPage.data();
    delete m_wirtschaftManager;
    // The chooser has no parent; the options must not keep its group past it.
    if (m_widgetSelection) {
        if (VLOptionenManager *o = options())
            o->setWidgetSelection(nullptr);
        delete m_widgetSelection;
    }
    delete ui;
}

void VLMainWidgetBasis::initUi()
{
    MyUI::instance()->initUi(ui);
    const int margin = int(5 * ApplicationServices::currentScale());
    ui->horizontalLayout_4->setSpacing(0);
    if (ui->lblLogoBar->pixmap(Qt::ReturnByValue).isNull())
        ui->horizontalLayout_4->setContentsMargins(margin, margin, margin, margin);
    else
        ui->horizontalLayout_4->setContentsMargins(margin, 0, margin, 0);
}

void VLMainWidgetBasis::retranslateUi()
{
    ui->retranslateUi(this);
    ui->searchLine->retranslateUi();
    ui->searchLine->lineEdit()->setPlaceholderText(
        QCoreApplication::translate("VLMainWidget", "Suche im Register oder nach Seitenzahl"));
    for (const RetranslationStep &step : retranslationSteps())
        step.retranslate();
    if (ApplicationServices *services = ApplicationServices::instance())
        services->retranslateApplication();
}

namespace {

template<class Panel>
void addStep(QList<VLMainWidgetBasis::RetranslationStep> &steps, Panel *panel)
{
    if (panel)
        steps.append({panel, [panel] { panel->retranslateUi(); }});
}

} // namespace

QList<VLMainWidgetBasis::RetranslationStep> VLMainWidgetBasis::retranslationSteps() const
{
    QList<RetranslationStep> steps;
    addStep(steps, m_tabMenu);
    addStep(steps, m_legendeWidget);
    addStep(steps, m_zoomWidget);
    addStep(steps, m_utilsWidget);
    addStep(steps, m_locatorWidget);
    addStep(steps, m_resultWidget);
    addStep(steps, m_ubersichtenWidget);
    addStep(steps, m_szeneInputWidget);
    addStep(steps, m_toolbar);
    addStep(steps, m_widgetSelection);
    addStep(steps, m_wirtschaftTabMenu);
    addStep(steps, m_homeWidget);
    return steps;
}

QList<QWidget *> VLMainWidgetBasis::retranslationOrder() const
{
    QList<QWidget *> order;
    for (const RetranslationStep &step : retranslationSteps())
        order.append(step.panel);
    return order;
}

QList<VLWidget *> VLMainWidgetBasis::repositionOrder() const
{
    const QList<VLWidget *> order{m_tabMenu,      m_legendeWidget,     m_zoomWidget,       m_utilsWidget,
                                  m_locatorWidget, m_resultWidget,     m_ubersichtenWidget, m_szeneInputWidget,
                                  m_toolbar,      m_widgetSelection};
    QList<VLWidget *> existing;
    for (VLWidget *panel : order)
        if (panel)
            existing.append(panel);
    return existing;
}

void VLMainWidgetBasis::setViewControl(VLViewControl *views)
{
    if (m_toolbar && m_viewControl)
        disconnect(m_toolbar, &Toolbar::signalClickedItem, m_viewControl, &VLViewControl::slotClickedItem);
    m_viewControl = views;
    if (m_ubersichtenWidget)
        m_ubersichtenWidget->setViewControl(views);
    if (m_utilsWidget)
        m_utilsWidget->setViewControl(views);
    if (m_zoomWidget)
        m_zoomWidget->setViewControl(views);
    connectToolbar();
}

VLViewControl *VLMainWidgetBasis::viewControl() const
{
    return m_viewControl;
}

VLMapManager *VLMainWidgetBasis::mapManager() const
{
    return m_catalogue;
}

void VLMainWidgetBasis::connectToolbar()
{
    if (!m_toolbar)
        return;
    m_toolbar->setViewControl(m_viewControl);
    if (m_viewControl)
        connect(m_toolbar, &Toolbar::signalClickedItem, m_viewControl, &VLViewControl::slotClickedItem,
                Qt::UniqueConnection);
}

void VLMainWidgetBasis::setMapManager(VLMapManager *catalogue)
{
    m_catalogue = catalogue;
    if (m_toolbar)
        m_toolbar->setMapManager(catalogue);
    if (m_ubersichtenWidget)
        m_ubersichtenWidget->setMapManager(catalogue);
    handProductToDownloads();
}

void VLMainWidgetBasis::setNetworkManager(VLNetworkManager *hub)
{
    m_hub = hub;
    if (m_homeWidget)
        m_homeWidget->optionenWidget()->setNetworkManager(hub);
}

void VLMainWidgetBasis::setUpdateManager(UpdateManager *updates)
{
    m_updates = updates;
    handProductToDownloads();
}

UpdateManager *VLMainWidgetBasis::updateManager() const
{
    return m_updates;
}

VLHomeWidget *VLMainWidgetBasis::homeWidget()
{
    if (!m_homeWidget) {
        m_homeWidget = new VLHomeWidget(this);
        m_homeWidget->plainVisibility = false;
        connect(m_homeWidget, &VLHomeWidget::signalHomeButtonReleased, this, [this] {
            if (QAbstractButton *home = topBarButtonGroup()->button(HomeButton))
                home->setChecked(false);
        });
        connect(m_homeWidget, &VLHomeWidget::signalClosed, this, &VLMainWidgetBasis::closeWidget);
        connect(m_homeWidget->optionenWidget(), &VLOptionen::signalBundeslandChanged, this,
                &VLMainWidgetBasis::signalBundeslandChanged);
        KartenDLWidget3 *downloads = m_homeWidget->dlwidget();
        connect(downloads, &KartenDLWidget3::signalShowDownloadPage, this, &VLMainWidgetBasis::showDownloadPage);
        connect(downloads, &KartenDLWidget3::signalMapDownloadStarting, this,
                [this](const QString &mapId) { mapDownloadStarting(mapId); });
        connect(downloads, &KartenDLWidget3::signalCloseSearchDatabase, this,
                [this] { vlResultWidget()->closeDatabase(); });
        connect(downloads, &KartenDLWidget3::signalReloadProduct, this, [] {
            if (ApplicationServices *services = ApplicationServices::instance())
                services->reinitializeProduct();
        });
        m_homeWidget->optionenWidget()->setNetworkManager(m_hub);
        handProductToDownloads();
        if (m_produktWidget)
            m_homeWidget->setProduktWidget(m_produktWidget);
    }
    return m_homeWidget;
}

void VLMainWidgetBasis::setProduktWidget(QWidget *list)
{
    m_produktWidget = list;
    if (m_homeWidget && list)
        m_homeWidget->setProduktWidget(list);
}

void VLMainWidgetBasis::handProductToDownloads()
{
    if (!m_homeWidget)
        return;
    KartenDLWidget3 *downloads = m_homeWidget->dlwidget();
    downloads->setCatalogue(m_catalogue, m_catalogue ? m_catalogue->categoryTable() : nullptr);
    if (ApplicationServices *services = ApplicationServices::instance())
        downloads->setProductFiles(services->productFiles());
    downloads->setUpdateManager(m_updates);
    if (BasisApplication *application = BasisApplication::instance())
        downloads->setUnzip(application->unzip());
}

void VLMainWidgetBasis::showDownloadPage()
{
    VLHomeWidget *home = homeWidget();
    if (!home->isVisible()) {
        if (QAbstractButton *button = topBarButtonGroup()->button(HomeButton)) {
            // A home button left checked while its panel was hidden another way would close
            // the panel on the click: it starts unchecked, so the click opens it.
            if (button->isChecked())
                button->setChecked(false);
            button->click();
        }
    }
    if (QAbstractButton *page = home->pageGroup()->button(HomeWidget::DownloadsPage))
        page->click();
}

void VLMainWidgetBasis::connectLocationDialog(LocationDialog *dialog)
{
    connect(dialog, &LocationDialog::signalBundeslandChanged, this, &VLMainWidgetBasis::signalBundeslandChanged);
    connect(dialog, &LocationDialog::signalLocationStored, this,
            [this](const QString &name) { optionenWidget()->setLocation(name); });
    // The dialog opens at start over the map browser, which the start shows in front. Closed,
    // the window manager gave the keys to the dialog's parent, this window, where Esc asked to
    // end the program instead of closing the browser: the browser in front takes them, as
    // when it is shown from the top bar.
    connect(dialog, &QDialog::finished, this, [this] {
        if (m_ubersichtenWidget && m_ubersichtenWidget->isVisible() && m_ubersichtenWidget->raisesWhenShown())
            m_ubersichtenWidget->activateWindow();
    });
}

VLOptionen *VLMainWidgetBasis::optionenWidget()
{
    return homeWidget()->optionenWidget();
}

WidgetSelection *VLMainWidgetBasis::widgetSelection()
{
    if (!m_widgetSelection) {
        m_widgetSelection = new WidgetSelection(nullptr);
        m_widgetSelection->hide();
        if (VLOptionenManager *o = options())
            o->setWidgetSelection(m_widgetSelection->selectionGroup);
    }
    return m_widgetSelection;
}

VLResultWidget *VLMainWidgetBasis::vlResultWidget()
{
    if (!m_resultWidget)
        m_resultWidget = new VLResultWidget(this);
    return m_resultWidget;
}

VLSzeneInputWidget *VLMainWidgetBasis::vlSzenenInputWidget()
{
    if (!m_szeneInputWidget) {
        m_szeneInputWidget = new VLSzeneInputWidget(this);
        connect(m_szeneInputWidget, &VLSzeneInputWidget::signalClosed, this, &VLMainWidgetBasis::closeWidget);
    }
    return m_szeneInputWidget;
}

UtilsWidget *VLMainWidgetBasis::utilsWidget()
{
    if (!m_utilsWidget) {
        m_utilsWidget = new UtilsWidget(this);
        m_utilsWidget->setViewControl(m_viewControl);
        connect(m_utilsWidget, &UtilsWidget::signalPointerChosen, this, [this] {
            if (!isNormalView() && m_viewControl)
                m_viewControl->setViewCursor(0, 0, false);
        });
        connect(m_utilsWidget, &UtilsWidget::signalShowSignatures, this, [this] {
            wirtschaftManager()->setLastStatus();
            wirtschaftTabMenu()->show();
        });
        // Only an existing panel: hiding must not build one.
        connect(m_utilsWidget, &UtilsWidget::signalHideSignatures, this, [this] {
            if (m_wirtschaftTabMenu && m_wirtschaftTabMenu->isVisible())
                m_wirtschaftTabMenu->hide();
        });
        connectLayerPageToTools();
    }
    return m_utilsWidget;
}

ZoomWidget *VLMainWidgetBasis::zoomWidget()
{
    if (!m_zoomWidget) {
        m_zoomWidget = new ZoomWidget(this, m_owner);
        m_zoomWidget->setViewControl(m_viewControl);
    }
    return m_zoomWidget;
}

VLTabMenu *VLMainWidgetBasis::tabMenu()
{
    if (!m_tabMenu) {
        m_tabMenu = new VLTabMenu(page(0), page(1), this);
        if (m_legendeWidget)
            m_tabMenu->setLegendeWidget(m_legendeWidget);
        connectLayerPageToTools();
    }
    return m_tabMenu;
}

LegendePage *VLMainWidgetBasis::page(int index)
{
    if (index != 0 && index != 1)
        return nullptr;
    QPointer<LegendePage> &legendPage = m_legendPages[index];
    if (!legendPage)
        legendPage = new LegendePage;
    return legendPage;
}

VLLegendeWidget *VLMainWidgetBasis::legendeWidget()
{
    if (!m_legendeWidget) {
        m_legendeWidget = new VLLegendeWidget(this);
        // The layer panel's large-legend button moves the legend pages into this window and
        // back; whichever of the two is made second joins them.
        if (m_tabMenu)
            m_tabMenu->setLegendeWidget(m_legendeWidget);
    }
    return m_legendeWidget;
}

VLLocatorWidget2 *VLMainWidgetBasis::vlLocatorWidget()
{
    if (!m_locatorWidget) {
        m_locatorWidget = new VLLocatorWidget2(this);
        m_locatorWidget->installEventFilter(this);
        m_locatorWidget->setSingleMapPageQuery([this] { return isNormalView(); });
    }
    return m_locatorWidget;
}

Toolbar *VLMainWidgetBasis::toolbarWidget()
{
    if (!m_toolbar) {
        m_toolbar = new Toolbar(this);
        m_toolbar->setMapManager(m_catalogue);
        m_toolbar->installEventFilter(this);
        connectToolbar();
    }
    return m_toolbar;
}

WirtschaftTabMenu *VLMainWidgetBasis::wirtschaftTabMenu()
{
    if (!m_wirtschaftTabMenu) {
        m_wirtschaftTabMenu = new WirtschaftTabMenu(this);
        connect(m_wirtschaftTabMenu, &WirtschaftTabMenu::signalClose, this,
                &VLMainWidgetBasis::slotButtonClickPointer);
    }
    return m_wirtschaftTabMenu;
}

WirtschaftManager *VLMainWidgetBasis::wirtschaftManager()
{
    if (!m_wirtschaftManager) {
        m_wirtschaftManager = new WirtschaftManager;
        m_wirtschaftManager->setPanel([this] { return wirtschaftTabMenu(); });
    }
    return m_wirtschaftManager;
}

void VLMainWidgetBasis::setBrowserSzene(Szene *szene)
{
    m_browserSzene = szene;
    if (m_ubersichtenWidget)
        m_ubersichtenWidget->pageSzenen()->setSzene(szene);
}

VLUbersichtenWidget2 *VLMainWidgetBasis::ubersichtenWidget()
{
    if (!m_ubersichtenWidget) {
        m_ubersichtenWidget = new VLUbersichtenWidget2(this);
        m_ubersichtenWidget->plainVisibility = false;
        m_ubersichtenWidget->setMapManager(m_catalogue);
        m_ubersichtenWidget->setViewControl(m_viewControl);
        m_ubersichtenWidget->pageSzenen()->setSzene(m_browserSzene);
        connect(m_ubersichtenWidget, &VLUbersichtenWidget2::signalClosed, this, &VLMainWidgetBasis::slotBrowserClosed);
    }
    return m_ubersichtenWidget;
}

bool VLMainWidgetBasis::isLargePanelOpen() const
{
    const QWidget *panels[] = {m_homeWidget, m_ubersichtenWidget, m_resultWidget, m_szeneInputWidget};
    for (const QWidget *panel : panels) {
        if (panel && panel->isVisible())
            return true;
    }
    return false;
}

QButtonGroup *VLMainWidgetBasis::topBarButtonGroup()
{
    if (!m_topBar) {
        m_topBar = new QButtonGroup(this);
        m_topBar->setExclusive(false);
        m_topBar->addButton(ui->btnHome, HomeButton);
        m_topBar->addButton(ui->btnUbersichten, BrowserButton);
        m_topBar->addButton(ui->btnKarte, MapButton);
        // Each button opens a panel of its own: Tab reaches every one, not only the one
        // that last had the keys.
        GroupTabOrder::keep(m_topBar);
    }
    return m_topBar;
}

VLPsdManager *VLMainWidgetBasis::psdManager() const
{
    return MyUI::productImages();
}

MessageWidget *VLMainWidgetBasis::messageWidget() const
{
    ApplicationServices *services = ApplicationServices::instance();
    return services ? services->messageWidget() : nullptr;
}

LegendePage *VLMainWidgetBasis::wirtschaftPage(const QString &name)
{
    return wirtschaftTabMenu()->getPage(name);
}

LegendePage *VLMainWidgetBasis::activePage()
{
    return wirtschaftTabMenu()->getActivePage();
}

QRect VLMainWidgetBasis::mainWidgetRect() const
{
    return geometry();
}

int VLMainWidgetBasis::mainHeaderHeight() const
{
    return ui->topBarWidget->height();
}

void VLMainWidgetBasis::setFlag(QWidget *widget, bool on)
{
    if (!widget)
        return;
    // Through the window handle's flags, so that the window is not made anew (and
    // hidden) as QWidget::setWindowFlags would.
    widget->overrideWindowFlags(on ? widget->windowFlags() | Qt::WindowStaysOnTopHint
                                   : widget->windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (QWindow *window = widget->windowHandle())
        window->setFlags(widget->windowFlags());
}

void VLMainWidgetBasis::showKartenWidgets(bool show)
{
    if (mapPageEntered || show) {
        if (show)
            mapPageEntered = true;
        showWidgets(show, true);
        // The first entry arranges the panels unless the layer panel has a place of its own.
        if (show && !panelLayoutChecked) {
            panelLayoutChecked = true;
            if (m_tabMenu && m_tabMenu->getSetting(QStringLiteral("Geometry")).toByteArray().isEmpty())
                repositionKartenWidget(true);
        }
        showMessItems(show);
    }
    VLViewControl *views = viewControl();
    if (!show) {
        // Leaving the map page ends a drawing tool of the chosen view (the only one a tool
        // runs on), or the stamp tool of a visible signature panel.
        const VLViewObject *chosen = views ? views->activeView() : nullptr;
        if (chosen && chosen->paintManager()->paintMode() != PaintItem::NoPaint)
            slotButtonClickPointer();
        else if (wirtschaftTabMenu()->isVisible())
            slotButtonClickPointer();
        if (m_widgetSelection && m_widgetSelection->isVisible())
            m_widgetSelection->close();
        hideNotizEditor();
    }
    if (views)
        views->show3DWidget(show);
}

void VLMainWidgetBasis::showMessItems(bool show)
{
    VLViewControl *views = viewControl();
    if (!views)
        return;
    // Each legend's symbols lie on its own view: those of the views on screen, the chosen
    // one and, in the split view, the other. The first view object may be the one taken
    // away on a return to one view.
    for (VLViewObject *view : { views->activeView(), isNormalView() ? nullptr : views->inactiveView() }) {
        if (!view)
            continue;
        Messwerkzeug *tool = view->messwerkzeug();
        const LegendeManager2 *legend = view->legendeManager();
        const LegendeManager2::EntryList *symbols = legend ? legend->getMessItemList() : nullptr;
        if (!symbols || symbols->isEmpty()) {
            tool->showMessItems(false);
            continue;
        }
        for (int i = 0; i < symbols->size(); ++i) {
            if (const PsdLayerInfoQt *entry = symbols->at(i))
                tool->showMessItems(i, show && entry->visible);
        }
    }
}

void VLMainWidgetBasis::showWidgets(bool show, bool all)
{
    VLOptionenManager *o = options();
    const auto chosen = [o](int id) { return !o || o->isVisible(id); };

    if (m_tabMenu) {
        // A tutor keeps the layers in view beside the lesson chooser.
        const QWidget *lessons = lessonChooser();
        if (BasisApplication::isTutorMode() && lessons && lessons->isVisible() && !show)
            m_tabMenu->show();
        else
            m_tabMenu->setVisible(show && chosen(3));
        if (m_legendeWidget)
            followLayerPanel(m_tabMenu, m_legendeWidget, show);
    }
    if (m_zoomWidget)
        m_zoomWidget->setVisible(show && chosen(2));
    if (m_utilsWidget)
        m_utilsWidget->setVisible(show && chosen(1));
    vlLocatorWidget()->setVisible(show && chosen(4));

    if (!m_toolbar)
        return;
    if (all) {
        m_toolbar->setVisible(show);
        return;
    }
    // Without `all` the toolbar never hides: it folds to its title bar instead.
    if (m_toolbar->isHidden())
        m_toolbar->show();
    const bool minimised = m_toolbar->isMinimized();
    if (chosen(0)) {
        if (minimised)
            m_toolbar->minWidget(false);
        else if (!show)
            m_toolbar->minWidget(true);
    } else if (!minimised) {
        m_toolbar->minWidget(true);
    }
}

void VLMainWidgetBasis::repositionKartenWidget(bool force)
{
    // A layer panel just shown with new rows shrinks to them on the next pass of the event
    // loop: placed at its old height first, it was shortened or moved up for a size it then
    // left, and where it ended depended on which came first.
    if (m_tabMenu)
        m_tabMenu->fitScheduledContent();
    const QRect m = mainWidgetRect();
    const double s = ApplicationServices::currentScale();
    const double h = mainHeaderHeight();
    const double tw = m_utilsWidget ? m_utilsWidget->width() : -1;
    const double th = m_utilsWidget ? m_utilsWidget->height() : -1;
    const double ph = m_utilsWidget ? m_utilsWidget->heightPalette() : 0;
    const double bh = m_toolbar ? m_toolbar->height() : -1;

    // The lowest bottom edge a panel may have: 5 s above the window's bottom.
    const int lowest = int(m.bottom() + 1 - 5 * s) - 1;
    const int highest = int(m.top() + h);
    const auto place = [force, lowest, highest](VLWidget *panel, double x, double y) {
        if (!panel)
            return;
        if (force)
            panel->moved = false;
        else if (panel->moved)
            return;
        panel->move(int(x), int(y));
        // On a screen 768 pixels high the zoom panel's default place under the tools panel
        // ran off the bottom with its lowest buttons: a panel shortens as far as its layout
        // allows, and what still sticks out moves up, not above the top bar.
        if (panel->geometry().bottom() <= lowest)
            return;
        const int room = lowest + 1 - panel->y();
        // A set minimum height wins over the layout's, as in Qt's own layouts.
        const int shortest = panel->minimumHeight() > 0 ? panel->minimumHeight() : panel->minimumSizeHint().height();
        panel->resize(panel->width(), qMin(panel->height(), qMax(room, shortest)));
        if (panel->geometry().bottom() > lowest)
            panel->move(panel->x(), qMax(highest, lowest + 1 - panel->height()));
    };
    place(m_utilsWidget, m.left() + 5 * s, m.top() + h + 5 * s);
    place(m_toolbar, m.left() + tw + 10 * s, m.top() + h + 5 * s);
    place(m_zoomWidget, m.left() + 5 * s, m.top() + h + th + 10 * s);
    place(m_tabMenu, m.left() + tw + 10 * s, m.top() + h + 15 * s + ph + bh);
    // The large legend stands right of the layer panel; without one it stays where it is.
    if (m_tabMenu) {
        const QRect layers = m_tabMenu->geometry();
        place(m_legendeWidget, layers.right() + 1 + 5 * s, layers.top());
    }
    VLLocatorWidget2 *navigator = vlLocatorWidget();
    place(navigator, m.right() - (navigator->width() - 1) - 5 * s, m.top() + h + 5 * s);
}

void VLMainWidgetBasis::slotWidgetSelection(int id)
{
    if (id == 7) {
        repositionKartenWidget(true);
        return;
    }
    WidgetSelection *chooser = widgetSelection();
    QAbstractButton *button = chooser->selectionGroup->button(id);
    if (!button || id > 6)
        return;
    const bool checked = button->isChecked();
    switch (id) {
    case 0: {
        Toolbar *bar = toolbarWidget();
        if (checked && bar->isMinimized())
            bar->minWidget(false);
        else if (!checked && !bar->isMinimized())
            bar->minWidget(true);
        return;
    }
    case 1:
        utilsWidget()->setVisible(checked);
        break;
    case 2:
        zoomWidget()->setVisible(checked);
        break;
    case 3:
        tabMenu()->setVisible(checked);
        followLayerPanel(m_tabMenu, legendeWidget(), true);
        break;
    case 4:
        vlLocatorWidget()->setVisible(checked);
        break;
    case 5:
        if (m_wirtschaftTabMenu)
            m_wirtschaftTabMenu->setVisible(checked);
        break;
    case 6:
        // The boxes change first, so that the toolbar follows the new choice.
        chooser->checkButtons(!checked);
        showWidgets(!checked, false);
        button->setText(checked ? tr("Alle einblenden") : tr("Alle ausblenden"));
        return;
    }
    chooser->checkAllButton();
}

void VLMainWidgetBasis::slotButtonClickPointer()
{
    utilsWidget()->buttonClick(3157);
}

void VLMainWidgetBasis::setVisible(bool visible)
{
    if (!visible) {
        MainWindow::setVisible(false);
        return;
    }
    const bool first = !firstShowDone;
    const QList<VLWidget *> panels = first ? findChildren<VLWidget *>() : QList<VLWidget *>();
    for (VLWidget *panel : panels)
        panel->plainVisibility = true;
    MainWindow::setVisible(true);
    if (first) {
        firstShowDone = true;
        for (VLWidget *panel : panels)
            panel->plainVisibility = false;
    }
}

void VLMainWidgetBasis::setDefaultGeometry()
{
    fitNormalSizeToScreen();
}

void VLMainWidgetBasis::geometryRestored()
{
    fitNormalSizeToScreen();
}

void VLMainWidgetBasis::fitNormalSizeToScreen()
{
    const Qt::WindowStates state = windowState();
    const QScreen *holder = screen();
    if (!(state & Qt::WindowMaximized) || !holder)
        return;
    // The window manager's frame is not known before the first show: room is left for a
    // title bar as the style draws one and for a pixel of border at each edge.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const QSize room = holder->availableGeometry().size() - QSize(2, 2 + titleBar);
    const QSize fitted = size().boundedTo(room);
    if (fitted == size())
        return;
    // Qt took the normal geometry, which the window returns to and which is stored, when
    // the window was set maximised: it takes it again from the fitted size.
    setWindowState(state & ~Qt::WindowMaximized);
    resize(fitted);
    setWindowState(state);
}

void VLMainWidgetBasis::slotResizeWidget()
{
    const QScreen *holder = screen();
    if (holder) {
        const QRect window = geometry();
        const QPoint topLeft = MainWindowPlacement::keptOnScreen(window, holder->geometry());
        if (topLeft != window.topLeft())
            setGeometry(QRect(topLeft, window.size()));
    }
    if (isMaximized())
        repositionKartenWidget(false);
    vlLocatorWidget();
    for (VLWidget *panel : repositionOrder())
        if (panel->isVisible())
            panel->reposition();
    if (VLViewControl *views = viewControl())
        views->repositionItems();
    keepTitlesBesidePanels();
}

bool VLMainWidgetBasis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_toolbar || watched == m_locatorWidget) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            keepTitlesBesidePanels();
            break;
        default:
            break;
        }
    }
    return MainWindow::eventFilter(watched, event);
}

void VLMainWidgetBasis::keepTitlesBesidePanels()
{
    VLViewControl *views = viewControl();
    if (!views)
        return;
    const QList<QWidget *> panels{m_toolbar, m_locatorWidget};
    for (VLViewObject *object : {views->viewObject1(), views->viewObject2()}) {
        QGraphicsView *view = object ? object->view() : nullptr;
        if (!view || !object->vlScene())
            continue;
        TopTextItem *title = object->topTitel();
        QWidget *port = view->viewport();
        // The box painted around the text reaches 2 units above and below it.
        const QRect line = view->mapFromScene(title->sceneBoundingRect().adjusted(0, -2, 0, 2)).boundingRect();
        std::optional<int> left;
        std::optional<int> right;
        for (QWidget *panel : panels) {
            if (!panel || !panel->isVisible() || !view->isVisible())
                continue;
            const QRect frame = panel->frameGeometry();
            const QRect over(port->mapFromGlobal(frame.topLeft()), frame.size());
            if (over.top() > line.bottom() || over.bottom() < line.top() || over.right() < 0 || over.left() >= port->width())
                continue;
            // A panel in the left half covers the line's start, one in the right half its end.
            if (over.center().x() < port->width() / 2)
                left = std::max(left.value_or(0), over.right() + 1);
            else
                right = std::min(right.value_or(port->width()), over.left());
        }
        title->clearFreeSpan();
        if (left || right) {
            const QRectF scene = object->vlScene()->sceneRect();
            title->setFreeSpan(left ? view->mapToScene(QPoint(*left, 0)).x() : scene.left(),
                               right ? view->mapToScene(QPoint(*right, 0)).x() : scene.right());
        }
        title->centreIn(object->vlScene()->sceneRect());
    }
}

void VLMainWidgetBasis::slotShowWidget()
{
    m_settled = true;
}

void VLMainWidgetBasis::showEvent(QShowEvent *event)
{
    m_shown = true;
    m_showTimer->start();
    MainWindow::showEvent(event);
}

void VLMainWidgetBasis::resizeEvent(QResizeEvent *event)
{
    if (m_shown) {
        m_resizeTimer->start();
        m_showTimer->start();
        recentreUnplacedPanels();
    }
    MainWindow::resizeEvent(event);
}

void VLMainWidgetBasis::moveEvent(QMoveEvent *event)
{
    if (m_shown) {
        m_resizeTimer->start();
        recentreUnplacedPanels();
    }
    MainWindow::moveEvent(event);
}

void VLMainWidgetBasis::recentreUnplacedPanels()
{
    // A panel shown at the start can be centred before the window manager has placed this
    // window; until the window settles, such a panel follows it, unless the user moved it.
    if (m_settled)
        return;
    QList<VLWidget *> panels = repositionOrder();
    if (m_homeWidget)
        panels.append(m_homeWidget);
    for (VLWidget *panel : qAsConst(panels))
        if (panel->isVisible() && panel->centredUnplaced && !panel->moved)
            panel->centerToParent();
}

void VLMainWidgetBasis::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    MainWindow::changeEvent(event);
}

void VLMainWidgetBasis::connectMapScene(VLScene *scene)
{
    if (!scene)
        return;
    ZoomWidget *zoom = zoomWidget();
    connect(scene, &ViewScene2::signalZoomLevel, zoom, &ZoomWidget::slotZoomLevel, Qt::UniqueConnection);
    connect(scene, &ViewScene2::signalMouseMove, zoom, &ZoomWidget::slotMouseMove, Qt::UniqueConnection);
    connect(scene, &VLScene::signalMapPressed, this, &VLMainWidgetBasis::slotEndSearchHighlight, Qt::UniqueConnection);
    connect(scene, &VLScene::signalDeleteKeyPressed, this, &VLMainWidgetBasis::slotDrawingDeletedByKey,
            Qt::UniqueConnection);
}

void VLMainWidgetBasis::connectViewObject(VLViewObject *view)
{
    if (!view)
        return;
    // Asked for only when the view first needs its navigator, as the panel is made on first use.
    view->setNavigatorPanel([window = QPointer<VLMainWidgetBasis>(this)]() -> VLLocatorWidget2 * {
        return window ? window->vlLocatorWidget() : nullptr;
    });
    connectMapScene(view->vlScene());
    connect(view, &VLViewObject::signalMapChanged, this, &VLMainWidgetBasis::slotViewMapChanged,
            Qt::UniqueConnection);
}

void VLMainWidgetBasis::slotViewMapChanged(VLViewObject *view)
{
    (void)view;
    keepTitlesBesidePanels();
    if (hasUtilsWidget())
        utilsWidget()->closeSnapShotFrame();
    slotEndSearchHighlight();
}

void VLMainWidgetBasis::slotEndSearchHighlight()
{
    vlResultWidget()->endHighlight();
}

void VLMainWidgetBasis::slotDrawingDeletedByKey()
{
    if (UtilsWidget *tools = utilsWidget())
        tools->buttonClick(UtilsWidget::FirstToolId);
}

void VLMainWidgetBasis::connectLayerPageToTools()
{
    // Made on first use, whichever comes second connects the layer page to the tools
    // panel, which switches the grey map off when the layers change.
    if (m_tabMenu && m_utilsWidget)
        connect(m_tabMenu->ebenenPage(), &EbenenPage::signalGreyMapOff, this, &VLMainWidgetBasis::slotGreyMapOff,
                Qt::UniqueConnection);
}

void VLMainWidgetBasis::slotBrowserClosed(const QString &name)
{
    if (QAbstractButton *button = topBarButtonGroup()->button(VLMainWidgetBasis::BrowserButton))
        button->setChecked(false);
    closeWidget(name);
}

void VLMainWidgetBasis::slotGreyMapOff()
{
    if (UtilsWidget *tools = utilsWidget())
        tools->buttonClick(UtilsWidget::GraueKarte);
}
