/*
 * Reads three inputs through their own readers and keeps the results for later use. load stops at
 * the first failure and passes on that reader's message.
 */
#include "GeoData.h"

#include "GeoNamesPlaceReader.h"
#include "SampleInputs.h"
#include "TopoJsonReader.h"

bool GeoData::load(const SampleInputs &inputs, QString *error)
{
    TopoJsonReader worldReader;
    if (!worldReader.read(inputs.countries50m())) {
        *error = worldReader.errorString();
        return false;
    }
    TopoJsonReader detailedReader;
    if (!detailedReader.read(inputs.countries10m())) {
        *error = detailedReader.errorString();
        return false;
    }
    GeoNamesPlaceReader placeReader;
    if (!placeReader.read(inputs.places())) {
        *error = placeReader.errorString();
        return false;
    }
    // Assigned after all three reads, so a failed read leaves the former contents in place.
    world = worldReader.topology();
    detailed = detailedReader.topology();
    places = placeReader.places();
    for (const Topology *topology : {&world, &detailed})
        if (countries(*topology).isEmpty()) {
            *error = QStringLiteral("the country shapes hold no collection \"countries\"");
            return false;
        }
    return true;
}

const QVector<TopoFeature> &GeoData::countries(const Topology &topology)
{
    // Gives the reference something lasting to point to when the collection is absent; otherwise
    // it points into `topology` and lives no longer than that.
    static const QVector<TopoFeature> none;
    const auto it = topology.objects.constFind(QStringLiteral("countries"));
    return it == topology.objects.constEnd() ? none : it.value();
}
