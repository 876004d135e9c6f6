/*
 * Works out window rectangles by arithmetic on its arguments alone, without asking Qt about
 * screens or windows.
 */
#include "BrowserWindowGeometry.h"

#include <algorithm>

namespace BrowserWindowGeometry {

std::optional<QRect> centredOverMain(const QRect &main, const QRect &window)
{
    if (main.width() == 0 && main.height() == 0)
        return std::nullopt;
    // A main window at left 100 and 1000 wide gives a width of 500 and a left edge of 100 + 250 =
    // 350.
    const int halfWidth = main.width() / 2;
    const int left = main.left() + (main.width() - halfWidth) / 2;
    return QRect(left, window.top(), halfWidth, window.height());
}

QRect keptInFreeArea(const QRect &free, const QRect &placed, const QSize &minimum)
{
    const int top = std::max(placed.top(), free.top());
    const int width = std::max(placed.width(), minimum.width());
    // QRect::bottom() is top + height - 1, hence the + 1. The minimum is applied last, so it wins
    // over the free height.
    const int height = std::max(std::min(placed.height(), free.bottom() + 1 - top), minimum.height());
    const int left = std::max(free.left(), std::min(placed.left(), free.right() + 1 - width));
    return QRect(left, top, width, height);
}

QRect maximisedArea(const QPoint &corner, const QList<QRect> &screens, const QList<QRect> &available,
                    const QRect &defaultAvailable)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (screens.at(i).contains(corner))
            return available.value(i, defaultAvailable);
    }
    return defaultAvailable;
}

} // namespace BrowserWindowGeometry
