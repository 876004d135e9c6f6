#pragma once

#include <QPoint>
#include <QRect>

#include <algorithm>

// Where a window of `window`'s size stands when it must not leave `area`: moved as little
// as it can; one larger than the area keeps its top-left corner on it.
inline QPoint movedInside(const QRect &window, const QRect &area)
{
    const int x = std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
    const int y = std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
    return {x, y};
}
