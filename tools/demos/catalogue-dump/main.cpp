// catalogue-dump <data folder> <atlas id>: brings up the atlas program's application core
// on a data folder laid out like the installation's shared public folder (as samplegen
// writes it), loads the product's catalogue through the catalogue manager and prints it.
#include "BasisApplication.h"
#include "CatalogueDump.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "VLVzInfo.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kCatalogueFile = 8;
constexpr int kCategoryTable = 19;

// The application core without the services this tool never asks for: no unpacking, no
// updates, no start-up options.
class DumpApplication : public BasisApplication
{
public:
    using BasisApplication::BasisApplication;

    Unzip2 *unzip() override { return nullptr; }
    UpdateManager *updateManager() override { return nullptr; }
    VLOptionenManager *optionenManager() override { return nullptr; }
};

// A path of the installation's shared public folder, placed below the data folder.
QString underData(const QString &dataFolder, const QString &publicPath)
{
    return QDir::cleanPath(QDir(dataFolder).filePath(
        QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DumpApplication application(QStringList(), argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 || !ProduktFileStructure::isValidAtlasId(arguments.at(2))) {
        err << "usage: catalogue-dump <data folder> <atlas id>" << Qt::endl;
        return 2;
    }
    const QString dataFolder = arguments.at(1);
    ProduktFileStructure files;
    files.setAtlasId(arguments.at(2));
    files.setMaterialPath(underData(dataFolder, ProduktFileStructure::defaultMaterialPath()));
    files.init();
    const QString catalogue = files.filePath(kCatalogueFile);
    if (!QFileInfo(catalogue).isFile()) {
        err << "catalogue-dump: no catalogue " << catalogue << Qt::endl;
        return 1;
    }

    // The index categories of the product's table, extended by the catalogue's main themes.
    VLVzInfo categories;
    categories.initialize(underData(dataFolder, files.filePath(kCategoryTable)));
    VLMapManager manager;
    manager.setProdukt(&files);
    manager.setVzKeyFrom([&categories](const QString &name) { return categories.keyFrom(name); });

    QEventLoop loop;
    QObject::connect(&manager, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &manager, &VLMapManager::init);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    deadline.start(300000);
    if (loop.exec() != 0) {
        err << "catalogue-dump: the catalogue did not load" << Qt::endl;
        return 1;
    }

    QTextStream out(stdout);
    CatalogueDump(manager, dataFolder).write(out);
    return 0;
}
