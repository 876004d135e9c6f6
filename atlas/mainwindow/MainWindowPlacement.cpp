/*
 * Works on the two rectangles alone and only returns a position, so moving the window is left to
 * the caller.
 */
#include "MainWindowPlacement.h"

#include <algorithm>

namespace MainWindowPlacement {

QPoint keptOnScreen(const QRect &window, const QRect &screen)
{
    // Single precision: for some sizes the margin differs by a pixel from the double one.
    const int fx = int(float(window.width()) * 0.95f * 0.5f);
    const int fy = int(float(window.height()) * 0.95f * 0.5f);
    // A window 1000 pixels wide at left 0 gives fx = 475, so the tested part runs from 475 to 524,
    // 50 pixels.
    const QRect centre(QPoint(window.left() + fx, window.top() + fy),
                       QPoint(window.right() - fx, window.bottom() - fy));
    if (screen.contains(centre))
        return window.topLeft();
    // QRect::right() is left + width - 1, hence the + 1.
    const int left = window.right() > screen.right() + 1 ? screen.right() + 1 - window.width()
                                                          : std::max(window.left(), screen.left());
    const int top = window.bottom() > screen.bottom() + 1 ? screen.bottom() + 1 - window.height()
                                                           : std::max(window.top(), screen.top());
    return QPoint(left, top);
}

} // namespace MainWindowPlacement
