// Reads arbitrary bytes as the frame file of an atlas double page, as the double-page
// preview asks the catalogue for it: the drawing size and every map's frame, scaled to the
// size of the page picture beside it.
#include "ColourTileContainer.h"
#include "MapFileStructure.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kPage = QStringLiteral("570310_040_041");

// A product whose one page has a picture of 2048 x 1024 pixels.
struct Product
{
    Product()
    {
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(dir.filePath(QStringLiteral("Material")));
        files.init();
        const QString picture = files.seitenFilePath(kPage, MapFileStructure::PagePicture);
        QDir().mkpath(QFileInfo(picture).path());
        if (!ColourTileContainer::Write(QFile::encodeName(picture).toStdString(), 2048, 1024,
                                        Tile::CPictureContainer::TypeJpeg, 1))
            std::abort();
    }
    QTemporaryDir dir;
    ProduktFileStructure files;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Product product;
    QFile file(product.files.seitenFilePath(kPage, MapFileStructure::PageFrameFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    // The catalogue keeps the frames of the page it read last: a fresh one reads the file.
    VLMapManager catalogue;
    catalogue.setProdukt(&product.files);
    const QMap<QString, MapRect> frames = catalogue.getMapRectInfo(kPage);
    for (const MapRect &frame : frames) {
        if (frame.mapId.isEmpty() || frame.pageId != kPage)
            std::abort();
        if (!(frame.drawingWidth > 0) || !(frame.drawingHeight > 0))
            std::abort(); // frames come only after a drawing size
    }
    return 0;
}
