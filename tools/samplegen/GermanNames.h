#pragma once

#include <QString>

// German names for what the map labels show: the atlas is a German school atlas, while the
// geodata packages name countries and places in English or in the local language.
namespace GermanNames {

// The German name of a country given its ISO 3166-1 numeric code (as the country shapes
// carry it) or, for areas without a code, its English name; `fallback` when unknown.
QString country(const QString &isoNumeric, const QString &englishName);

// The German exonym of a place given its GeoNames name and country code; the name itself
// when German uses it unchanged.
QString place(const QString &name, const QString &countryCode);

} // namespace GermanNames
