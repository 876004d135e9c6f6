// map_title_demo: loads the catalogue of a sample product written by samplegen the way the
// atlas program does, fills the map browser's map title table with its first maps, waits
// for their thumbnails from the loader's thread and draws the table, off screen, into a
// picture: title rows with their page tags, and thumbnails with their action icons under
// the product's see-through list colour.
//   map_title_demo --product <sample data folder> [--maps 5] [--size 1400x330] --png titles.png
#include "DemoApplication.h"
#include "DemoProduct.h"
#include "KartenTitelWidget3.h"
#include "MapCatalogue.h"
#include "MyListModel.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "SCol.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "ThumbnailListModel.h"
#include "VLMapManager.h"
#include "VLPsdManager.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"
#include "VelmoraResources.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "map_title_demo: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the map title table of a sample product."));
    parser.addHelpOption();
    const QCommandLineOption productOption(QStringLiteral("product"), QStringLiteral("Sample data folder."),
                                           QStringLiteral("folder"));
    const QCommandLineOption mapsOption(QStringLiteral("maps"), QStringLiteral("Maps to show (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size (default 1400x330)."),
                                        QStringLiteral("wxh"), QStringLiteral("1400x330"));
    const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("Picture to write."),
                                       QStringLiteral("file"));
    parser.addOptions({productOption, mapsOption, sizeOption, pngOption});
    parser.process(app);
    if (!parser.isSet(productOption) || !parser.isSet(pngOption))
        parser.showHelp(2);
    const int count = parser.value(mapsOption).toInt();
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (count < 1 || size.size() != 2 || width < 100 || height < 100 || width > 8192 || height > 8192)
        return fail(QStringLiteral("--maps wants a positive number, --size WIDTHxHEIGHT"));

    const QString dataFolder = parser.value(productOption);
    DemoProduct product;
    if (!product.load(dataFolder))
        return fail(QStringLiteral("the catalogue did not load"));
    const QStringList ids = product.maps.tables().mapInfos.keys().mid(0, count + 1);
    QStringList shown;
    for (const QString &id : ids) {
        if (id != QLatin1String("default") && shown.size() < count)
            shown << id;
    }
    if (shown.isEmpty())
        return fail(QStringLiteral("the catalogue holds no maps"));

    KartenTitelWidget3 table;
    table.setAttribute(Qt::WA_DontShowOnScreen);
    table.resize(width, height);
    table.setLabel(product.categories.name(0), QStringLiteral("Beispielkarten"));
    table.setContent(QStringLiteral("demo#0.0"), shown, 0, 0, false);
    table.show();
    QEventLoop pictures;
    QObject::connect(table.thumbnailModel(), &QAbstractItemModel::layoutChanged, &pictures, [&] {
        for (ThumbnailItem *cell : table.thumbnailModel()->items())
            if (cell->thumbnail.isNull())
                return;
        pictures.quit();
    });
    QTimer::singleShot(60000, &pictures, [&pictures] { pictures.exit(1); });
    if (pictures.exec() != 0)
        return fail(QStringLiteral("the thumbnails did not arrive"));
    table.setSelected(table.titleModel()->index(0, 0).data(259).toString(), false);
    app.processEvents();
    if (!table.grab().toImage().save(parser.value(pngOption), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));
    QTextStream(stdout) << shown.size() << " maps\n";
    return 0;
}
