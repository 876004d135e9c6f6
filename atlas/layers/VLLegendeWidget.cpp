/*
 * Switches a floating window between two borrowed pages and folds it up when there is nothing to
 * show. Tab clicks reach slotClickedItem, which unfolds the window, refills the pages after a size
 * change and picks the stack page. setLegende, reloadView and allItemsInvisible ask the legend
 * manager or their caller what is visible and then click the tabs themselves, so they take the
 * same path. initialize() has to run once after construction, because the tabs are not connected
 * before it.
 */
#include "VLLegendeWidget.h"

#include "HeaderWidget.h"
#include "LegendeManager2.h"
#include "LegendePage.h"
#include "MenuButton.h"
#include "MyUI.h"
#include "VLTabMenu.h"
#include "VLViewObject.h"
#include "ui_VLLegendeWidget.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStackedWidget>

VLLegendeWidget::VLLegendeWidget(QWidget *parent)
    : VLWidget(QStringLiteral("legendewidget"), parent)
    , ui(new Ui::VLLegendeWidget)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("legendewidget"));
    MyUI::adaptLayout({ui->verticalLayout_6, ui->verticalLayout_7, ui->verticalLayout_2, ui->verticalLayout_5,
                       ui->horizontalLayout});
    ui->header->setTitleVisible(false);
    if (QWidget *close = ui->header->findChild<QWidget *>(QStringLiteral("lblClose")))
        close->show();
    ui->header->connectTo(this);
    // The base class may have made a grip already; a second one would lie on top of it.
    if (!sizeGrip)
        sizeGrip = new QSizeGrip(this);
    initUi();
    retranslateUi();
}

VLLegendeWidget::~VLLegendeWidget()
{
    // The pages belong to the main window: take them out before the stack goes.
    while (ui->stackedWidget->count() > 0) {
        QWidget *page = ui->stackedWidget->widget(0);
        // removeWidget() leaves the page a child of the stack, which would delete it; clearing the
        // parent below is what saves it.
        ui->stackedWidget->removeWidget(page);
        page->setParent(nullptr);
    }
    delete ui;
}

void VLLegendeWidget::initialize()
{
    ui->btnDummy->hide();
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    m_tabs->addButton(ui->btnLegendeUbersicht, 1);
    m_tabs->addButton(ui->btnGrafiken, 2);
    // Hidden but still in the exclusive group: clicking it takes the check mark off the two
    // visible tabs, and slotClickedItem does nothing for its id.
    m_tabs->addButton(ui->btnDummy, 3);
    ui->btnLegendeUbersicht->hideLine = true;
    connect(m_tabs, &QButtonGroup::idClicked, this, &VLLegendeWidget::slotClickedItem);
    ui->btnLegendeUbersicht->click();
}

void VLLegendeWidget::setViewObject(VLViewObject *view)
{
    m_view = view;
}

void VLLegendeWidget::setTabMenu(VLTabMenu *panel)
{
    m_panel = panel;
}

LegendePage *VLLegendeWidget::page(int index) const
{
    return m_view ? m_view->legendeManager()->page(index) : nullptr;
}

// With v = 50, h = 200 and c = 800 the result is 0.25 * 800 = 200, cut to a whole number.
int VLLegendeWidget::keptScrollValue(int v, int h, int c, int current)
{
    if (h == 0)
        return current;
    return int(float(v) / float(h) * 100.0f / 100.0f * float(c));
}

void VLLegendeWidget::slotClickedItem(int id)
{
    switch (id) {
    case 1:
    case 2: {
        // A click on a tab also opens a folded window, unless the minimise label is disabled.
        restore();
        LegendeManager2 *manager = m_view ? m_view->legendeManager() : nullptr;
        LegendePage *legend = page(0);
        // The flag lives in the manager, and the layer and legend panel tests it too. Whichever of
        // the two handles a tab click first refills both pages and clears it, so the refill
        // happens once per size change.
        if (manager && legend && manager->isScaleChanged()) {
            QScrollBar *bar = legend->scrollarea()->verticalScrollBar();
            // Place and height are read before the refill, which may move the bar.
            const int v = bar->value();
            const int h = legend->scrollarea()->height();
            manager->setScaleChanged(false);
            legend->setContent(manager->getCombineList());
            if (LegendePage *graphics = page(1))
                graphics->setContent(manager->getGrafikenList());
            // Gives the content its new height now, so that the scroll value below is worked out
            // from it.
            legend->contentWidget()->adjustSize();
            bar->setValue(keptScrollValue(v, h, legend->contentWidget()->height(), v));
        }
        ui->stackedWidget->setCurrentIndex(id - 1);
        break;
    }
    case 4:
        minMaxWidget();
        break;
    case 5:
        // Closing goes through the panel, which hides this window and takes the pages back in one
        // step.
        if (m_panel)
            m_panel->closeExternLegende();
        break;
    default:
        break;
    }
}

QWidget *VLLegendeWidget::minimiseLabel() const
{
    return ui->header->findChild<QWidget *>(QStringLiteral("lblMinimize"));
}

// Guards folding and unfolding alike, since both run through minMaxWidget(). Disabling the label
// therefore locks the window in its present state.
bool VLLegendeWidget::canCollapse() const
{
    const QWidget *label = minimiseLabel();
    return label && label->isEnabled();
}

