/*
 * Holds independent static helpers for grid layouts, rounding, image canvases and file
 * permissions. Removing a row or a column goes through remove with -1 for the other direction,
 * then resets the measures of the emptied line.
 */
#include "HelperFunction.h"

#include "FilePermissions.h"

#include <QGridLayout>
#include <QImage>
#include <QLayoutItem>
#include <QPainter>
#include <QWidget>

#include <cmath>

void HelperFunction::remove(QGridLayout *layout, int row, int column, bool deleteWidgets)
{
    // From the last index down, so that taking an item out moves none still to be seen.
    for (int i = layout->count() - 1; i >= 0; --i) {
        int r, c, rs, cs;
        layout->getItemPosition(i, &r, &c, &rs, &cs);
        // The span is half open: an item at row 1 with row span 2 matches rows 1 and 2 but not 3.
        // A match removes the whole item, including its cells in other rows.
        const bool inRow = r <= row && row < r + rs;
        const bool inColumn = c <= column && column < c + cs;
        if (!inRow && !inColumn)
            continue;
        QLayoutItem *item = layout->takeAt(i);
        if (deleteWidgets)
            deleteChildWidgets(item);
        // takeAt handed the item over, so it is deleted here. Its widget is not deleted with it.
        delete item;
    }
}

void HelperFunction::deleteChildWidgets(QLayoutItem *item)
{
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            deleteChildWidgets(layout->itemAt(i));
    }
    // Deferred deletion lets a widget's own signal handler remove the row it sits in.
    if (QWidget *widget = item->widget())
        widget->deleteLater();
}

void HelperFunction::removeRow(QGridLayout *layout, int row, bool deleteWidgets)
{
    remove(layout, row, -1, deleteWidgets);
    // The grid keeps the emptied row's settings, so an old minimum height would leave a gap.
    layout->setRowMinimumHeight(row, 0);
    layout->setRowStretch(row, 0);
}

void HelperFunction::removeColumn(QGridLayout *layout, int column, bool deleteWidgets)
{
    remove(layout, -1, column, deleteWidgets);
    layout->setColumnMinimumWidth(column, 0);
    layout->setColumnStretch(column, 0);
}

double HelperFunction::round(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

float HelperFunction::round(float x)
{
    return float(round(double(x)));
}

void HelperFunction::resizeImage(QImage *image, const QSize &size, const QPoint &offset, const QColor &fill)
{
    if (image->size() == size)
        return;
    const bool alpha = image->hasAlphaChannel();
    QImage canvas(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    canvas.fill(fill);
    QPainter painter(&canvas);
    if (alpha)
        painter.fillRect(QRect(offset, image->size()), Qt::black);
    // What falls outside the canvas is cut off, so a smaller size crops the image.
    painter.drawImage(offset, *image);
    painter.end();
    *image = canvas;
}

bool HelperFunction::setFullPermissions(const QString &path)
{
    return FilePermissions::setShared(path);
}
