/*
 * Resolves the files and folders of one atlas product from two pieces of state, the atlas id and
 * the material folder. setAtlasId comes first and takes the material folder from the stored
 * setting or the default; init then builds the id table, whose names contain the atlas id and the
 * language, so it has to run again after a change of id. Folders are joined to names only when a
 * path is asked for, so a new material folder takes effect at once. The existence checks can
 * switch the current atlas id as they run.
 */
#include "ProduktFileStructure.h"

#include "ApplicationServices.h"
#include "DirPrimitives.h"
#include "HelperFunction.h"
#include "MessageWidget.h"
#include "PlatformFileDialog.h"
#include "PlattformFileStructure.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char internalName[] = "vl";

QString programName()
{
    return QCoreApplication::applicationName();
}

QString joined(const QString &a, const QString &b)
{
    return a + QLatin1Char('/') + b;
}

QString defaultChooser(QWidget *parent, const QString &caption)
{
    return PlatformFileDialog::getExistingDirectory(parent, caption, QString(),
                                                    QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

int askUser(const QString &title, const QString &text)
{
    ApplicationServices *services = ApplicationServices::instance();
    MessageWidget *messages = services ? services->messageWidget() : nullptr;
    // Without services or a message widget the answer is Cancel, which ends the loop in
    // findMaterialPath instead of repeating it for ever.
    if (!messages)
        return QMessageBox::Cancel;
    return messages->information(services->parentWidget(), title, text,
                                 QMessageBox::Ok | QMessageBox::Cancel);
}

} // namespace

ProduktFileStructure::ProduktFileStructure()
    : m_produktSettings(std::make_unique<Settings>(QStringLiteral("produkt")))
    , m_chooser(defaultChooser)
{
}

ProduktFileStructure::~ProduktFileStructure() = default;

bool ProduktFileStructure::isValidAtlasId(const QString &atlasId)
{
    if (atlasId.size() != 6)
        return false;
    // Plain comparison admits only ASCII digits, where QChar::isDigit would also take those of
    // other scripts. 012345 passes, 12345 fails on its length and 12/456 on the slash.
    for (const QChar c : atlasId) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

void ProduktFileStructure::setAtlasId(const QString &atlasId)
{
    m_atlasId = atlasId;
    // The stored folder wins over the one in use; the default fills in only when both are empty.
    restoreData(atlasId);
    if (materialFolder.isEmpty())
        materialFolder = defaultMaterialPath();
}

// One "materialpath" serves every product; the atlas id selects no entry of its own.
void ProduktFileStructure::restoreData(const QString &)
{
    const QString stored = m_produktSettings->value(QStringLiteral("materialpath")).toString();
    if (!stored.isEmpty() && stored != materialFolder)
        materialFolder = stored;
}

void ProduktFileStructure::saveData(const QString &)
{
    // An unset folder is not written, so it cannot blank out a stored one.
    if (!materialFolder.isEmpty())
        m_produktSettings->setValue(QStringLiteral("materialpath"), materialFolder);
}

QString ProduktFileStructure::defaultMaterialPath()
{
    return QDir::toNativeSeparators(PlattformFileStructure::defaultPublicPath() + QStringLiteral("/Material"));
}

void ProduktFileStructure::setLanguage(const QString &code)
{
    if (m_productLanguage.isEmpty())
        return;
    m_productLanguage = code;
    // Only the translation entry depends on the language, so the rest of the table stays: en gives
    // vl_en.qm in the theme folder. init uses the same language when it rebuilds the table.
    files.insert(Translation, {QLatin1String(internalName) + QLatin1Char('_') + code + QStringLiteral(".qm"), 5});
}

bool ProduktFileStructure::init()
{
    // An invalid id leaves the earlier table in place.
    if (!hasValidAtlasId())
        return false;
    const QString a = m_atlasId;
    files.clear();
    files.insert(RegisterDatabase, {QStringLiteral("vl1_") + a + QStringLiteral(".db"), 4});
    files.insert(RegisterDescription, {QStringLiteral("vl1_") + a + QStringLiteral(".xml"), 4});
    files.insert(Thumbnails, {QStringLiteral("Thumbnails.zip"), 0});
    files.insert(PageThumbnails, {QStringLiteral("ThumbnailsSeiten.zip"), 0});
    files.insert(SignatureDescription, {QStringLiteral("vlicon.xml"), 4});
    files.insert(SignaturePictures, {QStringLiteral("vlicon.fc"), 4});
    files.insert(ProductScenes, {QStringLiteral("vlszenen.zip"), 6});
    files.insert(CategoryTable, {QStringLiteral("vz_titel.txt"), 5});
    files.insert(SubjectGroupTable, {QStringLiteral("sg_titel.txt"), 5});
    files.insert(MacStyleSheet, {QStringLiteral("skin_mac.qss"), 5});
    files.insert(SkinFile, {QStringLiteral("res.dat"), 5});
    files.insert(Translation, {QLatin1String(internalName) + QLatin1Char('_') + m_productLanguage + QStringLiteral(".qm"), 5});
    files.insert(ColourTable, {QStringLiteral("colors.txt"), 5});
    files.insert(PlaceholderThumbnail, {QStringLiteral("platzhalter_thumbnail.jpg"), 5});
    files.insert(PagePlaceholder, {QStringLiteral("T_platzhalter.ialpha"), 5});
    files.insert(DefaultMap, {QStringLiteral("default.idx"), 5});
    // The empty name makes filePath return the folder itself, with its trailing separator.
    files.insert(ResourceFolder, {QString(), 4});
    files.insert(LogoBar, {QStringLiteral("logo_leiste.png"), 5});
    return true;
}

QString ProduktFileStructure::userFolder(const QString &name) const
{
    // The folder hangs off the process's working directory, so changing that directory changes the
    // result.
    const QString path = QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/Benutzer/") + name);
    QDir().mkpath(path);
    return path;
}

QString ProduktFileStructure::path(const QString &name) const
{
    if (name == QLatin1String("Material"))
        return materialFolder;

    if (name == QLatin1String("ReduzurUvevev") || name == QLatin1String("ThumbnailsSeiten")
        || name == QLatin1String("Thumbnails") || name == QLatin1String("Ressourcen")) {
        const QString folder = QDir::toNativeSeparators(joined(materialFolder, name));
        // Of the four, only this folder is created here; the others are returned whether they
        // exist or not.
        if (name == QLatin1String("ReduzurUvevev")) {
            QDir().mkpath(folder);
            HelperFunction::setFullPermissions(folder);
        }
        return folder;
    }

    // These folders are shared by all products, so they work without a valid atlas id.
    if (name == QLatin1String("Download") || name == QLatin1String("Szenen")
        || name == QLatin1String("Screenshots")) {
        if (ApplicationServices::standalone())
            return userFolder(name);
        return DirPrimitives::getDir(QStandardPaths::DocumentsLocation, programName(), name, true);
    }

    if (!hasValidAtlasId())
        return QString();
    // In a standalone run the name Foo gives Benutzer/Foo/123456; otherwise the theme folder is
    // returned whatever the name.
    if (ApplicationServices::standalone())
        return userFolder(joined(name, m_atlasId));
    return themePath();
}

QString ProduktFileStructure::themePath() const
{
    // Without this check an empty id would give the parent folder of all themes.
    if (!hasValidAtlasId())
        return QString();
    return QDir::toNativeSeparators(PlattformFileStructure::defaultPublicPath() + QStringLiteral("/Theme/")
                                    + m_atlasId);
}

QString ProduktFileStructure::filePath(int id) const
{
    const FileEntry entry = files.value(id);
    return filePathIntern(entry.name, entry.folderKind);
}

QString ProduktFileStructure::filePathIntern(const QString &name, int folderKind) const
{
    switch (folderKind) {
    case 0:
        return joined(materialFolder, name);
    case 4:
        return QDir::toNativeSeparators(materialFolder + QStringLiteral("/Ressourcen/") + name);
    case 5: {
        const QString theme = themePath();
        // An empty theme has to stay empty; joining it would give a path at the file system root,
        // such as /res.dat.
        return theme.isEmpty() ? QString() : QDir::toNativeSeparators(joined(theme, name));
    }
    case 6:
        return QDir::toNativeSeparators(materialFolder + QStringLiteral("/ReduzurUvevev/") + name);
    default:
        return QString();
    }
}

void ProduktFileStructure::setFolderChooser(FolderChooser chooser)
{
    // Calling an empty std::function throws, so an empty chooser restores the default.
    m_chooser = chooser ? std::move(chooser) : FolderChooser(defaultChooser);
}

QString ProduktFileStructure::findMaterialPath(bool insist)
{
    const QString caption = QCoreApplication::translate("QObject", "Materialverzeichnis auswählen");
    for (;;) {
        ApplicationServices *services = ApplicationServices::instance();
        const QString folder = m_chooser(services ? services->parentWidget() : nullptr, caption);

        if (!folder.isEmpty()) {
            // The folder is not empty here, so this check does not call setAtlasId; the material
            // folder changes only after it has passed.
            if (existsContentFile(folder, m_atlasId)) {
                materialFolder = QDir::toNativeSeparators(folder);
                return materialFolder;
            }
            const int answer = askUser(programName(),
                                       QCoreApplication::translate(
                                           "QObject", "Bitte geben Sie ein gültiges Materialverzeichnis an."));
            if (answer != QMessageBox::Ok)
                return QString();
            continue;
        }

        // insist matters only when no folder was chosen: true asks before giving up, false returns
        // at once. An unsuitable folder leads to a question in both cases.
        if (!insist)
            return QString();
        const int answer = askUser(
            QCoreApplication::translate("QObject", "Achtung"),
            QCoreApplication::translate(
                "QObject",
                "Es wurde kein Materialverzeichnis angegeben. Bitte geben Sie ein gültiges Verzeichnis an."));
        if (answer != QMessageBox::Ok)
            return QString();
    }
}

bool ProduktFileStructure::existsContentFile(const QString &folder, const QString &atlasId)
{
    QString base = folder;
    if (base.isEmpty()) {
        // With no folder given, the check switches this object to the id and reloads the stored
        // material folder. This comes before validation, so an invalid id becomes the current one
        // too.
        setAtlasId(atlasId);
        base = materialFolder.isEmpty() ? defaultMaterialPath() : materialFolder;
    }
    if (!isValidAtlasId(atlasId))
        return false;
    return QFileInfo::exists(QDir::toNativeSeparators(
        base + QStringLiteral("/Ressourcen/vl1_") + atlasId + QStringLiteral(".xml")));
}

bool ProduktFileStructure::existsThemeFile(const QString &atlasId)
{
    // themePath reads the current id, so it has to be set first, and it stays set afterwards.
    setAtlasId(atlasId);
    const QString theme = themePath();
    return !theme.isEmpty() && QFileInfo::exists(QDir::toNativeSeparators(theme + QStringLiteral("/res.dat")));
}

bool ProduktFileStructure::existsContent(const QString &atlasId)
{
    // The theme is looked for only when the content file was found; either way atlasId is the
    // current id afterwards.
    return existsContentFile(QString(), atlasId) && existsThemeFile(atlasId);
}
