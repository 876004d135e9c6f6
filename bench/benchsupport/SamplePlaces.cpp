/*
 * Reads the sample's GeoNames places from the default geodata folder.
 */
#include "SamplePlaces.h"

#include "GeoNamesPlaceReader.h"
#include "SampleInputs.h"

QVector<GeoPlace> readSamplePlaces(QString *error)
{
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    GeoNamesPlaceReader places;
    if (!places.read(inputs.places())) {
        *error = places.errorString();
        // Guarantees a text on failure, so callers can tell it from an empty result; error must
        // not be null.
        if (error->isEmpty())
            *error = QStringLiteral("cannot read the sample places");
        return {};
    }
    return places.places();
}
