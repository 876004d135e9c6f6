/*
 * Runs a panel with a layer page and two legend pages behind three tabs. Tab clicks go through the
 * button group to slotClickedItem, which sets the panel's width, unfolds it, lets resizePage work
 * out the size for the coming page and only then shows that page. slotShowExternLegende moves the
 * two legend pages to a separate window and back, while the layer page stays at stack index 0. The
 * constructor fills the stack; initialize() must follow to connect the tabs.
 */
#include "VLTabMenu.h"

#include "ApplicationServices.h"
#include "Button.h"
#include "EbenenPage.h"
#include "HeaderWidget.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "MenuButton.h"
#include "MyUI.h"
#include "VLLegendeWidget.h"
#include "VLViewObject.h"
#include "ui_VLTabMenu.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>
#include <QTimer>

VLTabMenu::VLTabMenu(LegendePage *legend, LegendePage *graphics, QWidget *parent)
    : VLWidget(QStringLiteral("ebenenwidget"), parent)
    , ui(new Ui::VLTabMenu)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("ebenenwidget"));
    m_pages[0] = legend;
    m_pages[1] = graphics;
    // Has to be added first: ebenenPage() takes whatever is at index 0, and the legend pages must
    // land on 1 and 2 to match their tab ids.
    ui->stackedWidget->addWidget(new EbenenPage(ui->stackedWidget));
    ui->stackedWidget->addWidget(legend);
    ui->stackedWidget->addWidget(graphics);
    graphics->clickable = true;
    ui->stackedWidget->setCurrentIndex(0);

    ui->header->setTitleVisible(false);
    ui->header->connectTo(this);
    ui->btnEbenen->hideLine = true;
    connect(ui->btnExternLegende, &QAbstractButton::clicked, this, &VLTabMenu::slotShowExternLegende);
    if (!sizeGrip)
        sizeGrip = new QSizeGrip(this);
    MyUI::adaptLayout({ui->verticalLayout_6, ui->verticalLayout_7, ui->verticalLayout_2, ui->verticalLayout_5,
                       ui->horizontalLayout_5});
    initUi();
    retranslateUi();
    // Qt raises the width to the least allowed; the first tab click in initialize() then sets the
    // real one.
    resize(0, height());
}

VLTabMenu::~VLTabMenu()
{
    // The legend pages belong to the main window: take them out before the stack goes.
    for (LegendePage *page : m_pages) {
        if (page && page->parentWidget()) {
            // The page may sit in this panel's stack or in the large window's, so it is removed
            // from the stack that holds it now. A page already taken out has no parent and is
            // skipped.
            if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
                stack->removeWidget(page);
            page->setParent(nullptr);
        }
    }
    delete ui;
}

void VLTabMenu::setViewObject(VLViewObject *view)
{
    m_view = view;
    ebenenPage()->setViewObject(view);
}

void VLTabMenu::setLegendeWidget(VLLegendeWidget *window)
{
    m_window = window;
    // The link goes both ways: the window needs the panel to hand the pages back when it closes.
    if (window)
        window->setTabMenu(this);
}

LegendeManager2 *VLTabMenu::legendeManager() const
{
    return m_view ? m_view->legendeManager() : nullptr;
}

void VLTabMenu::initialize()
{
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    m_tabs->addButton(ui->btnEbenen, 0);
    m_tabs->addButton(ui->btnLegendeUbersicht, 1);
    m_tabs->addButton(ui->btnGrafiken, 2);
    connect(m_tabs, &QButtonGroup::idClicked, this, &VLTabMenu::slotClickedItem);
    ebenenPage()->initialize();
    for (LegendePage *page : m_pages) {
        if (page)
            page->initialize();
    }
    // After the pages are initialized, since the click runs slotClickedItem(0), which measures the
    // layer page.
    ui->btnEbenen->click();
}

