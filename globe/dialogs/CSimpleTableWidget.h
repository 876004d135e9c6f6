#pragma once

#include <QIcon>
#include <QStringList>
#include <QWidget>

class CG3D_TableWidgetItem;
class QTableWidget;
class QTableWidgetItem;

// Drives a dialog's table: read-only cells that grow the row count, icon cells, an index
// per cell, and the owner told of clicks and selection changes.
class CSimpleTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSimpleTableWidget(QWidget *owner) : QWidget(nullptr), mOwner(owner) {}

    // A null table is shown as an error and ends the program.
    void Init(QTableWidget *table);

    CG3D_TableWidgetItem *SetItem(int row, int column, const QString &text);
    CG3D_TableWidgetItem *SetItem(int row, int column, int value);
    CG3D_TableWidgetItem *SetItem(int row, int column, int index, const QString &text);
    CG3D_TableWidgetItem *SetItem(int row, int column, const QIcon &icon);
    // Both make the cell current and answer its item (null for an empty cell).
    QTableWidgetItem *GetItem(int row, int column);
    QTableWidgetItem *GetCell(int row, int column) { return GetItem(row, column); }
    // The cell's attached index; an empty cell shows an error and answers -1.
    int GetIndex(int row, int column);
    void SetCurrentCell(int row, int column);
    QList<QTableWidgetItem *> selectedItems() const;
    static void SetItemFlag(QTableWidgetItem *item, Qt::ItemFlags flags, bool on);
    void Clear();
    void SetHeaders(QStringList &labels);
    // One width per column of the table.
    void SetColumnWidths(const int *widths);
    // Widens the columns whose caption or cell texts are cut: first out of the table's unused
    // width, then out of the columns that have more than their own texts need. Hidden and
    // zero-width columns stay as they are; the columns never grow wider than the table.
    void FitColumnsToTexts();
    void DeleteVerticalHeaders();
    void setVerticalHeaderItem(int row, CG3D_TableWidgetItem *item);
    static void SetNumSort(bool on);

    QTableWidget *mTable = nullptr;
    QWidget *mOwner = nullptr;

private:
    CG3D_TableWidgetItem *NewItem(int row, int column);
};
