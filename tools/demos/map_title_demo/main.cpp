// map_title_demo: loads the catalogue of a sample product written by samplegen the way the
// atlas program does, fills the map browser's map title table with its first maps, waits
// for their thumbnails from the loader's thread and draws the table, off screen, into a
// picture: title rows with their page tags, and thumbnails with their action icons under
// the product's see-through list colour.
//   map_title_demo --product <sample data folder> [--maps 5] [--size 1400x330] --png titles.png
#include "DemoApplication.h"
#include "DemoFailure.h"
#include "DemoProduct.h"
#include "KartenTitelWidget3.h"
#include "MapCatalogue.h"
#include "MyListModel.h"
#include "PictureSize.h"
#include "PlattformFileStructure.h"
#include "ProductPictureCommandLine.h"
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

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("map_title_demo"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DemoApplication app(QStringList(), argc, argv);
    initVelmoraResources();
    ProductPictureCommandLine commandLine(QStringLiteral("Draws the map title table of a sample product."));
    const QCommandLineOption mapsOption(QStringLiteral("maps"), QStringLiteral("Maps to show (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Picture size (default 1400x330)."),
                                        QStringLiteral("wxh"), QStringLiteral("1400x330"));
    commandLine.process(app, {mapsOption, sizeOption});
    const int count = commandLine.value(mapsOption).toInt();
    const QSize size = pictureSize(commandLine.value(sizeOption), 100, 8192);
    if (count < 1 || !size.isValid())
        return fail(QStringLiteral("--maps wants a positive number, --size WIDTHxHEIGHT"));

    const QString dataFolder = commandLine.productFolder();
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
    table.setMapManager(&product.maps);
    table.setAttribute(Qt::WA_DontShowOnScreen);
    table.resize(size);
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
    if (!table.grab().toImage().save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream(stdout) << shown.size() << " maps\n";
    return 0;
}