void VLTabMenu::setEbenenContent(QList<EbenenInfo *> *rows)
{
    // The remembered sizes belong to the old content. The fit to the new rows waits for the next
    // show event, while an open layer page is only laid out again at its present size.
    m_pageSizes.clear();
    ebenenPage()->setContent(rows);
    m_fitOnShow = true;
    if (ui->stackedWidget->currentIndex() == 0)
        slotClickedItem(0);
}

void VLTabMenu::showEvent(QShowEvent *event)
{
    VLWidget::showEvent(event);
    if (m_fitOnShow) {
        m_fitOnShow = false;
        m_fitScheduled = true;
        // A zero timer fires once control is back in the event loop, after this show event has
        // been handled. With `this` as its context it is dropped if the panel goes first.
        QTimer::singleShot(0, this, &VLTabMenu::fitScheduledContent);
    }
}

void VLTabMenu::fitScheduledContent()
{
    // Should two timers be queued, the first does the fit and the second returns here.
    if (!m_fitScheduled)
        return;
    m_fitScheduled = false;
    resizePage(0, true);
}

void VLTabMenu::setSizeTabMenu(int tab)
{
    const double s = ApplicationServices::currentScale();
    LegendeManager2 *manager = legendeManager();
    // Only the legend tab gets the double width, and only while the legend is enlarged: at scale
    // 1.25 that is 1000 instead of 500.
    const int width = int((tab == 1 && manager && manager->isScaled() ? 800 : 400) * s);
    // Equal minimum and maximum pin the width, so a later resize() changes only the height.
    setMinimumWidth(width);
    setMaximumWidth(width);
    resize(width, height());
}

void VLTabMenu::slotClickedItem(int id)
{
    setSizeTabMenu(id);
    switch (id) {
    case 0:
        if (collapsed)
            minMaxWidget();
        // Must come before the page switch: resizePage() stores the present size under the page
        // still shown and looks up the one remembered for the page to come.
        resizePage(0, false);
        ui->stackedWidget->setCurrentIndex(0);
        m_currentTab = 0;
        break;
    case 1:
    case 2: {
        if (collapsed)
            minMaxWidget();
        LegendeManager2 *manager = legendeManager();
        LegendePage *legend = page(0);
        if (manager && legend && manager->isScaleChanged()) {
            QScrollBar *bar = legend->scrollarea()->verticalScrollBar();
            const int c = legend->contentWidget()->height();
            // Without content there is no place to keep: the top.
            const float p = c > 0 ? float(bar->value()) / float(c) * 100.0f : 0.0f;
            // Shared with the large legend window through the manager, so the refill is done once,
            // by whichever handles a tab click first.
            manager->setScaleChanged(false);
            legend->setContent(manager->getCombineList());
            if (LegendePage *graphics = page(1))
                graphics->setContent(manager->getGrafikenList());
            resizePage(id, false);
            // The content must have its new height before the percentage is turned back into a
            // scroll value.
            legend->contentWidget()->adjustSize();
            bar->setValue(int(p / 100.0f * float(legend->contentWidget()->height())));
        } else {
            resizePage(id, false);
        }
        ui->stackedWidget->setCurrentIndex(id);
        m_currentTab = id;
        break;
    }
    case 4:
        // The title bar's ids 4 and 5 leave m_currentTab as it is.
        minMaxWidget();
        break;
    case 5:
        close();
        break;
    default:
        m_currentTab = id;
        break;
    }
}

