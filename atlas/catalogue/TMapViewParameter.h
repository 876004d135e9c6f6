#pragma once

// Where a view stood on a map, as a scene file keeps it: the zoom, the position (map
// pixels, or fractions of the map size when `relative`) and whether the coloured overlay
// was on. A plain value, copied whole.
struct TMapViewParameter
{
    double zoom = 1.0;
    double x = 0;
    double y = 0;
    bool colored = false;
    bool relative = false;
};
