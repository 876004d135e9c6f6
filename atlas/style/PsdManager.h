#pragma once

#include "PsdFile.h"

#include <QByteArray>
#include <QMap>

#include <array>
#include <memory>

// A loaded layered skin file, its layers indexed by name.
class PsdManager
{
public:
    PsdManager() = default;
    PsdManager(const PsdManager &) = delete;
    PsdManager &operator=(const PsdManager &) = delete;

    // Loads and indexes the file; a null path does nothing. A file that does not load
    // leaves no file held, `loaded` false, the reason in `status` and `layerBounds` as it
    // was.
    void readPsdFile(const char *path);
    // When no file is held, loads the path without indexing it (`loaded` is left alone);
    // whether the last load succeeded.
    bool initializePsdContext(const char *path);
    void freePsdContext();
    // Whether the path holds the lower-case letters "psd"; the file itself is not opened.
    static bool isPsdFile(const char *path);

    // The pixels (ARGB32) of the first layer of that name, with its size; null, and the
    // outputs untouched, when no layer has that name.
    const uchar *getImageDataFromName(const char *name, int *width, int *height) const;
    const uchar *dataFrom(const char *name, int *width, int *height) const;
    // The position in file order, from 1, of the first layer of that name; -1 when none.
    int getLayerIdFrom(const char *name) const;
    // Top, bottom, left and right edge of the first layer of that name; zeros when none.
    std::array<int, 4> getLayerPosition(const char *name) const;

    // The loaded file; null when none is held.
    std::unique_ptr<PsdFile> context;
    // How the last load went (`PsdFile::Status`); 0 after a successful one.
    int status = 0;
    // A file has been loaded and indexed.
    bool loaded = false;
    // Edges of every layer name, the first layer of a name winning.
    QMap<QByteArray, std::array<int, 4>> layerBounds;

private:
    int indexOf(const char *name) const;
};
