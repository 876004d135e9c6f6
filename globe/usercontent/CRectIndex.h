#pragma once

// A rectangle in picture pixels (right and bottom exclusive) with the index of its picture.
struct CRectIndex {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int index = 0;
};
