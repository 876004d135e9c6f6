/*
 * Keeps one loaded skin file and answers questions about its layers by name. Both loaders fill a
 * local object first and move it into `context` only after a `Loaded` result. readPsdFile then
 * copies the edges into `layerBounds`, while the pixel and number lookups walk the layers of
 * `context` through indexOf. The edge table is therefore independent of the file and stays filled
 * after freePsdContext.
 */
#include "PsdManager.h"

#include <QFile>

#include <cstring>

void PsdManager::readPsdFile(const char *path)
{
    if (!path)
        return;
    freePsdContext();
    auto file = std::make_unique<PsdFile>();
    QString error;
    status = file->load(QFile::decodeName(path), &error);
    if (status != PsdFile::Loaded)
        return;
    context = std::move(file);
    layerBounds.clear();
    for (int i = 0; i < context->layerCount(); ++i) {
        const QByteArray name = context->layerName(i);
        if (layerBounds.contains(name))
            continue;
        const QRect r = context->layerRect(i);
        // Bottom and right lie one past the last pixel, which QRect::bottom() and right() would
        // not give: top 10 with height 5 is stored as 10 and 15.
        layerBounds.insert(name, {r.top(), r.top() + r.height(), r.left(), r.left() + r.width()});
    }
    loaded = true;
}

bool PsdManager::initializePsdContext(const char *path)
{
    if (!context && path) {
        auto file = std::make_unique<PsdFile>();
        QString error;
        status = file->load(QFile::decodeName(path), &error);
        if (status == PsdFile::Loaded)
            context = std::move(file);
    }
    return status == PsdFile::Loaded;
}

void PsdManager::freePsdContext()
{
    context.reset();
    loaded = false;
}

bool PsdManager::isPsdFile(const char *path)
{
    return path && std::strstr(path, "psd");
}

int PsdManager::indexOf(const char *name) const
{
    if (!context || !name)
        return -1;
    for (int i = 0; i < context->layerCount(); ++i) {
        if (context->layerName(i) == name)
            return i;
    }
    return -1;
}

const uchar *PsdManager::getImageDataFromName(const char *name, int *width, int *height) const
{
    const int index = indexOf(name);
    if (index < 0)
        return nullptr;
    const QRect rect = context->layerRect(index);
    *width = rect.width();
    *height = rect.height();
    // The pixels belong to the file in `context`, so the pointer ends with freePsdContext or the
    // next readPsdFile.
    return context->layerPixels(index);
}

const uchar *PsdManager::dataFrom(const char *name, int *width, int *height) const
{
    return getImageDataFromName(name, width, height);
}

int PsdManager::getLayerIdFrom(const char *name) const
{
    const int index = indexOf(name);
    return index < 0 ? -1 : index + 1;
}

std::array<int, 4> PsdManager::getLayerPosition(const char *name) const
{
    return layerBounds.value(QByteArray(name), {0, 0, 0, 0});
}
