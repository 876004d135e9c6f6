/*
 * Fills and reads a QTableWidget that it is handed and does not create. Init must run first, since
 * the other instance methods use mTable without a check. The SetItem overloads build their cells
 * through NewItem, which adds missing rows but no columns, so the column count must be set
 * beforehand. Reading a cell through GetItem or GetIndex moves the table's current cell and can
 * therefore reach the owner's selection slot. Fitting the columns comes last, because it measures
 * the headers and texts already in place.
 */
#include "CSimpleTableWidget.h"

#include "CG3D_TableWidgetItem.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <vector>

void CSimpleTableWidget::Init(QTableWidget *table)
{
    if (!table) {
        GlobalShowError(QStringLiteral("***** CSimpleTableWidget::Init Widget = NULL *****"));
        GlobalEndProgram(1, "CSimpleTableWidget::Init without a table");
        return;
    }
    mTable = table;
    // These connections are looked up by name at run time, so the owner must declare both slots
    // with exactly these signatures; a mismatch still compiles.
    connect(table, SIGNAL(cellClicked(int, int)), mOwner, SLOT(SlotTableCellClicked(int, int)));
    connect(table, SIGNAL(itemSelectionChanged()), mOwner, SLOT(SlotItemSelectionChanged()));
}

// Puts a fresh item into the cell. The table takes ownership and deletes the item that was there,
// so pointers kept from an earlier SetItem on the same cell become invalid.
CG3D_TableWidgetItem *CSimpleTableWidget::NewItem(int row, int column)
{
    // Rows may be filled in any order: writing row 4 of an empty table makes five rows, and the
    // cells not yet set hold no item.
    if (row >= mTable->rowCount())
        mTable->setRowCount(row + 1);
    auto *item = new CG3D_TableWidgetItem(row);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    mTable->setItem(row, column, item);
    return item;
}

CG3D_TableWidgetItem *CSimpleTableWidget::SetItem(int row, int column, const QString &text)
{
    CG3D_TableWidgetItem *item = NewItem(row, column);
    item->setText(text);
    return item;
}

// Stores the number as its decimal text. A plain int as third argument selects this overload; an
// index is attached only when a text follows it.
CG3D_TableWidgetItem *CSimpleTableWidget::SetItem(int row, int column, int value)
{
    return SetItem(row, column, QString::number(value));
}

CG3D_TableWidgetItem *CSimpleTableWidget::SetItem(int row, int column, int index, const QString &text)
{
    CG3D_TableWidgetItem *item = SetItem(row, column, text);
    item->mIndex = index;
    return item;
}

CG3D_TableWidgetItem *CSimpleTableWidget::SetItem(int row, int column, const QIcon &icon)
{
    CG3D_TableWidgetItem *item = NewItem(row, column);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setIcon(icon);
    return item;
}

// Changing the current cell can change the selection, in which case SlotItemSelectionChanged runs
// in the owner before this returns.
QTableWidgetItem *CSimpleTableWidget::GetItem(int row, int column)
{
    mTable->setCurrentCell(row, column);
    return mTable->currentItem();
}

int CSimpleTableWidget::GetIndex(int row, int column)
{
    mTable->setCurrentCell(row, column);
    // The cast also gives null for an item of another class, which is then reported just like an
    // empty cell.
    auto *item = dynamic_cast<CG3D_TableWidgetItem *>(mTable->currentItem());
    if (!item) {
        GlobalShowError(QStringLiteral("gecell=NULL!"));
        return -1;
    }
    return item->mIndex;
}

void CSimpleTableWidget::SetCurrentCell(int row, int column)
{
    mTable->setCurrentCell(row, column);
}

QList<QTableWidgetItem *> CSimpleTableWidget::selectedItems() const
{
    return mTable->selectedItems();
}

// Changes only the bits in `flags`; the item's other flags keep their state.
void CSimpleTableWidget::SetItemFlag(QTableWidgetItem *item, Qt::ItemFlags flags, bool on)
{
    item->setFlags(on ? item->flags() | flags : item->flags() & ~flags);
}

