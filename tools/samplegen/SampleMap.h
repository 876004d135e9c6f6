#pragma once

#include "RenderedMap.h"

#include <QSize>
#include <QString>

#include <memory>

struct GeoData;
class MapProjection;
class SampleInputs;

// One map of the sample atlas: its id, its title and how it is drawn.
class SampleMap
{
public:
    virtual ~SampleMap() = default;

    virtual QString id() const = 0;
    virtual QString title() const = 0;
    // The size of the map picture; `small` gives the tiny version used by tests.
    virtual QSize size(bool small) const = 0;
    // Draws the layers at `size`. False with a message when an input cannot be used.
    // The projection of the map picture at `size`.
    virtual std::unique_ptr<MapProjection> mapProjection(const QSize &size) const = 0;
    // The round distance the map's scale names, in kilometres.
    virtual int scaleKm() const = 0;
    // The map comes with a starter scene that selects its content layers.
    virtual bool hasStarterScene() const { return false; }
    virtual bool render(const GeoData &data, const SampleInputs &inputs, const QSize &size,
                        RenderedMap *map, QString *error) const = 0;
};
