#pragma once

#include <QPoint>
#include <QRect>

// Where the main window goes after the user moved or resized it: it stays while its
// central part (about 5 % of it around its centre) lies on the screen, otherwise it keeps
// its size and is pulled back so that the edge that left the screen meets the screen's edge.
namespace MainWindowPlacement {

// The new top-left corner of `window` (frame excluded) on `screen`.
QPoint keptOnScreen(const QRect &window, const QRect &screen);

} // namespace MainWindowPlacement
