/*
 * Fills a titled cover list from borrowed ids and fixes its height to a given number of item rows.
 * setContent() creates the model on first use, swaps the ids, lets the delegate measure the items
 * and then tells the view to lay out again. The product map and default cover are also stored
 * here, so they may be set before the model exists. An event filter keeps plain mouse moves and
 * key presses from the list.
 */
#include "ProduktListview.h"

#include "MyUI.h"
#include "ProduktListModel.h"
#include "ProduktListviewItemDelegate.h"
#include "StyleServices.h"
#include "ui_ProduktListview.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kItemsPerRow = 7;

} // namespace

ProduktListview::ProduktListview(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ProduktListview)
    , m_delegate(new ProduktListviewItemDelegate(this))
{
    ui->setupUi(this);
    MyUI::adaptLayout({ui->verticalLayout, ui->verticalLayout_2});
    ui->listView->setWrapping(true);
    ui->listView->setItemDelegate(m_delegate);
    ui->listView->setMouseTracking(false);
    // Mouse events arrive at the viewport but key events at the list itself, so both need the
    // filter.
    ui->listView->viewport()->installEventFilter(this);
    ui->listView->installEventFilter(this);
}

ProduktListview::~ProduktListview()
{
    delete ui;
}

QListView *ProduktListview::listView() const
{
    return ui->listView;
}

void ProduktListview::setProducts(const QMap<QString, ProductDetailInfo *> *products)
{
    m_products = products;
    if (m_model)
        m_model->setProducts(products);
}

void ProduktListview::setDefaultCover(const QPixmap &cover)
{
    m_defaultCover = cover;
    if (m_model)
        m_model->setDefaultCover(cover);
}

void ProduktListview::setTitle(const QString &title)
{
    ui->lblTitel->setText(title);
}

void ProduktListview::setContent(const QStringList *ids, int rows)
{
    if (!ids)
        return;
    if (!m_model) {
        m_model = new ProduktListModel(this);
        m_model->setProducts(m_products);
        m_model->setDefaultCover(m_defaultCover);
        ui->listView->setModel(m_model);
    }
    ui->listView->clearSelection();
    m_model->clear();
    // The delegate's maximum only grows, so without this reset a list of small items would keep
    // the size of an earlier, larger one.
    m_delegate->clear();
    m_model->setIds(ids);
    if (rows > 0) {
        QStyleOptionViewItem option;
        option.initFrom(ui->listView);
        // The returned size is dropped on purpose: each call raises the delegate's maximum, which
        // is final only after the last row.
        for (int row = 0; row < m_model->rowCount(); ++row)
            m_delegate->sizeHint(option, m_model->index(row));
        int left = 0;
        int top = 0;
        int right = 0;
        ui->verticalLayout->getContentsMargins(&left, &top, &right, nullptr);
        ui->verticalLayout->setContentsMargins(left, top, right, 0);
        const int needed = int(std::ceil(float(m_model->rowCount()) / float(kItemsPerRow)));
        const double s = StyleServices::currentScale();
        // With 15 ids, needed is ceil(15 / 7) = 3; if rows is 2, the list gets two item heights
        // plus 13 pixels at scale 1.
        ui->listView->setMinimumHeight(std::min(rows, needed) * m_delegate->maxHeight() + int(int(10 * s) + 3 * s));
        setMaximumHeight(top + ui->widget->sizeHint().height() + ui->listView->minimumHeight());
    }
    m_model->notifyLayoutChanged();
}

bool ProduktListview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listView->viewport() && event->type() == QEvent::MouseMove
        && static_cast<QMouseEvent *>(event)->modifiers() == Qt::NoModifier)
        return true;
    if (watched == ui->listView && event->type() == QEvent::KeyPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
