/*
 * Hands each TileReader call unchanged to one Tile::CPictureContainer and returns its result codes
 * as they come, so callers must read them as the container defines them. The calls share that one
 * container and whatever it keeps open.
 */
#include "PictureContainerTileReader.h"

int PictureContainerTileReader::GetOrigDim(const char *indexFile, int *width, int *height)
{
    return m_container.GetOrigDim(indexFile, width, height);
}

int PictureContainerTileReader::GetMipmapCount(const char *indexFile, int *count)
{
    return m_container.GetMipmapCount(indexFile, count);
}

int PictureContainerTileReader::GetMipmapInfo(const char *indexFile, int level, int *across, int *down)
{
    return m_container.GetMipmapInfo(indexFile, level, across, down);
}

int PictureContainerTileReader::GetSegment(const char *indexFile, Tile::CDataRect *image, int column, int row, int level)
{
    return m_container.GetSegment(indexFile, image, column, row, level);
}

void PictureContainerTileReader::Close()
{
    m_container.Close();
}
