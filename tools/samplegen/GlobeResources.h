#pragma once

#include <QDir>
#include <QImage>
#include <QString>

class SampleInputs;

// The resource folder of the globe program: the interface folders of the two display
// scales, the data folder and the program's style sheet. The globe program works in this
// folder (VELMORA_GLOBE_RESOURCES) and refuses to start without its style sheet.
class GlobeResources
{
public:
    static QString styleSheetPath() { return QStringLiteral("daten/Stylesheets/main.qss"); }
    // The item names of the layout aid, whitespace-separated.
    static QString adjustNamesPath() { return QStringLiteral("daten/objekte.txt"); }
    // The style sheet: the program's blue window colour RGB (8, 118, 178) with white text.
    static QByteArray styleSheet();

    // Writes the folder whole or not at all (see OutputFolder), stamped with `stamp`.
    // The start pictures show the globe from the day texture of marble-qt-data in `marbleFolder`.
    // `small` writes the level-0 base textures at 400 x 200 instead of 4000 x 2000.
    static bool write(const QString &folder, const QString &stamp, QString *error,
                      const QString &marbleFolder = QString(), bool small = false);
    // Writes the files into an existing folder.
    static bool writeInto(const QString &folder, QString *error, const QString &marbleFolder = QString(),
                          bool small = false);

    // The halo around the globe: transparent at both ends of the diagonal, light blue between.
    static QImage haloPicture();

private:
    // The graticule's label fonts of both display scales and the halo picture.
    static bool writeGraticule(const QDir &root, QString *error);
    // The night globe: the day and city-lights pictures and the two shader sources.
    static bool writeNightTime(const QDir &root, QString *error);
    static bool writeAdjustNames(const QDir &root, QString *error);
    // The preset configuration and settings the program copies into a new user's folder.
    static bool writeConfiguration(const QDir &root, QString *error);
    // Qt's own German translation with the catalogues it names, from the system's translations.
    static bool writeTranslations(const QDir &root, QString *error);
    // The seed fly paths, through the towns of the GeoNames places.
    static bool writeFlyPaths(const QDir &root, const SampleInputs &inputs, QString *error);
    // The layout labels of both languages and their eight fonts (GlobeLayoutLabels).
    static bool writeLayoutLabels(const QDir &root, const SampleInputs &inputs, QString *error);
};
