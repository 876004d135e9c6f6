// catalogue-dump <data folder> <atlas id> [--frames <page id>]...: brings up the atlas program's application core
// on a data folder laid out like the installation's shared public folder (as samplegen
// writes it), loads the product's catalogue through the catalogue manager and prints it,
// then the frame table of each page named with --frames.
#include "BasisApplication.h"
#include "CatalogueDump.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "VLMapManager.h"
#include "VLSgInfo.h"
#include "VLVzInfo.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kCatalogueFile = 8;
constexpr int kCategoryTable = 19;
constexpr int kSubjectGroupTable = 21;

// The application core without the services this tool never asks for: no unpacking, no
// start-up options.
class DumpApplication : public BasisApplication
{
public:
    using BasisApplication::BasisApplication;

    Unzip2 *unzip() override { return nullptr; }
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
    // The catalogue as the German program reads it (the subject groups have a table per
    // language), whatever the machine's language.
    qputenv("LC_ALL", "de_DE.UTF-8");
    DumpApplication application(QStringList(), argc, argv);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    QStringList framePages;
    for (int i = arguments.indexOf(QStringLiteral("--frames")); i > 0 && i + 1 < arguments.size();
         i = arguments.indexOf(QStringLiteral("--frames"))) {
        framePages << arguments.at(i + 1);
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
    }
    if (arguments.size() != 3 || arguments.contains(QStringLiteral("--frames"))
        || !ProduktFileStructure::isValidAtlasId(arguments.at(2))) {
        err << "usage: catalogue-dump <data folder> <atlas id> [--frames <page id>]..." << Qt::endl;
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
    VLSgInfo groups;
    groups.initialize(underData(dataFolder, files.filePath(kSubjectGroupTable)));
    VLMapManager manager;
    manager.setProdukt(&files);
    manager.setVzKeyFrom([&categories](const QString &name) { return categories.keyFrom(name); });
    manager.setSgMarkUsed([&groups](int number) { groups.markUsed(number); });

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
    CatalogueDump dump(manager, dataFolder);
    dump.setSubjectGroups(&groups);
    dump.write(out);
    for (const QString &page : qAsConst(framePages))
        dump.writeFrames(out, page, manager.getMapRectInfo(page));
    return 0;
}
