// samplegen: writes the sample atlas product from public geodata.
//   samplegen --out DIR [--resources DIR] [--small] [--geodata DIR] [--marble DIR] [--fonts DIR] [--jobs N]
//   samplegen --out DIR --catalogue-entries N [--geodata DIR]
//   samplegen --globe DIR      (alone or beside --out)
#include "SampleAtlas.h"
#include "CartoFonts.h"
#include "GlobeResources.h"
#include "SampleGenerator.h"
#include "GeoNamesPlaceReader.h"
#include "SampleLayout.h"
#include "SyntheticCatalogue.h"

#include <QCommandLineParser>
#include <QApplication>
#include <QHash>
#include <QTextStream>

#include <cstdio>

// Runs up to two jobs in one call: the globe resources first, then either the synthetic catalogue
// or the full product. Returns 2 when --out or the entry count is unusable, and 1 when a globe or
// catalogue step fails or --globe has an empty value. For the full product the generator's own
// result becomes the exit code.
int main(int argc, char **argv)
{
    // The scene files are written through QDom, which orders an element's attributes by
    // hash; a fixed seed keeps two runs byte-identical.
    qSetGlobalQHashSeed(0);
    // The generator draws into pictures only and must run without a display; the drawing of
    // a sample scene holds a note, which is a widget.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this object is constructed, so the environment variable
    // has to be set before.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("samplegen"));
    // Has to be set before the parser runs, because --version prints it.
    QCoreApplication::setApplicationVersion(QString::number(SampleAtlas::contentVersion()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the sample atlas product (atlas id %1) from the public geodata that scripts/bootstrap "
        "installs.").arg(SampleAtlas::atlasId()));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The data folder to write."),
                                 QStringLiteral("folder"));
    // Has no default value, so without the option the generator receives an empty folder name.
    const QCommandLineOption resources(QStringLiteral("resources"),
                                       QStringLiteral("Also write the font tableaux of the programs' resources "
                                                      "into this folder."),
                                       QStringLiteral("folder"));
    const QCommandLineOption small(QStringLiteral("small"), QStringLiteral("Tiny maps, for tests."));
    // The default is what value() returns when the option is missing; isSet() still reports false
    // then. The same holds for the marble, fonts and jobs options.
    const QCommandLineOption geodata(QStringLiteral("geodata"),
                                     QStringLiteral("Folder of the npm data packages (default %1).")
                                         .arg(SampleInputs::defaultGeodataFolder()),
                                     QStringLiteral("folder"), SampleInputs::defaultGeodataFolder());
    const QCommandLineOption marble(QStringLiteral("marble"),
                                    QStringLiteral("Folder of the globe data of marble-qt-data (default %1).")
                                        .arg(SampleInputs::defaultMarbleFolder()),
                                    QStringLiteral("folder"), SampleInputs::defaultMarbleFolder());
    const QCommandLineOption fonts(QStringLiteral("fonts"),
                                   QStringLiteral("Folder of the DejaVu fonts (default %1).")
                                       .arg(CartoFonts::defaultFolder()),
                                   QStringLiteral("folder"), CartoFonts::defaultFolder());
    const QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("Maps drawn at once (default: one per core)."),
                                  QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption catalogueEntries(
        QStringLiteral("catalogue-entries"),
        QStringLiteral("Write only a synthetic catalogue of this many entries made from the GeoNames places, "
                       "for measuring the catalogue reader."),
        QStringLiteral("count"));
    const QCommandLineOption globe(QStringLiteral("globe"),
                                   QStringLiteral("Write the globe program's resource folder into this folder."),
                                   QStringLiteral("folder"));
    parser.addOptions({out, resources, small, geodata, marble, fonts, jobs, catalogueEntries, globe});
    // Ends the program by itself for --help, --version and unknown options, so the code below sees
    // only options declared above.
    parser.process(app);

    // All messages go to the error stream, those of success included, and standard output is left
    // alone.
    QTextStream err(stderr);
    if (parser.isSet(globe)) {
        QString error;
        // The empty name is tested first, so nothing is written for it. The error text is still
        // empty in that case, which is how the message below tells it from a failed write.
        if (parser.value(globe).isEmpty()
            || !GlobeResources::write(parser.value(globe), SampleGenerator::stamp(), &error,
                                      parser.value(marble), parser.isSet(small))) {
            err << "samplegen: " << (error.isEmpty() ? QStringLiteral("--globe needs a folder") : error) << Qt::endl;
            return 1;
        }
        err << "samplegen: wrote the globe resources to " << parser.value(globe) << Qt::endl;
        // With --out present as well, the run goes on and writes the product too.
        if (!parser.isSet(out))
            return 0;
    }
    // Tested only now, because --globe is allowed alone. An --out with an empty value counts as
    // missing.
    if (!parser.isSet(out) || parser.value(out).isEmpty()) {
        err << "samplegen: --out FOLDER is required" << Qt::endl;
        return 2;
    }
    // This mode ends the run in each of its branches, so no maps are drawn and --small, --jobs and
    // --resources have no effect on it.
    if (parser.isSet(catalogueEntries)) {
        bool ok = false;
        const int entries = parser.value(catalogueEntries).toInt(&ok);
        // Text that is no number clears ok; 0 and negative counts are numbers and need the second
        // test.
        if (!ok || entries < 1) {
            err << "samplegen: --catalogue-entries needs a count of at least 1" << Qt::endl;
            return 2;
        }
        const SampleInputs inputs(parser.value(geodata), parser.value(marble), parser.value(fonts));
        GeoNamesPlaceReader places;
        QString error;
        const QString path = SampleLayout(parser.value(out)).productThemeFile(SampleAtlas::atlasId(), 8);
        // The places are read completely before the catalogue is written, so unreadable input
        // leaves an existing catalogue untouched.
        if (!places.read(inputs.places())) {
            err << "samplegen: " << places.errorString() << Qt::endl;
            return 1;
        }
        if (!SyntheticCatalogue::write(places.places(), entries, path, &error)) {
            err << "samplegen: " << error << Qt::endl;
            return 1;
        }
        err << "samplegen: wrote " << entries << " catalogue entries to " << path << Qt::endl;
        return 0;
    }
    SampleGenerator::Options options;
    options.outFolder = parser.value(out);
    options.resourcesFolder = parser.value(resources);
    options.small = parser.isSet(small);
    options.geodataFolder = parser.value(geodata);
    options.marbleFolder = parser.value(marble);
    options.fontFolder = parser.value(fonts);
    // Text that is no number becomes 0 here, the same value as the default.
    options.jobs = parser.value(jobs).toInt();
    // The generator reports through the same stream as the messages above.
    return SampleGenerator(options).run(err);
}
