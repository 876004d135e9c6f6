// search_probe <data folder> <atlas id> <query> [register id]: brings up the atlas
// program's application core on a data folder laid out like the installation's shared
// public folder (as samplegen writes it), loads the product's catalogue, opens its place
// register and runs one search with the catalogue, printing each class's count and first
// hits.
#include "BasisApplication.h"
#include "DBSuche2.h"
#include "PlattformFileStructure.h"
#include "ProduktFileStructure.h"
#include "SearchHitClass.h"
#include "VLMapManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kRegisterFile = 7;
// Limits the printed lines only: a class with 12 hits reports 12 and lists 5.
constexpr int kFirstHits = 5;

// Both overrides return null, so the application core runs here without an unzip object and
// without an options manager.
class ProbeApplication : public BasisApplication
{
public:
    using BasisApplication::BasisApplication;

    Unzip2 *unzip() override { return nullptr; }
    VLOptionenManager *optionenManager() override { return nullptr; }
};

// Moves a path from the default public folder to the same place below the data folder. With /pub
// as the default, /pub/a/b becomes <data folder>/a/b. A path outside the public folder would give
// a relative path starting with "..", and the result would leave the data folder.
QString underData(const QString &dataFolder, const QString &publicPath)
{
    return QDir::cleanPath(QDir(dataFolder).filePath(
        QDir(PlattformFileStructure::defaultPublicPath()).relativeFilePath(publicPath)));
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, whose constructor chooses the platform plugin. The
    // probe then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ProbeApplication application(QStringList(), argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    // The list includes the program name, so 4 or 5 entries mean three or four arguments. The size
    // tests come first because at(2) must not be reached on a shorter list.
    if (arguments.size() < 4 || arguments.size() > 5 || !ProduktFileStructure::isValidAtlasId(arguments.at(2))) {
        err << "usage: search_probe <data folder> <atlas id> <query> [register id]" << Qt::endl;
        return 2;
    }
    const QString dataFolder = arguments.at(1);
    ProduktFileStructure files;
    // The atlas id and the material path are set before init(), and filePath() is asked only
    // afterwards.
    files.setAtlasId(arguments.at(2));
    files.setMaterialPath(underData(dataFolder, ProduktFileStructure::defaultMaterialPath()));
    files.init();
    // Tested before the catalogue is loaded, so that a wrong folder or id fails at once and not
    // after a long wait.
    if (!QFileInfo(files.filePath(kRegisterFile)).isFile()) {
        err << "search_probe: no register " << files.filePath(kRegisterFile) << Qt::endl;
        return 1;
    }

    VLMapManager catalogue;
    catalogue.setProdukt(&files);
    QEventLoop loop;
    QObject::connect(&catalogue, &VLMapManager::signalMapManagerFinished, &loop, &QEventLoop::quit);
    // init() is put off until the loop runs. Called directly, it could emit the finished signal
    // before exec(), where quit() has no effect, and the loop would then wait for the timeout.
    QTimer::singleShot(0, &catalogue, &VLMapManager::init);
    // Gives up after five minutes. The code 1 tells the timeout from the finished signal, whose
    // quit() makes exec() return 0.
    QTimer::singleShot(300000, &loop, [&loop] { loop.exit(1); });
    if (loop.exec() != 0) {
        err << "search_probe: the catalogue did not load" << Qt::endl;
        return 1;
    }

    DBSuche2 engine;
    engine.setProduct(&files, &catalogue);
    QElapsedTimer timer;
    timer.start();
    engine.setupDatabase();
    if (!engine.isOpen()) {
        err << "search_probe: the register did not open" << Qt::endl;
        return 1;
    }
    out << "opened " << files.filePath(kRegisterFile) << " in " << timer.elapsed() << " ms" << Qt::endl;
    // Without the fourth argument the search gets an empty list of register ids.
    const QStringList ids = arguments.size() == 5 ? QStringList{arguments.at(4)} : QStringList();
    timer.restart();
    const DBSuche2::ResultTable *result = engine.sucheNach(arguments.at(3), ids, true);
    // Read before anything is printed, so that the output does not count towards the search time.
    const qint64 took = timer.elapsed();
    if (!result) {
        err << "search_probe: no search" << Qt::endl;
        return 1;
    }
    out << "searched \"" << arguments.at(3) << "\" in " << took << " ms" << Qt::endl;
    // Walks the integers from HitExact to HitKeyword inclusive, so a hit class is printed only if
    // its value lies in that range.
    for (int hitClass = HitExact; hitClass <= HitKeyword; ++hitClass) {
        const auto hits = result->value(hitClass);
        out << SearchHitClasses::label(hitClass).arg(hits.size()) << Qt::endl;
        for (int i = 0; i < hits.size() && i < kFirstHits; ++i)
            out << "    " << hits[i].second.displayName << "  [" << hits[i].first << "]" << Qt::endl;
    }
    return 0;
}
