#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the map browser window goes, worked out on plain rectangles so that the rules
// hold apart from the screens of the machine at hand.
namespace BrowserWindowGeometry {

// The window placed over the main window: moved to the left edge of the middle half of the
// main window's width and as wide as that half, keeping its own vertical position and
// height. Nothing when the main rectangle is empty (nothing to centre on).
std::optional<QRect> centredOverMain(const QRect &main, const QRect &window);

// The placed window kept inside the free area: no higher than it and moved left as far as its
// right edge runs past it, but never smaller than `minimum`, the least its content takes.
QRect keptInFreeArea(const QRect &free, const QRect &placed, const QSize &minimum);

// The area a maximised window fills: the available area of the first screen whose
// geometry holds the corner, else the default screen's available area. `available` runs
// parallel to `screens`.
QRect maximisedArea(const QPoint &corner, const QList<QRect> &screens, const QList<QRect> &available,
                    const QRect &defaultAvailable);

} // namespace BrowserWindowGeometry
