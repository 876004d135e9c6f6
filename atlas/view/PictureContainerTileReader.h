#pragma once

#include "CPictureContainer.h"
#include "TileReader.h"

// The tile reader of the running program: a picture container reader, which keeps the
// files of the map's container open from the first read until Close().
class PictureContainerTileReader : public TileReader
{
public:
    int GetOrigDim(const char *indexFile, int *width, int *height) override;
    int GetMipmapCount(const char *indexFile, int *count) override;
    int GetMipmapInfo(const char *indexFile, int level, int *across, int *down) override;
    int GetSegment(const char *indexFile, Tile::CDataRect *image, int column, int row, int level) override;
    void Close() override;

private:
    Tile::CPictureContainer m_container;
};
