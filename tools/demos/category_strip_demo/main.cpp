// category_strip_demo: reads the map-index categories of a sample product written by
// samplegen, marks those the product's catalogue uses as its reader does, and draws the
// category strip of the map browser, off screen, into a picture. Categories that no map
// uses are faded.
//   category_strip_demo --product <sample data folder> [--width 900] [--scale 1] --png strip.png
#include "DemoFailure.h"
#include "ProductPictureCommandLine.h"
#include "SCol.h"
#include "SampleAtlas.h"
#include "SampleLayout.h"
#include "StandInServices.h"
#include "TopBarWidget2.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

constexpr int kCatalogueFile = 8;
constexpr int kColourTable = 25;

// What the strip asks of the application, its scale, beside the product's tables that the
// demo hands the strip.
class DemoServices : public StandInServices
{
public:
    explicit DemoServices(double scale) : StandInServices(scale) {}
    ~DemoServices() override { install(nullptr); }

    VLVzInfo categories;
    VLSgInfo groups;
};

// The main themes of the catalogue's maps, in catalogue order.
QStringList mainThemes(const QString &catalogue, QString *error)
{
    QFile file(catalogue);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(catalogue);
        return {};
    }
    QStringList themes;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("hauptthema"))
            themes << xml.readElementText();
    }
    if (xml.hasError())
        *error = QStringLiteral("%1: %2").arg(catalogue, xml.errorString());
    return themes;
}

} // namespace

int main(int argc, char **argv)
{
    const DemoFailure fail(QStringLiteral("category_strip_demo"));
    QApplication app(argc, argv);
    ProductPictureCommandLine commandLine(QStringLiteral("Draws the category strip of a sample product."));
    const QCommandLineOption widthOption(QStringLiteral("width"), QStringLiteral("Strip width (default 900)."),
                                         QStringLiteral("pixels"), QStringLiteral("900"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Interface scale (default 1)."),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    commandLine.process(app, {widthOption, scaleOption});
    const int width = commandLine.value(widthOption).toInt();
    const double scale = commandLine.value(scaleOption).toDouble();
    if (width < 100 || width > 8192 || scale < 0.5 || scale > 4)
        return fail(QStringLiteral("--width wants 100 to 8192 pixels, --scale 0.5 to 4"));

    const SampleLayout layout(commandLine.productFolder());
    const QString colours = layout.productThemeFile(SampleAtlas::atlasId(), kColourTable);
    const QString theme = QFileInfo(colours).path();
    const QString table = QDir(theme).filePath(QStringLiteral("vz_titel.txt"));
    if (!QFileInfo::exists(table))
        return fail(QStringLiteral("no category table %1").arg(table));

    DemoServices services(scale);
    SCol::init(QDir(layout.platformThemeFolder()).filePath(QStringLiteral("colors.txt")), false);
    SCol::init(colours, true);
    services.categories.initialize(table);
    QString error;
    const QStringList themes = mainThemes(layout.productThemeFile(SampleAtlas::atlasId(), kCatalogueFile), &error);
    if (!error.isEmpty())
        return fail(error);
    for (const QString &name : themes)
        services.categories.keyFrom(name);

    TopBarWidget2 strip;
    strip.setAttribute(Qt::WA_DontShowOnScreen);
    strip.resize(width, 200);
    strip.setContent(&services.categories, 1);
    strip.resize(width, strip.maximumHeight());
    strip.show();
    app.processEvents();
    const QImage picture = strip.grab().toImage();
    if (!picture.save(commandLine.pictureFile(), "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(commandLine.pictureFile()));
    QTextStream(stdout) << services.categories.rowCount() << " categories, " << themes.size() << " maps\n";
    return 0;
}
