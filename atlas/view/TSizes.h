#pragma once

// The sizes that relative positions in a scene file refer to: the map view's scene
// rectangle and the pixel size of the map shown.
struct TSizes {
    double sceneWidth = 0;
    double sceneHeight = 0;
    int mapWidth = 0;
    int mapHeight = 0;
};
