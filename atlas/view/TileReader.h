#pragma once

#include "TileImages.h"

// The few questions the tile pyramid and the renderer ask of a map's picture container:
// its size, its level count, the tile grid of a level and one decoded tile. The program
// answers them with the picture container itself (PictureContainerTileReader); the seam
// lets tests watch which tiles are read and when. Results and outputs as the picture
// container gives them.
class TileReader
{
public:
    virtual ~TileReader() = default;

    virtual int GetOrigDim(const char *indexFile, int *width, int *height) = 0;
    virtual int GetMipmapCount(const char *indexFile, int *count) = 0;
    virtual int GetMipmapInfo(const char *indexFile, int level, int *across, int *down) = 0;
    virtual int GetSegment(const char *indexFile, Tile::CDataRect *image, int column, int row, int level) = 0;
    // Lets go of whatever files the reader keeps open between calls.
    virtual void Close() {}
};
