/*
 * Times a view object's change to a map with ten variants, beside the bare reading of ten
 * thumbnails, and afterwards prints how much pixmap memory the navigator holds for twenty
 * variants. The catalogue writes its picture files to a temporary folder and answers lookups by
 * id; a main window, a view and a view object are wired together over it. The memory report
 * switches the shared view object to the larger group, so it runs after the benchmarks.
 */
#include "ColourTileContainer.h"
#include "LegendeManager2.h"
#include "LocatorWidget.h"
#include "MainGraphicsView.h"
#include "MainWindowServices.h"
#include "MapCatalogue.h"
#include "MapExt.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "PaintItemManager.h"
#include "VLSkinManager.h"
#include "VLViewObject.h"
#include "VariantenInfo.h"
#include "VelmoraResources.h"
#include "ZEPH_CGraflibAlpha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

using Tile::CPictureContainer;

namespace {

constexpr int kSide = 256;

// The seed is the variant's index and makes the pictures differ; values wrap at 256. With seed 1,
// the pixel in row 2, column 3 (i = 515) gets 3606 % 256 = 22, then 2 + 13 = 15, then 3.
bool writeThumbnail(const QString &path, int seed)
{
    ZEPH_CGraflibAlpha picture;
    picture.mWidth = kSide;
    picture.mHeight = kSide;
    picture.mBits = 32;
    picture.mData = new unsigned char[kSide * kSide * 4];
    for (int i = 0; i < kSide * kSide; ++i) {
        unsigned char *p = picture.mData + i * 4;
        p[0] = static_cast<unsigned char>(i * 7 + seed);
        p[1] = static_cast<unsigned char>(i / kSide + seed * 13);
        p[2] = static_cast<unsigned char>(i % kSide);
        p[3] = 255;
    }
    return picture.Write(QFile::encodeName(path).constData());
}

// Two variant groups, of 10 and of 20 maps, each with its picture container and thumbnail.
class Catalogue : public MapCatalogue
{
public:
    // The thumbnail folder is made before the groups write into it. One container is written and
    // all 30 entries point at it. The catalogue registers itself last, with its entries complete.
    explicit Catalogue(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(thumbnailFolder());
        ColourTileContainer::Write(idx().toStdString(), 256, 256, CPictureContainer::TypeTga32, 4, false);
        group(&m_ten, QStringLiteral("100100_050_01_%1"), 10);
        group(&m_twenty, QStringLiteral("100100_060_01_%1"), 20);
        install(this);
    }
    ~Catalogue() override { install(nullptr); }
    // Gives null for an unknown id. The entry stays owned by the catalogue, so the pointer must
    // not be deleted or outlive it.
    MapInfoExt *mapInfoExt(const QString &id) override
    {
        auto it = m_entries.find(id);
        return it == m_entries.end() ? nullptr : it->second.get();
    }
    QString thumbnailFolder() const override { return m_folder + QStringLiteral("/thumbs"); }
    const VariantenInfo &ten() const { return m_ten; }
    const VariantenInfo &twenty() const { return m_twenty; }

private:
    QString idx() const { return m_folder + QStringLiteral("/K_map.idx"); }
    // Adds n entries with ids counted from 01: for the first pattern, i = 0 gives 100100_050_01_01
    // and i = 9 gives 100100_050_01_10. mapIds and files grow in step, so one index serves both,
    // and `anzahl` must equal their length.
    void group(VariantenInfo *info, const QString &pattern, int n)
    {
        info->anzahl = n;
        for (int i = 0; i < n; ++i) {
            const QString id = pattern.arg(i + 1, 2, 10, QLatin1Char('0'));
            auto entry = std::make_unique<MapInfoExt>();
            entry->id = id;
            entry->titel = QStringLiteral("Variante %1").arg(i + 1);
            entry->idxFile = idx();
            entry->width = 256;
            entry->height = 256;
            entry->setFlag(MapVarianten, true);
            // Points into a member of the catalogue, shared by the whole group; the entries are
            // declared after the groups and so are destroyed first.
            entry->varianten = info;
            info->mapIds << id;
            info->files << idx();
            writeThumbnail(thumbnailFolder() + QStringLiteral("/T_") + id + QStringLiteral(".ialpha"), i);
            m_entries[id] = std::move(entry);
        }
    }

    QString m_folder;
    VariantenInfo m_ten;
    VariantenInfo m_twenty;
    std::map<QString, std::unique_ptr<MapInfoExt>> m_entries;
};

struct Product {
    Product()
    {
        // The report in printNavigatorMemory names 1.5 as fixed text, so change both together.
        services.setScale(1.5);
        view.resize(1024, 768);
        // Equipped and wired to the main window as the view control has it.
        object.setPaintManager(std::make_unique<PaintItemManager>());
        LegendeManager2::attachTo(&object);
        window.connectViewObject(&object);
        object.setToView(&view);
    }
    // The order of the members matters: the catalogue writes into `dir`, the services take the
    // window's address, and the view object, declared last, is destroyed before the view and
    // window it is wired to.
    QTemporaryDir dir;
    Catalogue catalogue{dir.path()};
    VLSkinManager window{nullptr, nullptr};
    MainWindowServices services{&window};
    MainGraphicsView view;
    VLViewObject object{QStringLiteral("ViewObject1")};
};

Product *g_product = nullptr;

// The id is the same in each round, so after the first the object changes to the map it already
// has. A shortcut for that case in changeMap would empty this figure.
void BM_ChangeMapToTenVariants(benchmark::State &state)
{
    const QString id = g_product->catalogue.ten().mapIds.first();
    for (auto _ : state) {
        g_product->object.changeMap(id);
        benchmark::DoNotOptimize(g_product->object.vlScene()->fileNames());
    }
}
BENCHMARK(BM_ChangeMapToTenVariants)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTenThumbnails(benchmark::State &state)
{
    const QStringList ids = g_product->catalogue.ten().mapIds;
    // Made once for the first id and outside the timing; the loop asks this one record for the
    // pictures of all ten ids.
    const MapExt record(ids.first());
    for (auto _ : state) {
        for (const QString &id : ids)
            benchmark::DoNotOptimize(record.thumbnail(id));
    }
}
BENCHMARK(BM_ReadTenThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

// Depth is in bits, hence the division by 8: 256 x 256 at 32 bits is 262,144 bytes, a quarter MiB.
// Widening the width first keeps the product out of int range limits.
qint64 bytes(const QPixmap &pixmap)
{
    return qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

void printNavigatorMemory()
{
    VLViewObject &object = g_product->object;
    object.changeMap(g_product->catalogue.twenty().mapIds.first());
    LocatorWidget *navigator = object.locatorWidget();
    if (!navigator)
        return;
    qint64 previews = 0;
    for (int i = 0; i < 20; ++i) {
        // A variant without a preview item adds nothing to the sum.
        if (QGraphicsPixmapItem *item = navigator->previewItem(i))
            previews += bytes(item->pixmap());
    }
    const qint64 strips = bytes(navigator->layoutPreview(14)) + bytes(navigator->layoutPreview(15));
    std::printf("navigator of 20 variants at scale 1.5: previews %.1f MiB, strips %.1f MiB\n",
                previews / 1048576.0, strips / 1048576.0);
}

} // namespace

// The platform plugin is left to the environment. The product holds widgets, so it is made after
// the application and, as a later local, destroyed before it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initVelmoraResources();
    benchmark::Initialize(&argc, argv);
    Product product;
    g_product = &product;
    benchmark::RunSpecifiedBenchmarks();
    printNavigatorMemory();
    g_product = nullptr;
    return 0;
}
