#include "GlobeResources.h"

#include "CartoFonts.h"
#include "GlobeAttribution.h"
#include "GlobePrintLogo.h"
#include "FontTableau.h"
#include "GlobeBaseTextures.h"
#include "GeoNamesPlaceReader.h"
#include "GlobeFlyPaths.h"
#include "GlobeInterface.h"
#include "GlobeLevel3Tiles.h"
#include "GlobeSymbols.h"
#include "GlobeToolIcons.h"
#include "OutputFolder.h"
#include "SampleInputs.h"
#include "TownFonts.h"
#include "GlobeLayoutLabels.h"
#include "TopoJsonReader.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QLibraryInfo>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <cmath>

QByteArray GlobeResources::styleSheet()
{
    return QByteArrayLiteral(
        "/* The globe program's dialogs: its blue with white text. */\n"
        "QWidget {\n"
        "    background-color: rgb(8, 118, 178);\n"
        "    color: white;\n"
        "}\n"
        "QLineEdit, QTextEdit, QListView, QTableView, QTreeView {\n"
        "    background-color: white;\n"
        "    color: rgb(8, 118, 178);\n"
        "}\n"
        "QPushButton {\n"
        "    background-color: rgb(4, 90, 140);\n"
        "    border: 1px solid white;\n"
        // The forms give many buttons a fixed width for captions that just fit and a height
        // of 22 pixels; wider padding would clip them (4 pixels cut the descenders).
        "    padding: 2px 2px;\n"
        "}\n"
        "QPushButton:pressed {\n"
        "    background-color: rgb(2, 60, 100);\n"
        "}\n"
        // A button that cannot be pressed, such as the cancel of a compulsory choice, looks so.
        "QPushButton:disabled {\n"
        "    color: rgb(120, 170, 205);\n"
        "    border-color: rgb(120, 170, 205);\n"
        "}\n"
        // The tools dialog shows its chosen stroke width and draw mode as the one flat button
        // of each row.
        "QPushButton:flat {\n"
        "    background-color: rgb(2, 60, 100);\n"
        "    border: 2px solid rgb(250, 200, 0);\n"
        "}\n"
        // The dialogs' forms leave these buttons without a caption: their pictures come
        // from here (GlobeMenuIcons::buttonPictures). The title strip's two lie flat on it.
        "QPushButton#hideButton, QPushButton#closeButton {\n"
        "    background-color: transparent;\n"
        "    border: none;\n"
        "    padding: 0px;\n"
        "}\n"
        "QPushButton#hideButton:hover, QPushButton#closeButton:hover {\n"
        "    background-color: rgb(4, 90, 140);\n"
        "}\n"
        "QPushButton#hideButton { image: url(daten/buttons/titel_falten.png); }\n"
        "QPushButton#hideButton:checked { image: url(daten/buttons/titel_entfalten.png); }\n"
        "QPushButton#closeButton { image: url(daten/buttons/titel_schliessen.png); }\n"
        // The tools dialog draws its own pictures on these; the two dialogs that share
        // their names do not.
        "CQtMaterialDialog QPushButton#buttonScalePlus,\n"
        "CQtSymbolEigenschaftenDialog QPushButton#buttonScalePlus { image: url(daten/buttons/groesser.png); }\n"
        "CQtMaterialDialog QPushButton#buttonScaleMinus,\n"
        "CQtSymbolEigenschaftenDialog QPushButton#buttonScaleMinus { image: url(daten/buttons/kleiner.png); }\n"
        "CQtSymbolEigenschaftenDialog QPushButton#buttonRotateLeft { image: url(daten/buttons/links_drehen.png); }\n"
        "CQtSymbolEigenschaftenDialog QPushButton#buttonRotateRight { image: url(daten/buttons/rechts_drehen.png); }\n");
}

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

QImage GlobeResources::haloPicture()
{
    // The ring samples the picture along its diagonal, from the globe's edge outwards:
    // transparent, then a light blue of about alpha 0.6, then transparent again.
    const int size = 64;
    QImage picture(size, size, QImage::Format_RGBA8888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double t = (x + y) / (2.0 * (size - 1));
            const int alpha = int(std::lround(153 * std::sin(M_PI * t)));
            picture.setPixelColor(x, y, QColor(150, 200, 255, alpha));
        }
    }
    return picture;
}

