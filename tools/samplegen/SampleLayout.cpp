/*
 * Maps the programs' own folder structure onto a root folder of the generator's choice. Paths come
 * from the same structure classes and are either moved by underRoot() or built on a material path
 * that already lies under the root. Nothing is created here; callers make the folders.
 */
#include "SampleLayout.h"

#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"

#include <QDir>

namespace {

// The platform table's theme selector of the platform theme.
constexpr int kPlatformTheme = 7;

} // namespace

SampleLayout::SampleLayout(const QString &root)
    : mRoot(root)
{
    // materialFolder() uses mRoot, which is already set at this point.
    mMaps.setMaterialPath(materialFolder());
}

// Keeps the part below the default public path: with root "/out", "<public>/A/b" becomes
// "/out/A/b".
QString SampleLayout::underRoot(const QString &publicPath) const
{
    return QDir::cleanPath(
        QDir(mRoot).filePath(QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}

QString SampleLayout::platformThemeFolder() const
{
    return underRoot(PlattformFileStructure::themePath(kPlatformTheme));
}

QString SampleLayout::themesFolder() const
{
    // Any selector but the platform's names the folder of all themes.
    return underRoot(PlattformFileStructure::themePath(-1));
}

QString SampleLayout::productThemeFile(const QString &atlasId, int fileId) const
{
    // The structure answers with a path in the default public folder, so the result still has to
    // be moved.
    ProduktFileStructure product;
    product.setAtlasId(atlasId);
    product.init();
    return underRoot(product.filePath(fileId));
}

QString SampleLayout::samplesFolder() const
{
    return mRoot + QStringLiteral("/samples");
}

QString SampleLayout::materialFolder() const
{
    return underRoot(ProduktFileStructure::defaultMaterialPath());
}

QString SampleLayout::mapFile(const QString &mapId, int kind) const
{
    // Needs no underRoot(), since the constructor gave mMaps the moved material path.
    return mMaps.mapFilePath(mapId, kind);
}

QString SampleLayout::thumbnailFolder() const
{
    ProduktFileStructure product;
    // Set before path() is asked, so the folder comes out under the root.
    product.setMaterialPath(materialFolder());
    return product.path(QStringLiteral("Thumbnails"));
}

QString SampleLayout::pageFile(const QString &pageId, int kind) const
{
    return mMaps.seitenFilePath(pageId, kind);
}

QString SampleLayout::pageThumbnailFolder() const
{
    ProduktFileStructure product;
    product.setMaterialPath(materialFolder());
    return product.path(QStringLiteral("ThumbnailsSeiten"));
}
