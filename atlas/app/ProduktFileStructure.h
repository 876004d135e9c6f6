#pragma once

#include "FileStructure.h"
#include "MapFileStructure.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class Settings;

// Where the data of one atlas product lies: content in the material folder M, theme files
// in the product's theme folder T, the user's scene and screenshot folders. Files by id:
//    7 M/Ressourcen/vl1_<id>.db     8 M/Ressourcen/vl1_<id>.xml   9 M/Thumbnails.zip
//   10 M/ThumbnailsSeiten.zip      11 M/Ressourcen/vlicon.xml    12 M/Ressourcen/vlicon.fc
//   18 M/ReduzurUvevev/vlszenen.zip 19 T/vz_titel.txt 21 T/sg_titel.txt 22 T/skin_mac.qss
//   23 T/res.dat 24 T/vl_<language>.qm 25 T/colors.txt 27 T/platzhalter_thumbnail.jpg
//   28 T/T_platzhalter.ialpha 31 T/default.idx 32 M/Ressourcen/ 33 T/logo_leiste.png
// The atlas id is the product's six-digit edition number; any other id counts as empty
// for paths, since it is joined into folder and file names.
class ProduktFileStructure : public MapFileStructure, public FileStructure
{
public:
    // Picks a folder for the user; an empty text when the user cancels.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &caption)>;

    // The product's files by id, for filePath (see above).
    enum File {
        RegisterDatabase = 7,
        RegisterDescription = 8,
        Thumbnails = 9,
        PageThumbnails = 10,
        SignatureDescription = 11,
        SignaturePictures = 12,
        ProductScenes = 18,
        CategoryTable = 19,
        SubjectGroupTable = 21,
        MacStyleSheet = 22,
        SkinFile = 23,
        Translation = 24,
        ColourTable = 25,
        PlaceholderThumbnail = 27,
        PagePlaceholder = 28,
        DefaultMap = 31,
        ResourceFolder = 32,
        LogoBar = 33,
    };

    ProduktFileStructure();
    ~ProduktFileStructure() override;

    void setAtlasId(const QString &atlasId);
    QString atlasId() const { return m_atlasId; }
    void restoreData(const QString &atlasId);
    void saveData(const QString &atlasId);
    static QString defaultMaterialPath();

    void setLanguage(const QString &code);
    QString language() const { return m_productLanguage; }

    bool init() override;
    QString path(const QString &name) const;
    QString themePath() const;
    QString filePath(int id) const;
    QString filePathIntern(const QString &name, int folderKind) const;

    // Asks the user for the material folder until one holds the product's content, or
    // the user gives up (empty text). The caller saves the folder.
    QString findMaterialPath(bool insist);
    void setFolderChooser(FolderChooser chooser);
    // Asks the user for a folder through the chooser; empty when none was chosen.
    QString chooseFolder(QWidget *parent, const QString &caption) const { return m_chooser(parent, caption); }

    bool existsContentFile(const QString &folder, const QString &atlasId);
    bool existsContent(const QString &atlasId);
    bool existsThemeFile(const QString &atlasId);

    static bool isValidAtlasId(const QString &atlasId);

private:
    bool hasValidAtlasId() const { return isValidAtlasId(m_atlasId); }
    QString userFolder(const QString &name) const;

    QString m_productLanguage = QStringLiteral("de");
    QString m_atlasId;
    std::unique_ptr<Settings> m_produktSettings;
    FolderChooser m_chooser;
};
