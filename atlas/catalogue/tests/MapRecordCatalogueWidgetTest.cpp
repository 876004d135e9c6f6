// Map records bound to the entries of the catalogue manager, as the running product hands
// them out: the index suffix cut, the paths the product gives every entry, sizes and scale
// read once into the manager's entry. A widget test: the manager's texts need fonts.
#include "CPictureContainer.h"
#include "MapCatalogue.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "ProduktFileStructure.h"
#include "TestServices.h"
#include "VLMapManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Runs map records against a real VLMapManager instead of the test catalogue. The test sets up the
// product's folders in a temporary directory, puts one entry into the manager's table, lets the
// manager fill in its paths and writes the map's files there. ProductCatalogue then connects the
// records to the manager, and each MapExt finds its entry through it.
const QString kCatalogueMapId = QStringLiteral("570210_012_03_01");

// Makes the parent folder first, since QFile creates no folders. A short write counts as a
// failure, just like a file that cannot be opened.
bool storeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes a container index with one tile and one level, the least this test needs to give the map
// a size. The same width and height go into both size pairs.
bool writeMapIndexHeader(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    std::vector<Tile::SJpegIndexInfo> tiles(1);
    std::vector<Tile::SMipmapInfo> levels(1);
    levels[0].mTilesAcross = levels[0].mTilesDown = 1;
    Tile::SDims dims{width, height, width, height};
    return Tile::CPictureContainer::WriteIndex(QFile::encodeName(path).constData(), tiles, levels,
                                               Tile::CPictureContainer::TypeJpeg, &dims);
}

// The running product's side: entries from its catalogue manager, thumbnails from its folder.
class ProductCatalogue : public MapCatalogue
{
public:
    // Manager and files are borrowed and must outlive this object. In the test it is declared
    // after both and so destroyed before them; the destructor uninstalls it, so that no later
    // lookup reaches a dead catalogue.
    ProductCatalogue(VLMapManager *manager, const ProduktFileStructure *files)
        : mManager(manager), mFiles(files)
    {
        MapCatalogue::install(this);
    }
    ~ProductCatalogue() override { MapCatalogue::install(nullptr); }
    MapInfoExt *mapInfoExt(const QString &id) override { return mManager->mapInfoExt(id); }
    QString thumbnailFolder() const override { return mFiles->path(QStringLiteral("Thumbnails")); }

private:
    VLMapManager *mManager;
    const ProduktFileStructure *mFiles;
};

TEST(MapRecordCatalogue, BindsTheManagersEntries)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    TestServices services;
    services.setSettingFile(temp.filePath(QStringLiteral("settings.conf")));
    qputenv("VELMORA_SHARED_DIR", QFile::encodeName(temp.filePath(QStringLiteral("shared"))));
    ProduktFileStructure files;
    files.setAtlasId(QStringLiteral("570210"));
    files.setMaterialPath(temp.filePath(QStringLiteral("material")));
    files.init();
    VLMapManager manager;
    manager.setProdukt(&files);
    manager.init();

    auto *entry = new MapInfoExt;
    entry->digiId = kCatalogueMapId;
    entry->titel = QStringLiteral("Alpen");
    entry->seitenNummer = 12;
    entry->abbildung = QStringLiteral("3");
    manager.tables().mapInfos.insert(kCatalogueMapId, entry);
    // The new entry has no paths until this call. It has to come before the files are written,
    // because they go to the entry's own idxFile, iniFile and layerPath.
    manager.setMapInfoFromPelto(&manager.tables().mapInfos);
    ASSERT_TRUE(writeMapIndexHeader(entry->idxFile, 2000, 1000));
    // The picture is 2000 wide and its reference 1000, a ratio of 2. So 50000 metres and a bar of
    // 120 become 50 km and 240 pixels below.
    ASSERT_TRUE(storeFile(entry->iniFile, "VERSION\t1.0\nSVG\t1000\t500\nSCALE\t50000\t120\n"));
    ASSERT_TRUE(storeFile(entry->layerPath, "<layers><chapter title=\"Alle\"/>"
                                            "<chapter title=\"Flüsse\"><layer id=\"1\" title=\"f\"/></chapter></layers>"));

    ProductCatalogue catalogue(&manager, &files);
    const MapExt map(kCatalogueMapId + QStringLiteral("#4.2"));
    EXPECT_EQ(map.mapId(), kCatalogueMapId);
    EXPECT_EQ(map.titel(), "Alpen");
    EXPECT_EQ(map.page(), 12);
    EXPECT_TRUE(map.mapExists());
    EXPECT_EQ(map.dimension(), QSize(2000, 1000));
    EXPECT_EQ(map.scale(), qMakePair(50.0f, 240));
    EXPECT_EQ(entry->refWidth, 1000.0f); // filled into the manager's own entry
    EXPECT_EQ(Map::thumbnailFile(kCatalogueMapId),
              QDir::toNativeSeparators(files.path(QStringLiteral("Thumbnails")) + "/T_" + kCatalogueMapId + ".ialpha"));

    MapExt layers(kCatalogueMapId);
    const QList<EbenenInfo *> *rows = layers.ebenenContent();
    ASSERT_NE(rows, nullptr);
    // "Alle" gives no row, so one of the two chapters is left. The size is asserted first, as
    // first() must not be called on an empty list.
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->first()->name, QString::fromUtf8("Flüsse"));

    // The placeholder is an entry of its own without files; unknown ids stay unbound.
    const MapExt placeholder(QStringLiteral("default"));
    EXPECT_EQ(placeholder.mapId(), "default");
    // Size 0 by 0 means an entry was found but has no readable picture; -1 by -1, as for the
    // unknown id below, means no entry was found.
    EXPECT_EQ(placeholder.dimension(), QSize(0, 0));
    EXPECT_FALSE(placeholder.mapExists());
    const MapExt unknown(QStringLiteral("570210_099_01_01"));
    EXPECT_EQ(unknown.dimension(), QSize(-1, -1));
}

} // namespace