// QTableWidget::clear() drops the header items too but keeps the columns, so SetHeaders has to be
// called again afterwards. Without the zero row count the old rows would stay as empty lines.
void CSimpleTableWidget::Clear()
{
    mTable->clear();
    mTable->setRowCount(0);
}

void CSimpleTableWidget::SetHeaders(QStringList &labels)
{
    mTable->setHorizontalHeaderLabels(labels);
}

// Reads columnCount() entries, so the array must be at least that long.
void CSimpleTableWidget::SetColumnWidths(const int *widths)
{
    for (int column = 0; column < mTable->columnCount(); ++column)
        mTable->setColumnWidth(column, widths[column]);
}

// Works on a copy of the widths and writes them back at the end. For example, widths 50 and 100
// with needs 80 and 60 and a spare of 10: the first column lacks 30, takes the 10, then 20 from
// the second, and both end at 80.
void CSimpleTableWidget::FitColumnsToTexts()
{
    QHeaderView *header = mTable->horizontalHeader();
    // The table's own measure of its cells; public only through the view base.
    const QAbstractItemView *view = mTable;
    struct SColumn {
        int index, width, need;
    };
    std::vector<SColumn> columns;
    int used = 0;
    for (int column = 0; column < mTable->columnCount(); ++column) {
        const int width = mTable->columnWidth(column);
        used += width;
        if (width <= 0 || mTable->isColumnHidden(column))
            continue;
        const int captionNeed = header->isHidden() ? 0 : header->sectionSizeHint(column);
        columns.push_back({column, width, std::max(captionNeed, view->sizeHintForColumn(column))});
    }
    // The viewport has its width once the table is shown; a scroll bar may still come with
    // the rows, so its room is kept free.
    int spare = 0;
    // Before the table is shown, spare stays 0 and the columns can only trade width among
    // themselves.
    if (mTable->isVisible()) {
        int width = mTable->viewport()->width();
        if (!mTable->verticalScrollBar()->isVisible() && mTable->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            width -= mTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mTable);
        // Columns already wider than the viewport give a negative difference; it counts as no
        // spare room, and nothing is taken back.
        spare = std::max(0, width - used);
    }
    // Served from left to right, so when room is short the earlier columns are satisfied first.
    for (SColumn &cut : columns) {
        int missing = cut.need - cut.width;
        if (missing <= 0)
            continue;
        const int fromSpare = std::min(spare, missing);
        spare -= fromSpare;
        cut.width += fromSpare;
        missing -= fromSpare;
        // The rest comes from the columns with the most to give, never below their own need.
        while (missing > 0) {
            SColumn *donor = nullptr;
            for (SColumn &other : columns) {
                // A column widened earlier never exceeds its need, so it cannot become a donor and
                // lose what it gained.
                if (&other != &cut && other.width > other.need
                    && (!donor || other.width - other.need > donor->width - donor->need))
                    donor = &other;
            }
            if (!donor)
                break;
            // Each pass either covers what is missing or brings the donor down to exactly its
            // need, which takes it out of the search, so the loop ends.
            const int given = std::min(missing, donor->width - donor->need);
            donor->width -= given;
            cut.width += given;
            missing -= given;
        }
    }
    for (const SColumn &column : columns)
        mTable->setColumnWidth(column.index, column.width);
}

void CSimpleTableWidget::DeleteVerticalHeaders()
{
    mTable->verticalHeader()->hide();
}

void CSimpleTableWidget::setVerticalHeaderItem(int row, CG3D_TableWidgetItem *item)
{
    mTable->setVerticalHeaderItem(row, item);
}

// One switch shared by the items of all tables, so setting it for one table affects the others as
// well.
void CSimpleTableWidget::SetNumSort(bool on)
{
    CG3D_TableWidgetItem::sNumSort = on;
}
