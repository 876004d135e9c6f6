#pragma once

#include "GeoPlace.h"
#include "Topology.h"

#include <QString>
#include <QVector>

class SampleInputs;

// The vector data every map draws from, read once: the countries at two scales and the
// populated places.
struct GeoData
{
    Topology world;      // Natural Earth 1:50m countries, for world maps
    Topology detailed;   // Natural Earth 1:10m countries, for regional maps
    QVector<GeoPlace> places;

    bool load(const SampleInputs &inputs, QString *error);

    // The countries of a topology ("countries" collection).
    static const QVector<TopoFeature> &countries(const Topology &topology);
};
