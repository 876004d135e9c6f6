/*
 * Times two costs of a strip of 30 map thumbnails, each beside a floor: painting the cells through
 * the delegate against drawing as many plain pixmaps, and filling the title table until its first
 * picture arrives against reading one picture file. A stand-alone product, built in main, writes
 * the picture files to a temporary folder and registers itself as application services and map
 * catalogue. The benchmarks reach it through a global pointer, so they can run only while main
 * holds it.
 */
#include "ApplicationServices.h"
#include "KartenTitelWidget3.h"
#include "MapCatalogue.h"
#include "MapInfoExt.h"
#include "Map_Enum.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "ThumbnailListModel.h"
#include "ThumbnailListviewItemDelegate.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLVzInfo.h"
#include "VelmoraResources.h"
#include "ZEPH_CGraflibAlpha.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

// Fills a grid of ten columns and three rows. The target images are sized for 10 by 3 cells and
// cell i goes to column i % 10, row i / 10, so a larger count would paint below the image.
constexpr int kCells = 30;

// A running product of 30 maps, the odd ones not installed, each with a 300 x 200
// thumbnail file.
class Product : public ApplicationServices, public MapCatalogue
{
public:
    Product()
    {
        files.setAtlasId(QStringLiteral("570310"));
        files.setMaterialPath(m_dir.filePath(QStringLiteral("material")));
        files.init();
        maps.setProdukt(&files);
        maps.setCategoryTables(&categories, nullptr);
        QDir(m_dir.path()).mkpath(QStringLiteral("Thumbnails"));
        categories.setVzInfo(0, QStringLiteral("Welt"), QColor(200, 0, 0), QPixmap());
        for (int i = 0; i < kCells; ++i) {
            // Numbers start at 10 and are padded to three digits: i = 0 gives 570310_010_01_01 and
            // i = 29 gives 570310_039_01_01.
            const QString id = QStringLiteral("570310_%1_01_01").arg(i + 10, 3, 10, QLatin1Char('0'));
            ids << id;
            auto *entry = new MapInfoExt;
            entry->id = entry->digiId = id;
            entry->titel = QStringLiteral("Karte %1").arg(i);
            entry->seite = QString::number(i + 10);
            entry->verzeichnisId = 0;
            entry->setFlag(MapKatalog | MapHas3D | MapAufgaben, true);
            maps.tables().mapInfos.insert(id, entry);
            // The folder at the map's path is all that sets the even maps apart; the odd ones
            // still have an entry and a thumbnail.
            if (i % 2 == 0)
                QDir().mkpath(files.mapFilePath(id, 18));
            writeThumbnail(QDir(thumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(id)));
        }
        ApplicationServices::install(this);
        MapCatalogue::install(this);
    }
    // The body runs before the members are destroyed, so neither registry is left pointing at a
    // product whose tables are gone.
    ~Product() override
    {
        MapCatalogue::install(nullptr);
        ApplicationServices::install(nullptr);
    }

    static void writeThumbnail(const QString &path)
    {
        ZEPH_CGraflibAlpha picture;
        picture.mWidth = 300;
        picture.mHeight = 200;
        picture.mBits = 32;
        picture.mData = new unsigned char[300 * 200 * 4];
        // Byte 0 repeats after 251 pixels, which does not divide 300, so a row starts at another
        // value than the one above: row 1 begins at 300 % 251 = 49. Byte 1 is the row, 0 to 199,
        // and never wraps.
        for (int i = 0; i < 300 * 200; ++i) {
            picture.mData[i * 4] = static_cast<unsigned char>(i % 251);
            picture.mData[i * 4 + 1] = static_cast<unsigned char>(i / 300);
            picture.mData[i * 4 + 2] = 120;
            picture.mData[i * 4 + 3] = 255;
        }
        picture.Write(QFile::encodeName(path).constData());
    }

    double scale() const override { return 1.0; }
    double halfScale() const override { return 0.5; }
    QWidget *parentWidget() const override { return nullptr; }
    MessageWidget *messageWidget() override { return nullptr; }
    Log &log() override { return m_log; }
    TitleBar *createTitleBar(QWidget *) override { return nullptr; }
    bool isStandalone() const override { return false; }
    QString settingFile() const override { return QString(); }
    VLPsdManager *productImages() override { return &images; }

