/*
 * Fills one list view with category or group tiles and sets its height from the tallest tile. Each
 * setContent() creates its model on first use, hands it the new table, clears the selection, has
 * fitToTiles() measure the rows and then emits layoutChanged, so that the view lays itself out
 * with the new sizes. Both kinds of content share one delegate.
 */
#include "TopBarWidget2.h"
#include "ui_TopBarWidget2.h"

#include "ListView.h"
#include "StyleServices.h"
#include "MyUI.h"
#include "SGListModel.h"
#include "SGListviewItemDelegate.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VZListModel.h"

#include <QMouseEvent>

TopBarWidget2::TopBarWidget2(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::TopBarWidget2)
{
    m_ui->setupUi(this);
    MyUI::adaptLayout({m_ui->horizontalLayout});
    m_ui->lv->setFlow(QListView::LeftToRight);
    m_ui->lv->setResizeMode(QListView::Adjust);
    m_ui->lv->setWrapping(true);
    m_delegate = new SGListviewItemDelegate(this);
    m_ui->lv->setItemDelegate(m_delegate);
    // Mouse events arrive at the viewport and key events at the list itself, so both need the
    // filter.
    m_ui->lv->viewport()->installEventFilter(this);
    m_ui->lv->installEventFilter(this);
}

TopBarWidget2::~TopBarWidget2()
{
    delete m_ui;
}

ListView *TopBarWidget2::listView() const
{
    return m_ui->lv;
}

void TopBarWidget2::setContent(VLVzInfo *table, int)
{
    if (!table)
        return;
    // fitToTiles() takes its indexes from the list's model, so the model must be set before it
    // runs.
    if (!m_vzModel) {
        m_vzModel = new VZListModel(this);
        m_ui->lv->setModel(m_vzModel);
    }
    m_vzModel->setTable(table);
    m_ui->lv->clearSelection();
    m_vzModel->clear();
    fitToTiles(table->vzInfoMap().size());
    emit m_vzModel->layoutChanged();
}

void TopBarWidget2::setContent(VLSgInfo *table, int)
{
    if (!table)
        return;
    if (!m_sgModel) {
        m_sgModel = new SGListModel(this);
        m_ui->lv->setModel(m_sgModel);
        m_ui->lv->maximumRows = 1;
        m_ui->lv->setFlow(QListView::TopToBottom);
    }
    m_sgModel->setTable(table);
    m_ui->lv->clearSelection();
    m_sgModel->clear();
    fitToTiles(table->sgInfoMap().size());
    emit m_sgModel->layoutChanged();
    updateGeometry();
}

void TopBarWidget2::fitToTiles(int rows)
{
    m_delegate->clear();
    QAbstractItemModel *model = m_ui->lv->model();
    const QStyleOptionViewItem option;
    // The returned sizes are dropped; the calls count because the delegate gathers the largest
    // height from them, which is read below.
    for (int r = 0; r < rows; ++r)
        m_delegate->sizeHint(option, model->index(r, 0));
    QMargins margins = m_ui->horizontalLayout->contentsMargins();
    margins.setBottom(0);
    m_ui->horizontalLayout->setContentsMargins(margins);
    const double s = StyleServices::currentScale();
    // At scale 1.5 this adds 19 pixels to the tallest tile: 15 and 4.5, cut to a whole number.
    m_ui->lv->setMinimumHeight(m_delegate->largestHeight() + int(int(10 * s) + 3 * s));
    setMaximumHeight(margins.top() + m_ui->lv->minimumHeight() + margins.bottom());
}

bool TopBarWidget2::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_ui->lv->viewport() && event->type() == QEvent::MouseMove)
        return static_cast<QMouseEvent *>(event)->modifiers() == Qt::NoModifier;
    if (object == m_ui->lv && event->type() == QEvent::KeyPress)
        return true;
    return QWidget::eventFilter(object, event);
}
