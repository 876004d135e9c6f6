/*
 * Works out the list's preferred height from its row count and keeps the current width.
 */
#include "ListView.h"

#include "ApplicationServices.h"

ListView::ListView(QWidget *parent) : QListView(parent)
{
}

QSize ListView::sizeHint() const
{
    if (!model())
        return QAbstractScrollArea::sizeHint();
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0)
        return QSize(width(), 0);
    const int shown = qMin(rows, maximumRows);
    const int rowHeight = sizeHintForRow(rows - 1);
    // With five rows of height 20 at scale 1, this gives 10 + 2 * 20 = 50.
    return QSize(width(), int(10 * ApplicationServices::currentScale() + shown * rowHeight));
}
