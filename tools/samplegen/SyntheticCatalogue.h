#pragma once

#include "GeoPlace.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// A large catalogue of the sample product for measuring the catalogue reader: one "bild"
// entry per GeoNames place (the most populous first), three keywords each, ten entries
// per double page, and every 40 entries one blend group of two variants.
namespace SyntheticCatalogue {

QByteArray bytes(const QVector<GeoPlace> &places, int entries);
// Writes the catalogue file; false with a message when it cannot.
bool write(const QVector<GeoPlace> &places, int entries, const QString &path, QString *error);

} // namespace SyntheticCatalogue
