#pragma once

#include "SampleInputs.h"

#include <QString>
#include <QVector>

class QTextStream;
class SampleLayout;
class SampleWriter;
struct GeoData;

// Writes the sample atlas product into a data folder: checks that every input package is
// there before anything is written, reads the geodata once, draws the maps side by side on
// a pool of threads, hands each to the writer and reports progress; the data folder
// appears only when every map was written.
class SampleGenerator
{
public:
    struct Options
    {
        QString outFolder;
        // When set, the font tableaux of the programs' resources are written there too.
        QString resourcesFolder;
        bool small = false;
        QString geodataFolder = SampleInputs::defaultGeodataFolder();
        QString marbleFolder = SampleInputs::defaultMarbleFolder();
        QString fontFolder;
        int jobs = 0; // 0: one per core
    };

    enum Result { Success = 0, Failed = 1, MissingInput = 2 };

    explicit SampleGenerator(const Options &options);

    // `log` receives progress and error lines.
    Result run(QTextStream &log);

    // The stamp of completed data folders: the generator and its content version.
    static QString stamp();

    // The pixel sizes of the font tableaux, and their names in the old and new forms.
    static QVector<int> tableauSizes();
    static QString oldTableauName(int pixelSize);
    static QString newTableauName(int pixelSize);



private:
    class Progress;

    bool writeFontTableaux(const QString &folder, QString *error) const;
    // The place register of the product, from the register's source and the countries.
    bool writeRegister(const GeoData &data, const SampleLayout &layout, Progress &progress,
                       QString *error) const;

    Options mOptions;
};
