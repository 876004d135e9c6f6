#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

class QGridLayout;
class QImage;
class QLayoutItem;

// Small layout, number, image and file helpers shared by several subsystems.
class HelperFunction
{
public:
    // Removes every item whose cells cover `row` or `column` (-1 matches nothing); with
    // `deleteWidgets` their widgets are deleted too, otherwise they stay alive, unmanaged.
    static void remove(QGridLayout *layout, int row, int column, bool deleteWidgets);
    // Schedules the deletion of the widgets in and below an item.
    static void deleteChildWidgets(QLayoutItem *item);
    // Also sets the row's minimum height and stretch to 0.
    static void removeRow(QGridLayout *layout, int row, bool deleteWidgets);
    static void removeColumn(QGridLayout *layout, int column, bool deleteWidgets);

    // Rounds half away from zero.
    static float round(float x);
    static double round(double x);

    // Puts the image at `offset` on a canvas of `size` filled with `fill`; transparent
    // parts of the image lie over black. Nothing happens when the size is the same.
    static void resizeImage(QImage *image, const QSize &size, const QPoint &offset, const QColor &fill);

    // Makes a file or folder usable by the program's later runs and readable by others:
    // folders 0755, files 0644. Nothing becomes writable by group or others.
    static bool setFullPermissions(const QString &path);
};
