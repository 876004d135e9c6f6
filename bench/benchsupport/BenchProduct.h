#pragma once

#include "BenchServices.h"
#include "ProduktFileStructure.h"

#include <QTemporaryDir>

// A product of the sample atlas in a temporary folder of its own, for the catalogue
// benchmarks: the services keep their settings there and the product's files lie under
// "material". The catalogue files are the benchmark's to write.
struct BenchProduct
{
    BenchProduct();

    QTemporaryDir dir;
    BenchServices services;
    ProduktFileStructure files;
};
