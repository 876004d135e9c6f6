#include "PsdManager.h"

#include <cstring>

void PsdManager::readPsdFile(const char *path)
{
    if (!path)
        return;
    freePsdContext();
    QString error;
    if (!PsdFile::read(QString::fromLocal8Bit(path), &m_layers, &error)) {
        status = -1;
        return;
    }
    status = 0;
    layerBounds.clear();
    for (const PsdFile::Layer &layer : qAsConst(m_layers)) {
        if (!layerBounds.contains(layer.name)) {
            const QRect &r = layer.bounds;
            layerBounds.insert(layer.name, {r.top(), r.top() + r.height(), r.left(), r.left() + r.width()});
        }
    }
    loaded = true;
}

void PsdManager::freePsdContext()
{
    m_layers.clear();
    loaded = false;
}

bool PsdManager::isPsdFile(const char *path)
{
    return path && std::strstr(path, "psd");
}

const PsdFile::Layer *PsdManager::layer(const char *name) const
{
    for (const PsdFile::Layer &layer : m_layers) {
        if (layer.name == name)
            return &layer;
    }
    return nullptr;
}

const uchar *PsdManager::getImageDataFromName(const char *name, int *width, int *height) const
{
    const PsdFile::Layer *found = layer(name);
    if (!found)
        return nullptr;
    *width = found->image.width();
    *height = found->image.height();
    return found->image.constBits();
}

int PsdManager::getLayerIdFrom(const char *name) const
{
    const PsdFile::Layer *found = layer(name);
    return found ? found->id : -1;
}

std::array<int, 4> PsdManager::getLayerPosition(const char *name) const
{
    return layerBounds.value(QByteArray(name), {0, 0, 0, 0});
}
