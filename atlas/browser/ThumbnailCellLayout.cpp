/*
 * Works out where the thumbnail and its action icons lie in a cell, and which of them a point
 * hits. forIndex() collects the icons a map calls for from the model's roles and passes them to
 * compute(), which places them in the given order. roleAt() then searches the finished rectangles.
 * All sizes except those of the pixmaps follow the current scale.
 */
#include "ThumbnailCellLayout.h"

#include "ApplicationServices.h"
#include "MyUI.h"
#include "ThumbnailListModel.h"
#include "VLPsdManager.h"

#include <QModelIndex>

namespace {
constexpr double kGap = 5.0;     // between thumbnail and icon column, and between icons
constexpr double kColumn = 35.0; // width of the icon column
} // namespace

ThumbnailCellLayout ThumbnailCellLayout::compute(const QRect &cell, const QSize &thumbnailSize, QVector<Icon> icons)
{
    const double s = ApplicationServices::currentScale();
    const int pw = thumbnailSize.width();
    const int ph = thumbnailSize.height();
    ThumbnailCellLayout layout;
    // At scale 1 a thumbnail of 100 by 80 in a cell of 200 by 150 lands at x = (200 - 140) / 2 =
    // 30 and y = (150 - 80) / 2 = 35.
    const int tx = int(cell.x() + (cell.width() - (pw + kGap * s + kColumn * s)) * 0.5f);
    const int ty = int(cell.y() + (cell.height() - ph) * 0.5f);
    layout.thumbnail = QRect(tx, ty, pw, ph);
    // The column's width is already reserved above, so a cell without icons keeps its thumbnail in
    // the same place as one with icons.
    if (icons.isEmpty())
        return layout;

    const int cx = int(tx + pw + kGap * s);
    int stack = icons.first().pixmap.height();
    // Rounds down after each gap just as the placing loop does; three icons of 30 give 30, 65,
    // then 100.
    for (int i = 1; i < icons.size(); ++i)
        stack = int(stack + kGap * s) + icons.at(i).pixmap.height();
    // A stack that fits starts level with the thumbnail's top; a taller one is centred on it. Four
    // icons of 30 make 135 against a thumbnail of 80, so from y = 35 the top moves to int(35 -
    // 27.5) = 7.
    int top = ph >= stack ? ty : int(ty - (stack - ph) * 0.5f);
    for (Icon &icon : icons) {
        const QSize size = icon.pixmap.size();
        // Centres each icon in the column: with the column at 135, an icon 25 wide starts at 140.
        icon.rect = QRect(int(cx + (kColumn * s - size.width()) * 0.5), top, size.width(), size.height());
        top = int(top + size.height() + kGap * s);
    }
    layout.icons = std::move(icons);
    return layout;
}

ThumbnailCellLayout ThumbnailCellLayout::forIndex(const QRect &cell, const QModelIndex &index)
{
    VLPsdManager *images = MyUI::productImages();
    // Without an image manager the icons stay in the list with null pixmaps, so their rectangles
    // are empty.
    auto image = [images](int value) { return images ? images->icon(value) : QPixmap(); };
    QVector<Icon> icons;
    icons.append({ThumbnailListModel::FavoritRole,
                  image(index.data(ThumbnailListModel::FavoritRole).toBool() ? PSD_BOOKMARK : PSD_BOOKMARK_DISABLED),
                  QRect()});
    if (index.data(ThumbnailListModel::Has3DRole).toBool())
        icons.append({ThumbnailListModel::Has3DRole, image(PSD_3D_OEFFNEN), QRect()});
    if (index.data(ThumbnailListModel::AufgabenRole).toBool())
        icons.append({ThumbnailListModel::AufgabenRole, image(PSD_AUFGABEN), QRect()});
    if (index.data(ThumbnailListModel::CoachRole).toBool())
        icons.append({ThumbnailListModel::CoachRole, image(PSD_COACH), QRect()});
    const QPixmap thumbnail = index.data(ThumbnailListModel::ThumbnailRole).value<QPixmap>();
    return compute(cell, thumbnail.size(), std::move(icons));
}

int ThumbnailCellLayout::roleAt(const QPoint &point) const
{
    // QRect::contains takes right() = left + width - 1: a rectangle grown by one holds
    // the far edges too, and an empty thumbnail still answers at its corner.
    auto holds = [&point](const QRect &r) {
        return point.x() >= r.left() && point.x() <= r.left() + r.width() && point.y() >= r.top()
            && point.y() <= r.top() + r.height();
    };
    // Tested first, so the thumbnail wins wherever its area overlaps an icon's.
    if (holds(thumbnail))
        return ThumbnailListModel::ThumbnailRole;
    for (const Icon &icon : icons) {
        if (holds(icon.rect))
            return icon.role;
    }
    return 0;
}
