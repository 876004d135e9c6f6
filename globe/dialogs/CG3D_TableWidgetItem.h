#pragma once

#include <QTableWidgetItem>

// A cell of a dialog table: remembers its row and an index the caller attaches (the record
// the row shows), and orders by page number ("12-13" as 12) or by text.
class CG3D_TableWidgetItem : public QTableWidgetItem
{
public:
    explicit CG3D_TableWidgetItem(int row) : QTableWidgetItem(QTableWidgetItem::Type), mRow(row) {}

    bool operator<(const QTableWidgetItem &other) const override;

    // Numeric order for every table of the program while set.
    static inline bool sNumSort = false;

    int mRow;
    int mIndex = -1;
};
