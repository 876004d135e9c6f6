#pragma once

#include "ProduktFileStructure.h"
#include "StandInServices.h"

#include <QTemporaryDir>

// A product of the sample atlas in a temporary folder of its own, for the catalogue
// benchmarks: the services keep their settings there and the product's files lie under
// "material". The catalogue files are the benchmark's to write.
struct BenchProduct
{
    BenchProduct();

    QTemporaryDir dir;
    StandInServices services;
    ProduktFileStructure files;
};
