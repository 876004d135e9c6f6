#pragma once

// A position on the desktop, in the coordinates of a top-level widget's geometry.
struct SPos {
    int x = 0;
    int y = 0;
};