// Adds up the panel's size from the page's scroll area and the rows around it. With `fit` the area
// takes the size of its content; without it the area's present size counts, and a size remembered
// for the page takes precedence.
void VLTabMenu::resizePage(int pageIndex, bool fit)
{
    const double s = ApplicationServices::currentScale();
    int w = 0;
    int h = 0;
    int foot = 0;
    int extra = 0;
    if (pageIndex == 0) {
        EbenenPage *layers = ebenenPage();
        for (const char *row : {"header_ebenen", "header_ebenen_2", "header_ebenen_3"}) {
            if (const QWidget *part = layers->findChild<QWidget *>(QLatin1String(row)))
                extra += part->height();
        }
        if (const QWidget *footer = layers->findChild<QWidget *>(QStringLiteral("footer_ebenen")))
            foot = footer->height();
        auto *area = layers->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        if (fit) {
            w = int(layers->contentWidth() + 10 * s);
            h = layers->contentHeight();
            if (area)
                area->resize(w, h);
        } else if (area) {
            w = area->width();
            h = area->height();
        }
    } else if (pageIndex == 1 || pageIndex == 2) {
        LegendePage *legend = page(pageIndex - 1);
        if (legend) {
            if (const QWidget *footer = legend->findChild<QWidget *>(QStringLiteral("footer")))
                foot = footer->height();
            if (fit) {
                w = int(legend->contentWidth() + 10 * s);
                h = legend->contentHeight();
                legend->scrollarea()->resize(w, h);
            } else {
                w = legend->scrollarea()->width();
                h = legend->scrollarea()->height();
            }
        }
    }
    // At scale 1 this is the area's width plus 4. At 1.25 one margin is cut to 2 and the other
    // stays 2.5, so an area of 400 gives int(404.5) = 404.
    int width = int(int(2 * s) + w + 2 * s);
    int height = int(ui->header->height() + ui->tabwidget->height() + foot + h + extra + int(2 * s) + 2 * s);

    QPoint reference = pos();
    if (fit) {
        // A fit is limited from the stored position, other calls from where the panel stands now.
        reference = getSetting(QStringLiteral("pos"), QPoint(0, 0)).toPoint();
    } else {
        const int key = pageIndex >= 0 && pageIndex <= 2 ? pageIndex : -1;
        // Only a change to another page brings back a remembered size. (−1, −1) stands for none,
        // and then the computed values stay.
        if (ui->stackedWidget->currentIndex() != key) {
            const QSize remembered = m_pageSizes.value(key, QSize(-1, -1));
            if (remembered.width() > 0)
                width = remembered.width();
            if (remembered.height() > 0)
                height = remembered.height();
        }
        // Taken before the resize below, so it still holds the size the panel had with the page
        // now shown.
        m_pageSizes.insert(ui->stackedWidget->currentIndex(), size());
    }
    // Before the main window frame exists there is no area to keep to.
    const QRect area = mainRect();
    // Only the size is cut, the panel does not move: in an area 1000 high, a panel at y = 700 that
    // wants 400 gets 300.
    if (area.isValid()) {
        if (reference.x() + width > area.width())
            width = area.width() - reference.x();
        if (reference.y() + height > area.height())
            height = area.height() - reference.y();
    }
    resize(width, height);
}

void VLTabMenu::minMaxWidget()
{
    VLWidget::minMaxWidget(ui->header, ui->stackedWidget, ui->header->height() + ui->tabwidget->height() + 2, false);
    retranslateUi();
}

void VLTabMenu::setLegende(LegendeManager2 *manager)
{
    if (!manager)
        return;
    const bool legend = manager->getLegendeList() && manager->hasItems(1);
    const bool graphics = manager->getGrafikenList() && manager->hasItems(2);
    // Before reloadView(), whose clicks have no effect on a disabled tab.
    ui->btnLegendeUbersicht->setEnabled(legend);
    ui->btnGrafiken->setEnabled(graphics);
    if (legend || graphics) {
        ui->btnExternLegende->setEnabled(true);
        reloadView(manager);
    } else {
        // Leaves a legend page that has just become empty; the layer page is there for any map.
        ui->btnEbenen->click();
        ui->btnExternLegende->setEnabled(false);
    }
}

// Stays on the current legend page if it still has visible items, and clicking its tab again also
// refills it after a size change. Otherwise it steps back, from graphics to legend or from legend
// to layers. The layer page is left alone.
void VLTabMenu::reloadView(LegendeManager2 *manager)
{
    if (!manager)
        return;
    switch (ui->stackedWidget->currentIndex()) {
    case 1:
        (manager->hasItems(1) ? ui->btnLegendeUbersicht : ui->btnEbenen)->click();
        break;
    case 2:
        (manager->hasItems(2) ? ui->btnGrafiken : ui->btnLegendeUbersicht)->click();
        break;
    default:
        break;
    }
}

