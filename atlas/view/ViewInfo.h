#pragma once

// The view state that every map renderer of one map scene shares: map and viewport size,
// pan, rotation and zoom. Map pixels are pixels of the full-resolution map; the viewport
// is measured in logical pixels.
struct ViewInfo {
    // A new map: sizes, pan, rotation and zoom start afresh; the pixel ratios stay.
    void resetNewView();
    // Pan, rotation and zoom start afresh.
    void resetParameter();

    double mapWidth = 0;
    double mapHeight = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    double devicePixelRatio = 1.0;
    // 1 below a pixel ratio of 2, else 4; written by the scene, read by nobody.
    double densityFactor = 1.0;
    // Fit the whole map into the viewport at the next display.
    bool fitToView = false;
    // When false a display draws nothing but the coloured overlay.
    bool drawMap = true;
    // Offset of the map centre from the viewport centre, in logical pixels.
    double translateX = 0;
    double translateY = 0;
    // Degrees about the viewport centre; the coordinate conversions assume 0.
    double rotation = 0;
    // Logical pixels per map pixel.
    double scale = 1.0;
    // Pending factor of a gesture; the shown scale is scale x zoomFactor.
    double zoomFactor = 1.0;
};