void VLLegendeWidget::minMaxWidget()
{
    if (!canCollapse())
        return;
    VLWidget::minMaxWidget(ui->header, ui->stackedWidget, ui->header->height() + ui->tabwidget->height(), false);
    // The tooltip depends on `collapsed`, so it is set again after the change.
    retranslateUi();
}

void VLLegendeWidget::collapse()
{
    // minMaxWidget() toggles; the check lets collapse() be called repeatedly without unfolding the
    // window again.
    if (!collapsed)
        minMaxWidget();
}

void VLLegendeWidget::restore()
{
    if (collapsed)
        minMaxWidget();
}

// Keeps the current page if it has visible items, else moves to the other one, else folds up. An
// empty stack has index −1 and is left alone.
void VLLegendeWidget::reloadView(LegendeManager2 *manager)
{
    if (!manager)
        return;
    const int index = ui->stackedWidget->currentIndex();
    if (index == 1 && !manager->hasItems(2)) {
        ui->btnLegendeUbersicht->click();
        return;
    }
    if (index == 0 && !manager->hasItems(1)) {
        if (manager->hasItems(2)) {
            ui->btnGrafiken->click();
        } else {
            collapse();
            ui->btnDummy->click();
        }
        return;
    }
    // Clicking the tab already chosen is intended: it runs the slot again, which refills the pages
    // if the size has changed.
    if (index == 0)
        ui->btnLegendeUbersicht->click();
    else if (index == 1)
        ui->btnGrafiken->click();
}

void VLLegendeWidget::setLegende(LegendeManager2 *manager)
{
    if (!manager)
        return;
    const bool legend = manager->getLegendeList() && manager->hasItems(1);
    const bool graphics = manager->getGrafikenList() && manager->hasItems(2);
    // Set before the clicks in reloadView(), because click() does nothing on a disabled button.
    ui->btnLegendeUbersicht->setEnabled(legend);
    ui->btnGrafiken->setEnabled(graphics);
    if (legend || graphics) {
        restore();
        reloadView(manager);
    } else {
        collapse();
        ui->btnDummy->click();
    }
}

void VLLegendeWidget::allItemsInvisible(bool allHidden)
{
    QWidget *minimise = minimiseLabel();
    if (!minimise)
        return;
    if (allHidden) {
        if (ui->stackedWidget->currentIndex() == 0) {
            if (ui->btnGrafiken->isEnabled()) {
                ui->btnGrafiken->click();
            } else {
                collapse();
                // An exclusive group refuses to uncheck its checked button, so it is loosened
                // first.
                if (m_tabs)
                    m_tabs->setExclusive(false);
                ui->btnLegendeUbersicht->setChecked(false);
                // Last, after collapse(), which needs the label enabled. Until items show up again
                // the user cannot unfold the empty window.
                minimise->setEnabled(false);
            }
        }
        ui->btnLegendeUbersicht->setEnabled(false);
    } else {
        if (collapsed) {
            // The reverse order of the locking above: with the label still disabled, restore()
            // would do nothing.
            minimise->setEnabled(true);
            restore();
            ui->btnLegendeUbersicht->setChecked(true);
            if (m_tabs)
                m_tabs->setExclusive(true);
        }
        ui->btnLegendeUbersicht->setEnabled(true);
    }
}

void VLLegendeWidget::setShown(bool shown)
{
    m_shown = shown;
    if (shown)
        restore();
}

void VLLegendeWidget::setEnabled(int id, bool enabled)
{
    if (id == 1 || id == 2)
        tab(id)->setEnabled(enabled);
}

bool VLLegendeWidget::isEnabled(int id) const
{
    // Ids other than the two page tabs count as enabled.
    return id == 1 || id == 2 ? tab(id)->isEnabled() : true;
}

void VLLegendeWidget::resizeToWidth(int width)
{
    if (minimumWidth() != width) {
        setMinimumWidth(width);
        setMaximumWidth(width);
    }
}

int VLLegendeWidget::currentIndex() const
{
    return ui->stackedWidget->currentIndex();
}

bool VLLegendeWidget::isScaled() const
{
    // Reads the size button on the legend page, not the manager; without a page the answer is
    // false.
    LegendePage *legend = page(0);
    return legend && legend->button(0)->isChecked();
}

QStackedWidget *VLLegendeWidget::stack() const
{
    return ui->stackedWidget;
}

HeaderWidget *VLLegendeWidget::header() const
{
    return ui->header;
}

QAbstractButton *VLLegendeWidget::tab(int id) const
{
    switch (id) {
    case 1:
        return ui->btnLegendeUbersicht;
    case 2:
        return ui->btnGrafiken;
    case 3:
        return ui->btnDummy;
    default:
        return nullptr;
    }
}

void VLLegendeWidget::retranslateUi()
{
    ui->btnLegendeUbersicht->setText(tr("Legende"));
    ui->btnGrafiken->setText(tr("Grafiken"));
    if (QWidget *label = minimiseLabel())
        label->setToolTip(collapsed ? tr("Maximieren") : tr("Minimieren"));
}

void VLLegendeWidget::initUi()
{
    MyUI::instance()->initUi(ui);
}