void VLTabMenu::allItemsInvisible(bool none)
{
    // Leaves the legend page before its tab is disabled; the graphics page may stay open.
    if (none && ui->stackedWidget->currentIndex() == 1)
        ui->btnEbenen->click();
    ui->btnLegendeUbersicht->setEnabled(!none);
}

void VLTabMenu::slotShowExternLegende()
{
    if (!m_window)
        return;
    // Read before the window is shown or hidden, as everything below depends on which way the
    // pages go.
    const bool open = !m_window->isVisible();
    m_window->setVisible(open);
    m_window->setShown(open);
    ui->btnLegendeUbersicht->setVisible(!open);
    ui->btnGrafiken->setVisible(!open);
    QStackedWidget *from = open ? ui->stackedWidget : m_window->stack();
    QStackedWidget *to = open ? m_window->stack() : ui->stackedWidget;
    for (LegendePage *page : m_pages) {
        if (!page)
            continue;
        // addWidget() also makes the target stack the page's parent. Moving the legend before the
        // graphics gives them indices 0 and 1 in the window, and 1 and 2 here behind the layer
        // page, which both slotClickedItem methods count on.
        from->removeWidget(page);
        to->addWidget(page);
    }
    ui->btnEbenen->click();
    // Only now does the window have pages to choose from; the first one added to its empty stack
    // became the current one.
    if (open)
        m_window->reloadView(legendeManager());
    else
        reloadView(legendeManager());
}

// Clicks the button instead of hiding the window, so the pages come back the same way as when the
// user clicks it and the button's state keeps in step.
void VLTabMenu::closeExternLegende()
{
    ui->btnExternLegende->click();
}

QWidget *VLTabMenu::findPage(const QString &name) const
{
    return findChild<QWidget *>(name);
}

LegendePage *VLTabMenu::page(int index) const
{
    // Index 0 is the legend and 1 the graphics, one less than their tab ids. The pages are found
    // here wherever they are shown, and null is returned once a page is deleted.
    return index == 0 || index == 1 ? m_pages[index].data() : nullptr;
}

EbenenPage *VLTabMenu::ebenenPage() const
{
    return qobject_cast<EbenenPage *>(ui->stackedWidget->widget(0));
}

int VLTabMenu::currentIndex() const
{
    return ui->stackedWidget->currentIndex();
}

void VLTabMenu::setEnabled(int tabId, bool enabled)
{
    // Ids without a tab are ignored.
    if (QAbstractButton *button = tab(tabId))
        button->setEnabled(enabled);
}

QAbstractButton *VLTabMenu::tab(int id) const
{
    switch (id) {
    case 0:
        return ui->btnEbenen;
    case 1:
        return ui->btnLegendeUbersicht;
    case 2:
        return ui->btnGrafiken;
    default:
        return nullptr;
    }
}

QAbstractButton *VLTabMenu::externButton() const
{
    return ui->btnExternLegende;
}

QStackedWidget *VLTabMenu::stack() const
{
    return ui->stackedWidget;
}

HeaderWidget *VLTabMenu::header() const
{
    return ui->header;
}

QWidget *VLTabMenu::tabRow() const
{
    return ui->tabwidget;
}

void VLTabMenu::retranslateUi()
{
    ui->btnEbenen->setText(tr("Ebenen"));
    ui->btnLegendeUbersicht->setText(tr("Legende"));
    ui->btnGrafiken->setText(tr("Grafiken"));
    if (QWidget *label = ui->header->findChild<QWidget *>(QStringLiteral("lblMinimize")))
        label->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
    ebenenPage()->retranslateUi();
    // Goes by m_pages, not by the stack, so the pages are translated even while the large window
    // holds them.
    for (LegendePage *page : m_pages) {
        if (page)
            page->retranslateUi();
    }
}

// Needs the filled stack, because the styling searches it for the layer page by name.
void VLTabMenu::initUi()
{
    MyUI::instance()->initUi(ui);
}
