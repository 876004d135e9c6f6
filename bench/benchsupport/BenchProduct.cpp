/*
 * Prepares a product inside a temporary folder; dir is declared before services because the
 * settings path is taken from it.
 */
#include "BenchProduct.h"

BenchProduct::BenchProduct()
    : services(1, dir.filePath(QStringLiteral("settings.conf")))
{
    files.setAtlasId(QStringLiteral("570310"));
    files.setMaterialPath(dir.filePath(QStringLiteral("material")));
    files.init();
}
