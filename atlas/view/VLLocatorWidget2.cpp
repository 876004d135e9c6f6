/*
 * Switches the navigator panel between a page with one view and a page with two in a splitter, and
 * fits the panel around the previews. Scenes come from basis(0) and basis(1) and are handed to
 * whichever view should show them, so a view can show another navigator's scene. setOrientation()
 * assigns scenes, then turns the page, then sizes and places the panel, since the measuring
 * depends on the page.
 */
#include "VLLocatorWidget2.h"

#include "ApplicationServices.h"
#include "HeaderWidget.h"
#include "LocatorView.h"
#include "LocatorWidget.h"
#include "MyUI.h"
#include "ViewScene2.h"
#include "ui_VLLocatorWidget2.h"

#include <QGraphicsView>
#include <QSizeGrip>
#include <QSplitter>

#include <algorithm>

VLLocatorWidget2::VLLocatorWidget2(QWidget *parent)
    : VLWidget(QStringLiteral("navigatorwidget"), parent)
    , ui(new Ui::VLLocatorWidget2)
{
    ui->setupUi(this);
    ui->header->setTitleVisible(true);
    ui->header->connectTo(this);
    sizeGrip = new QSizeGrip(this);
    ui->stackedWidget->setCurrentIndex(0);
    // Once: a second scaling would grow the margins again.
    MyUI::adaptLayout({ ui->verticalLayout, ui->verticalLayout_4, ui->verticalLayout_5, ui->verticalLayout_2,
                        ui->verticalLayout_3 });
    initUi();
    retranslateUi();
}

VLLocatorWidget2::~VLLocatorWidget2()
{
    delete ui;
}

void VLLocatorWidget2::initUi()
{
    MyUI::instance()->initUi(ui);
}

void VLLocatorWidget2::retranslateUi()
{
    ui->retranslateUi(this);
    ui->header->retranslateUi();
    ui->header->setTitel(tr("Navigator"));
    ui->header->setResized(collapsed);
}

void VLLocatorWidget2::initialize()
{
    // UniqueConnection keeps a repeated initialize() from delivering every resize twice.
    connect(ui->locatorwidget_3->view(), &LocatorView::signalResizeView, this, &VLLocatorWidget2::slotResizeView,
            Qt::UniqueConnection);
    ui->locatorwidget_3->view()->setScene(basis(0)->navigatorScene());
}

LocatorWidget *VLLocatorWidget2::basis(int i) const
{
    switch (i) {
    case 0:
        return ui->locatorwidget;
    case 1:
        return ui->locatorwidget_2;
    default:
        return nullptr;
    }
}

LocatorWidget *VLLocatorWidget2::normalNavigator() const
{
    return ui->locatorwidget_3;
}

HeaderWidget *VLLocatorWidget2::header() const
{
    return ui->header;
}

QStackedWidget *VLLocatorWidget2::stackedWidget() const
{
    return ui->stackedWidget;
}

QSplitter *VLLocatorWidget2::splitter() const
{
    return ui->splitter;
}

int VLLocatorWidget2::headerHeight() const
{
    return ui->header->height();
}

int VLLocatorWidget2::orientation() const
{
    if (ui->stackedWidget->currentIndex() == 0)
        return -1;
    return int(ui->splitter->orientation());
}

void VLLocatorWidget2::restoreWhenCollapsed()
{
    // minMaxWidget() is called with the same arguments to collapse a panel (slotClickedItem), so
    // without this return an open panel would be collapsed here.
    if (!collapsed)
        return;
    minMaxWidget(ui->header, ui->stackedWidget, headerHeight(), false);
    // The title bar's height is read right after: lay the restored panel out now.
    layout()->activate();
}

int VLLocatorWidget2::splitIndex(ViewScene2 *mapScene) const
{
    if (!mapScene)
        return -1;
    for (QGraphicsView *view : mapScene->views()) {
        QWidget *pane = view;
        for (QWidget *p = view->parentWidget(); p; pane = p, p = p->parentWidget()) {
            // `pane` trails `p` by one step, so at the splitter it is the splitter's direct child,
            // the one indexOf() knows; for a view inside a container it is the container. The
            // panel's own splitter is skipped, as its index says nothing about the main window.
            auto *split = qobject_cast<QSplitter *>(p);
            if (split && split != ui->splitter)
                return split->indexOf(pane);
        }
    }
    return -1;
}

