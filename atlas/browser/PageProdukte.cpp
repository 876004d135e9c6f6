/*
 * Lists the products as a row of covers, marks the current one on the scroll bar and asks before
 * switching to another. The owner supplies the product map and the current id before `initialize`,
 * which collects the ids and selects through `selectActivatedProduct`. A press ends either in
 * `signalApply` or in the old selection being restored. `m_markPending` allows one later scroll or
 * resize to recompute the mark.
 */
#include "PageProdukte.h"

#include "ApplicationServices.h"
#include "FlickCharm.h"
#include "HighlightScrollBar.h"
#include "MessageWidget.h"
#include "MyUI.h"
#include "ProductDetailInfo.h"
#include "ProduktListModel.h"
#include "ProduktListview.h"
#include "SCol.h"
#include "ui_PageProdukte.h"

#include <QListView>
#include <QResizeEvent>

#include <cmath>

PageProdukte::PageProdukte(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PageProdukte)
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout_2, ui->verticalLayout});
    QListView *view = listView();
    view->setFlow(QListView::TopToBottom);
    connect(view, &QAbstractItemView::pressed, this, &PageProdukte::slotAktivProductClicked);

    m_highlightBar = new HighlightScrollBar(Qt::Horizontal, view);
    m_highlightBar->setObjectName(QStringLiteral("mHSBarProduktAktiv"));
    m_highlightBar->snapping = false;
    m_highlightBar->setContextMenuPolicy(Qt::NoContextMenu);
    m_highlightBar->setColor(0, SCol::c(200));
    m_highlightBar->setPriority(0, HighlightScrollBar::LowPriority);
    connect(m_highlightBar, &QScrollBar::valueChanged, this, &PageProdukte::slotScrollBarValueChanged);
    view->setHorizontalScrollBar(m_highlightBar);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_flick = new FlickCharm(this);
    m_flick->activateOn(view);
    initUi();
    // The charm hides the bars; this one shows the mark.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    retranslateUi();
}

PageProdukte::~PageProdukte()
{
    delete ui;
}

QListView *PageProdukte::listView() const
{
    return ui->produktAktiv->listView();
}

void PageProdukte::setProducts(const QMap<QString, ProductDetailInfo *> *products)
{
    // Only the pointer is kept, so the map must stay alive until another is set. The id list
    // changes only at the next `initialize`.
    m_products = products;
    ui->produktAktiv->setProducts(products);
}

void PageProdukte::setDefaultCover(const QPixmap &cover)
{
    ui->produktAktiv->setDefaultCover(cover);
}

void PageProdukte::initialize()
{
    m_produktIds.clear();
    if (m_products) {
        // Entries without product details are left out. The position in `m_produktIds` is later
        // used as the list's row.
        for (auto it = m_products->cbegin(); it != m_products->cend(); ++it) {
            if (it.value())
                m_produktIds << it.key();
        }
    }
    ui->produktAktiv->setContent(&m_produktIds, 1);
    ui->wProduktAktiv->setMaximumHeight(ui->produktAktiv->maximumHeight());
    selectActivatedProduct();
}

void PageProdukte::selectActivatedProduct()
{
    QListView *view = listView();
    view->clearSelection();
    const int row = m_produktIds.indexOf(m_currentProdukt);
    if (row < 0 || !view->model())
        return;
    const QModelIndex index = view->model()->index(row, 0);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // Lets the next scroll or resize place the mark once more, should the covers have moved by
    // then.
    m_markPending = true;
    updateScrollBar(view, index);
}

void PageProdukte::initUi()
{
    MyUI::instance()->initUi(ui);
}

void PageProdukte::retranslateUi()
{
    ui->produktAktiv->setTitle(tr("Meine Atlanten"));
}

void PageProdukte::slotAktivProductClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString title = index.data(ProduktListModel::TitleRole).toString();
    const QString id = index.data(ProduktListModel::ProductIdRole).toString();
    ApplicationServices *services = ApplicationServices::instance();
    // Without a message widget the question counts as answered with No, so no switch happens
    // unasked.
    MessageWidget *messages = services ? services->messageWidget() : nullptr;
    // The title comes from the server: asked as plain text.
    const int answer = messages ? messages->plainQuestion(services->parentWidget(), tr("Achtung"),
                                                          tr("Möchten Sie zu \"%1\" wechseln?").arg(title),
                                                          QMessageBox::Yes | QMessageBox::No)
                                : int(QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        // The press has already selected the pressed cover, so the selection goes back to the
        // current product.
        selectActivatedProduct();
        return;
    }
    m_markPending = true;
    updateScrollBar(listView(), index);
    emit signalApply(id, 4);
}

void PageProdukte::updateScrollBar(QListView *view, const QModelIndex &index)
{
    if (!view || !index.isValid())
        return;
    auto *bar = qobject_cast<HighlightScrollBar *>(view->horizontalScrollBar());
    if (!bar)
        return;
    // Removed before the rectangle is checked: an item without a valid one leaves the bar
    // unmarked.
    bar->removeHighlights(0);
    const QRect r = view->visualRect(index);
    if (!r.isValid())
        return;
    // Turns pixels into an item number. With covers 100 wide and the slider at 250, an item at
    // left -50 gives floor(2.5) + 0 = 2 and one at left 150 gives ceil(2.5) + 1 = 4. A valid
    // rectangle is at least 1 wide, so the division is defined.
    const int w = r.width();
    bar->setWidth(w);
    const float slider = float(bar->sliderPosition()) / float(w);
    const int whole = r.left() < 0 ? int(std::floor(slider)) : int(std::ceil(slider));
    bar->addHighlight(0, whole + r.left() / w);
}

void PageProdukte::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_markPending = true;
    scrollbarValueChanged(m_highlightBar);
}

void PageProdukte::scrollbarValueChanged(HighlightScrollBar *bar)
{
    if (bar && m_markPending) {
        auto *view = qobject_cast<QListView *>(bar->widget());
        if (view && view->selectionModel()) {
            const QModelIndexList selected = view->selectionModel()->selectedIndexes();
            if (!selected.isEmpty() && selected.first().isValid())
                updateScrollBar(view, selected.first());
        }
    }
    // Cleared after each event. The mark is an item number, not a pixel position, so further
    // scrolling does not move it.
    m_markPending = false;
}

void PageProdukte::slotScrollBarValueChanged(int)
{
    // `sender()` is set only while a signal is being delivered. Called directly, this passes null
    // and merely clears the pending flag.
    scrollbarValueChanged(qobject_cast<HighlightScrollBar *>(sender()));
}
