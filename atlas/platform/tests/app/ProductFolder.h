#pragma once

#include <QString>
#include <QStringList>

// Builds the installed content of one atlas product below the shared public folder, as
// the product's file tables name it: the catalogue in the material folder, the theme
// files, and archives made with the system's zip.
class ProductFolder
{
public:
    ProductFolder(const QString &atlasId, const QString &materialFolder);

    QString themeFolder() const;
    QString materialFolder() const { return m_material; }

    // The catalogue and a skin that loads: the content counts as present.
    bool writeContent() const;
    // "colors.txt", "vz_titel.txt" and "sg_titel.txt" of the theme.
    bool writeTables() const;
    // A "res.dat" that is no layered picture.
    bool writeDamagedSkin() const;
    // A folder where "res.dat" should be: the reader cannot open it, whoever runs.
    bool blockSkin() const;
    // Zips `entries` (files made with the given folder prefix) into the archive path.
    static bool zipFiles(const QString &archive, const QString &folderName, const QStringList &entries);

    // "produkte.xml" in the shared public folder listing these atlas ids.
    static bool writeProductList(const QStringList &atlasIds);
    static QString publicFolder();
    // Writes the small sample product into the public folder (a copy of the test run's
    // shared one, or a run of the generator) and makes atlas 570310 the current product;
    // what went wrong when it fails, else empty.
    static QString writeSmallSample();
    // Forgets the settings and empties the shared and documents folders: a first start.
    static void resetRoots();
    // A first start with the small sample written; the generator's output when it fails.
    static QString writeFreshSmallSample();

private:
    QString m_atlasId;
    QString m_material;
};