LocatorWidget *VLLocatorWidget2::singlePageNavigator() const
{
    // Leaving the split view keeps the map that was not chosen, whichever view object
    // holds it; the other stays behind on the hidden split page.
    for (int i = 0; i < 2; ++i) {
        LocatorWidget *navigator = basis(i);
        ViewScene2 *mapScene = navigator->isInitialized() ? navigator->mapScene() : nullptr;
        if (!mapScene)
            continue;
        for (QGraphicsView *view : mapScene->views()) {
            QWidget *p = view->parentWidget();
            while (p && !qobject_cast<QSplitter *>(p))
                p = p->parentWidget();
            // Climbing ran past the top without meeting a splitter, so this view stands on the
            // single-map page.
            if (!p)
                return navigator;
        }
    }
    return basis(0);
}

void VLLocatorWidget2::setOrientation(int orientation)
{
    const double s = ApplicationServices::currentScale();
    if (orientation == -1) {
        restoreWhenCollapsed();
        LocatorWidget *first = singlePageNavigator();
        ui->locatorwidget_3->view()->setScene(first->navigatorScene());
        ui->stackedWidget->setCurrentIndex(0);
        const QSizeF shown = first->shownPreviewSize();
        const QRect g = geometry();
        const int width = int(shown.width() + 4 * s);
        // A panel at the main window's right edge stays there: the split page widened it
        // to the left, and narrowed from its left corner it would stand over the map title.
        const QRect main = mainRect();
        // At scale 1 a right edge up to 9 pixels short of the main window's still counts: 1270
        // against 1279. A null main rectangle keeps the panel's x.
        const bool atRightEdge = !main.isNull() && g.right() >= main.right() - int(5 * s) - 4;
        // QRect::right() is x + width - 1, hence the + 1: a right edge at 1279 and a width of 204
        // give x = 1076, and the edge stays at 1279.
        setGeometry(atRightEdge ? g.right() + 1 - width : g.x(), g.y(), width,
                    int(headerHeight() + shown.height() + 4 * s));
        updateGeometry();
        reposition();
        return;
    }
    if (orientation != Qt::Horizontal && orientation != Qt::Vertical)
        return;
    for (int i = 0; i < 2; ++i) {
        LocatorWidget *navigator = basis(i);
        if (!navigator->isInitialized())
            continue;
        // The navigator's scene goes to the view matching its map's place in the main window, so
        // with swapped maps basis(0)'s scene appears in basis(1)'s view. A map found in no
        // splitter also goes to basis(1).
        LocatorWidget *pane = splitIndex(navigator->mapScene()) == 0 ? basis(0) : basis(1);
        pane->view()->setScene(navigator->navigatorScene());
    }
    ui->splitter->setOrientation(Qt::Orientation(orientation));
    ui->stackedWidget->setCurrentIndex(1);
    // Splitter orientation and page must be set by now, because resizeWidget() reads both; on the
    // split page it ignores the size passed.
    resizeWidget(QSizeF(-1, -1));
    reposition();
}

void VLLocatorWidget2::resizeWidget(QSizeF size)
{
    restoreWhenCollapsed();
    const double s = ApplicationServices::currentScale();
    const int t = headerHeight();
    double width = 0;
    double height = 0;
    if (ui->stackedWidget->currentIndex() == 1) {
        if (!basis(0)->isInitialized() || !basis(1)->isInitialized())
            return;
        const QSizeF first = basis(0)->mainPreviewSize();
        const QSizeF second = basis(1)->mainPreviewSize();
        if (ui->splitter->orientation() == Qt::Horizontal) {
            // Side by side, widths add up and the taller preview sets the height: 200 × 150 and
            // 180 × 160 at scale 1 with a 20 pixel header give 389 × 184. One above the other they
            // give 209 × 334.
            width = first.width() + second.width() + 9 * s;
            height = std::max(int(first.height()), int(second.height())) + t + 4 * s;
        } else {
            width = std::max(int(first.width()), int(second.width())) + 9 * s;
            height = first.height() + second.height() + t + 4 * s;
        }
    } else {
        width = size.width() + 4 * s;
        height = size.height() + t + 4 * s;
    }
    resize(int(width), int(height));
    updateGeometry();
}

void VLLocatorWidget2::slotClickedItem(int id)
{
    if (id == 4)
        minMaxWidget(ui->header, ui->stackedWidget, headerHeight(), false);
    else if (id >= 14 && id <= 16)
        reposition();
}

bool VLLocatorWidget2::isSingleMapPage() const
{
    // The empty query is tested first, since calling an empty std::function throws.
    return !m_singleMapPage || m_singleMapPage();
}

void VLLocatorWidget2::slotResizeView(QSize size)
{
    // The normal page's view shows a borrowed scene, so its new size goes to the navigator that
    // scene was taken from.
    if (isSingleMapPage())
        singlePageNavigator()->slotResizeView(size);
}