bool GlobeResources::writeGraticule(const QDir &root, QString *error)
{
    const QString small = root.filePath(QStringLiteral("Resource1x/Fonts"));
    const QString large = root.filePath(QStringLiteral("Resource2x/Fonts"));
    if (!QDir().mkpath(small) || !QDir().mkpath(large)) {
        *error = QStringLiteral("cannot create the font folders in %1").arg(root.path());
        return false;
    }
    // The degree labels: one glyph per Latin-1 byte, 176 the degree sign.
    if (!FontTableau(CartoFonts::regular(13)).writeOldForm(small, QStringLiteral("Gradnetz"), error))
        return false;
    const FontTableau retina(CartoFonts::regular(32));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        retina.picture().save(&buffer, "PNG");
    }
    QByteArray halo;
    {
        QBuffer buffer(&halo);
        buffer.open(QIODevice::WriteOnly);
        haloPicture().save(&buffer, "PNG");
    }
    return writeBytes(QDir(large).filePath(QStringLiteral("verdana_32.png")), png, error)
        && writeBytes(QDir(large).filePath(QStringLiteral("verdana_32.bin")), retina.pixelTable(), error)
        && writeBytes(root.filePath(QStringLiteral("Resource1x/halo5.png")), halo, error);
}

bool GlobeResources::writeInto(const QString &folder, QString *error, const QString &marbleFolder, bool small)
{
    const QDir root(folder);
    for (const char *name : {"Resource1x", "Resource2x", "daten/Stylesheets"}) {
        if (!root.mkpath(QLatin1String(name))) {
            *error = QStringLiteral("cannot create %1").arg(root.filePath(QLatin1String(name)));
            return false;
        }
    }
    QSaveFile sheet(root.filePath(styleSheetPath()));
    if (!sheet.open(QIODevice::WriteOnly) || sheet.write(styleSheet()) < 0 || !sheet.commit()) {
        *error = QStringLiteral("cannot write %1").arg(sheet.fileName());
        return false;
    }
    const QString marble = marbleFolder.isEmpty() ? SampleInputs::defaultMarbleFolder() : marbleFolder;
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), marble, CartoFonts::defaultFolder());
    return writeAdjustNames(root, error) && writeConfiguration(root, error) && writeTranslations(root, error)
        && writeGraticule(root, error)
        && TownFonts::write(root, error) && writeNightTime(root, error)
        && GlobeInterface(inputs.dayTexture()).write(root, error) && GlobeBaseTextures::write(root, inputs, small, error)
        && GlobeLevel3Tiles::write(root, marble, error) && GlobeAttribution::write(root, error)
        && GlobePrintLogo::write(root, error)
        && writeFlyPaths(root, inputs, error) && writeLayoutLabels(root, inputs, error)
        && GlobeSymbols::write(root, error) && GlobeToolIcons::write(root, error);
}

bool GlobeResources::writeLayoutLabels(const QDir &root, const SampleInputs &inputs, QString *error)
{
    TopoJsonReader world;
    if (!world.read(inputs.countries50m())) {
        *error = world.errorString();
        return false;
    }
    return GlobeLayoutLabels::write(root, world.topology(), error);
}

bool GlobeResources::writeNightTime(const QDir &root, QString *error)
{
    const QString pictures = root.filePath(QStringLiteral("daten/nighttime/grafiken"));
    const QString shaders = root.filePath(QStringLiteral("daten/nighttime/shader"));
    if (!QDir().mkpath(pictures) || !QDir().mkpath(shaders)) {
        *error = QStringLiteral("cannot create the night-time folders in %1").arg(root.path());
        return false;
    }
    // The globe data pictures are equirectangular JPEGs of 2700 x 1350 already: copied as they are.
    const SampleInputs inputs(SampleInputs::defaultGeodataFolder(), SampleInputs::defaultMarbleFolder(), QString());
    const QString shaderSources = QStringLiteral(VELMORA_SOURCE_DIR "/resources/globe/nighttime/shader");
    const std::pair<QString, QString> copies[] = {
        {inputs.dayTexture(), QDir(pictures).filePath(QStringLiteral("day.jpg"))},
        {inputs.cityLights(), QDir(pictures).filePath(QStringLiteral("night.jpg"))},
        {QDir(shaderSources).filePath(QStringLiteral("night.vert")), QDir(shaders).filePath(QStringLiteral("night.vert"))},
        {QDir(shaderSources).filePath(QStringLiteral("night.frag")), QDir(shaders).filePath(QStringLiteral("night.frag"))},
    };
    for (const auto &copy : copies) {
        QFile source(copy.first);
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1 (scripts/bootstrap installs the globe data)").arg(copy.first);
            return false;
        }
        if (!writeBytes(copy.second, source.readAll(), error))
            return false;
    }
    return true;
}

