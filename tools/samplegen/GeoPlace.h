#pragma once

#include <QString>
#include <QtGlobal>

// One populated place of GeoNames as the place packages carry it.
struct GeoPlace
{
    qint64 id = 0;             // GeoNames id
    QString name;
    QString country;           // ISO 3166-1 alpha-2 code
    QString featureCode;       // "PPLC" capital, "PPLA" seat of a first-order division, ...
    QString adminCode;
    qint64 population = 0;
    double lon = 0;
    double lat = 0;

    bool isCapital() const { return featureCode == QLatin1String("PPLC"); }
    // A part of a larger place (a district of a city), which maps do not label.
    bool isSection() const { return featureCode == QLatin1String("PPLX"); }
};
