#pragma once

#include "MapCatalogue.h"
#include "ProduktFileStructure.h"
#include "StandInServices.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"

#include <QString>

// What the browser's demos ask of the running product: its files, catalogue (which carries
// the categories) and images. It installs itself as the application services and the map catalogue for
// its lifetime.
class DemoProduct : public StandInServices, public MapCatalogue
{
public:
    DemoProduct();
    ~DemoProduct() override;

    // Sets up the files, colours, categories and subject groups of the sample product in
    // `dataFolder` and loads its catalogue; false when the catalogue did not load.
    bool load(const QString &dataFolder);

    QString productFilePath(int id) const override { return files.filePath(id); }
    ProduktFileStructure *productFiles() override { return &files; }
    VLPsdManager *productImages() override { return &images; }

    MapInfoExt *mapInfoExt(const QString &id) override { return maps.mapInfoExt(id); }
    QString thumbnailFolder() const override { return thumbnails; }

    ProduktFileStructure files;
    VLVzInfo categories;
    VLSgInfo groups;
    VLMapManager maps;
    VLPsdManager images;
    QString thumbnails;
};

// The path of a public data file of the running program, moved into a sample data folder.
QString underData(const QString &dataFolder, const QString &publicPath);