// The names the layout aid of the globe steps through: the main controls of the interface.
bool GlobeResources::writeFlyPaths(const QDir &root, const SampleInputs &inputs, QString *error)
{
    GeoNamesPlaceReader places;
    if (!places.read(inputs.places())) {
        *error = places.errorString();
        return false;
    }
    return GlobeFlyPaths::write(root, places.places(), error);
}

bool GlobeResources::writeAdjustNames(const QDir &root, QString *error)
{
    static const char *const kNames[] = {"MenuButton",   "ToolsButton", "ProfileButton", "FlypathBt",
                                         "AutoRotateBt", "ResetNorthBt", "ResetAngleBt",  "ZoomSlider",
                                         "KippSlider",   "TurnSlider",  "RavaveRing",    "SchulsuchButton",
                                         "HilfeButton"};
    QByteArray text;
    for (const char *name : kNames)
        text += QByteArray(name) + '\n';
    return writeBytes(root.filePath(adjustNamesPath()), text, error);
}

bool GlobeResources::writeConfiguration(const QDir &root, QString *error)
{
    // The servers are the loopback stand-ins, so a start of the sample sends nothing
    // beyond this machine.
    const QByteArray config = "ATLASCODE\tINT\t570310\n"
                              "LANGUAGE\tSTR\tGER\n"
                              "LOCALMAPS\tINT\t0\n"
                              "GLOBESERVER\tSTR\t127.0.0.1\n"
                              "MAPXMLSERVER\tSTR\t127.0.0.1\n"
                              "SATSERVER\tSTR\t127.0.0.1\n";
    // The first view: the satellite image over Europe and Africa with the graticule, the
    // towns and their names, stars, halo and the centre cross.
    QByteArray settings = "Landscape\tINT\t1\n"
                          "Longitude\tDBL\t-100\n"
                          "Latitude\tDBL\t-30\n"
                          "LinkMode\tINT\t0\n";
    for (const char *button : {"LegGradnetzBt", "Leg3MillionBt", "Leg1bis3MillBt", "Leg500000Bt", "Leg100000Bt",
                               "LegCapitals1Bt", "LegTownNames", "Opt_Interactions", "Opt_Halo", "Opt_Cross",
                               "Opt_Stars"})
        settings += QByteArray(button) + "\tINT\t1\n";
    return writeBytes(root.filePath(QStringLiteral("daten/config3.txt")), config, error)
        && writeBytes(root.filePath(QStringLiteral("daten/settings3.txt")), settings, error)
        && writeBytes(root.filePath(QStringLiteral("daten/settings3_intel.txt")), settings, error);
}

bool GlobeResources::writeTranslations(const QDir &root, QString *error)
{
    // "qt_de.qm" only names the catalogues of the Qt modules; the program loads it from
    // "daten/translations", so they go beside it.
    const QDir system(QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    const QString target = root.filePath(QStringLiteral("daten/translations"));
    if (!QDir().mkpath(target)) {
        *error = QStringLiteral("cannot create %1").arg(target);
        return false;
    }
    for (const char *name : {"qt_de.qm", "qtbase_de.qm", "qtscript_de.qm", "qtmultimedia_de.qm", "qtxmlpatterns_de.qm"}) {
        QFile source(system.filePath(QLatin1String(name)));
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1 (scripts/bootstrap installs qttranslations5-l10n)")
                         .arg(source.fileName());
            return false;
        }
        if (!writeBytes(QDir(target).filePath(QLatin1String(name)), source.readAll(), error))
            return false;
    }
    return true;
}

bool GlobeResources::write(const QString &folder, const QString &stamp, QString *error, const QString &marbleFolder,
                           bool small)
{
    OutputFolder output(folder);
    return output.prepare(error) && writeInto(output.stagingPath(), error, marbleFolder, small)
        && output.commit(stamp, error);
}