    MapInfoExt *mapInfoExt(const QString &id) override { return maps.mapInfoExt(id); }
    QString thumbnailFolder() const override { return m_dir.filePath(QStringLiteral("Thumbnails")); }

    ProduktFileStructure files;
    VLMapManager maps;
    VLVzInfo categories;
    VLPsdManager images;
    QStringList ids;

private:
    // Removes itself and the files in it when the product is destroyed.
    QTemporaryDir m_dir;
    Log m_log;
};

// Set by main around the run; the benchmarks use it without a null check.
Product *product = nullptr;

QPixmap thumbnailPixmap()
{
    QImage image(256, 170, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(90, 160, 210));
    return QPixmap::fromImage(image);
}

void BM_StripRepaint(benchmark::State &state)
{
    ThumbnailListModel model;
    model.setMapManager(&product->maps);
    const QPixmap picture = thumbnailPixmap();
    for (const QString &id : product->ids)
        model.append(new ThumbnailItem{picture, id});
    ThumbnailListviewItemDelegate delegate;
    // The cell size comes from the delegate, so the target grows with it and the 30 cells tile it
    // without overlap.
    const QSize cell = delegate.sizeHint(QStyleOptionViewItem(), QModelIndex());
    QImage target(cell.width() * 10, cell.height() * 3, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int i = 0; i < kCells; ++i) {
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint((i % 10) * cell.width(), (i / 10) * cell.height()), cell);
            delegate.paint(&painter, option, model.index(i, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_StripRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainPixmaps(benchmark::State &state)
{
    const QPixmap picture = thumbnailPixmap();
    // Written out as numbers, so this floor does not follow a change of the delegate's size hint.
    // Cell 12 is column 2, row 1: its picture lands at x = 2 * 306 + 5 = 617, y = 266 + 48 = 314.
    const QSize cell(306, 266);
    QImage target(cell.width() * 10, cell.height() * 3, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        for (int i = 0; i < kCells; ++i)
            painter.drawPixmap((i % 10) * cell.width() + 5, (i / 10) * cell.height() + 48, picture);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
BENCHMARK(BM_PlainPixmaps)->Unit(benchmark::kMillisecond);

// A round lasts from setContent until a layoutChanged signal finds the first item with a picture;
// the other cells may still be empty then. The table itself is made once, outside the timing.
void BM_FirstFilledCell(benchmark::State &state)
{
    KartenTitelWidget3 table;
    table.setMapManager(&product->maps);
    int round = 0;
    for (auto _ : state) {
        bool filled = false;
        // The lambda holds references to this round's `filled`, so it must be disconnected before
        // the round ends, also when the wait fails.
        auto connection = QObject::connect(table.thumbnailModel(), &QAbstractItemModel::layoutChanged, [&] {
            for (ThumbnailItem *cell : table.thumbnailModel()->items())
                filled = filled || !cell->thumbnail.isNull();
        });
        // A new id every round: the table does not skip a repeated fill.
        table.setContent(QStringLiteral("e%1#0.0").arg(round++), product->ids, 0, 0, false);
        // No exec() runs here, so the event loop is turned by hand in short slices, checking the
        // flag between them. After 30 s the round gives up instead of hanging.
        QElapsedTimer deadline;
        deadline.start();
        while (!filled && deadline.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(connection);
        if (!filled) {
            state.SkipWithError("no thumbnail arrived");
            break;
        }
    }
}
// Wall clock, because the processor time of this thread would leave out waiting and work done in
// other threads.
BENCHMARK(BM_FirstFilledCell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareDecode(benchmark::State &state)
{
    const QByteArray path =
        QFile::encodeName(QDir(product->thumbnailFolder()).filePath(QStringLiteral("T_%1.ialpha").arg(product->ids.first())));
    for (auto _ : state) {
        ZEPH_CGraflibAlpha picture;
        benchmark::DoNotOptimize(picture.Read(path.constData()));
    }
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. The product
    // comes after the application since it makes pixmaps, and is destroyed before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initVelmoraResources();
    SCol::reset();
    Product running;
    product = &running;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    product = nullptr;
    return 0;
}
