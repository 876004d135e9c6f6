#include "DemoProduct.h"

#include "PlattformFileStructure.h"

#include <QDir>

DemoProduct::DemoProduct()
{
    ApplicationServices::install(this);
    MapCatalogue::install(this);
}

DemoProduct::~DemoProduct()
{
    MapCatalogue::install(nullptr);
    ApplicationServices::install(nullptr);
}

QString underData(const QString &dataFolder, const QString &publicPath)
{
    return QDir::cleanPath(QDir(dataFolder).filePath(
        QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}
