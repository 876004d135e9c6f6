#pragma once

#include "FileStructure.h"

#include <QString>

// Where the installation-wide data lies: the data folder D (settings and process-id
// file), the shared public folder P (product list, installation code file, themes), the
// platform theme T = P/Theme/Plattform and the program's resources. Files by id:
//   13 P/uninstall.conf   16 D/<app>.conf   17 D/<app>.pid   20 T/vz_neutral.png
//   23 T/res.dat   25 T/colors.txt   26 P/produkte.xml   30 P/index.dat
class PlattformFileStructure : public FileStructure
{
public:
    PlattformFileStructure() = default;

    // Fixes the data folder in use and fills the table; always true.
    bool init() override;

    // "." for a portable installation, or a folder found at start; empty: the default.
    void setDataDirectory(const QString &folder) { m_dataDirectory = folder; }
    QString dataDirectory() const { return m_dataDirectory; }

    // The data folder in use. The default one is created in any case; `create` also
    // creates an overridden one.
    QString defaultDataDirectory(bool create) const;

    // Only "Download" is known.
    QString path(const QString &name) const;

    static QString defaultPublicPath();
    static QString resourcenPath();
    // 7: the platform theme; any other value: the folder of all themes.
    static QString themePath(int which);

    QString filePath(int id) const;
    QString filePathIntern(const QString &name, int folderKind) const;

private:
    QString m_dataDirectory;
};
