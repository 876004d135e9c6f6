#pragma once

#include "GeoPlace.h"

#include <QString>
#include <QVector>

// The GeoNames places of the public geodata that samplegen builds its synthetic catalogue
// from; empty, with `error` set, when they cannot be read (no bootstrap yet).
QVector<GeoPlace> readSamplePlaces(QString *error);
