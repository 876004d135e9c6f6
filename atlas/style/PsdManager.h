#pragma once

#include "PsdFile.h"

#include <QByteArray>
#include <QMap>
#include <QVector>

#include <array>

// A loaded layered skin file, its layers indexed by name.
class PsdManager
{
public:
    PsdManager() = default;

    // Loads and indexes the file; a null path does nothing. A file that does not load
    // leaves the manager without a file and `loaded` false.
    void readPsdFile(const char *path);
    void freePsdContext();
    // Whether the path holds the letters "psd"; the file itself is not opened.
    static bool isPsdFile(const char *path);

    // The pixels (ARGB32) of the first layer of that name, with its size; null when there
    // is no such layer.
    const uchar *getImageDataFromName(const char *name, int *width, int *height) const;
    // The id of the first layer of that name; -1 when none.
    int getLayerIdFrom(const char *name) const;
    // Top, bottom, left and right edge of the layer of that name; zeros when none.
    std::array<int, 4> getLayerPosition(const char *name) const;

    // 0 after a successful load.
    int status = 0;
    // A file has been loaded and indexed.
    bool loaded = false;

protected:
    const PsdFile::Layer *layer(const char *name) const;

private:
    QVector<PsdFile::Layer> m_layers;
    QMap<QByteArray, std::array<int, 4>> layerBounds;
};
