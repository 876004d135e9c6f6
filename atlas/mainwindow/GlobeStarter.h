#pragma once

#include <QString>

class QWidget;

// Hands a map to the globe program: writes the private hand-off file and then starts the
// globe program of a standalone installation with that file, or lets the desktop open the
// file, whose type the installation associates with the globe program.
class GlobeStarter
{
public:
    enum Result {
        Refused,        // the hand-off file was not written: nothing started or opened
        Started,        // the globe program was started with the file
        ProgramMissing, // standalone, but the globe program is not where it belongs
        Opened,         // the desktop took the file
        OpenFailed      // the desktop could not open the file
    };

    // `programFolder` is the atlas program's own folder; empty means the running one.
    explicit GlobeStarter(const QString &programFolder = QString());

    // Where the globe program of a standalone installation lies: in the folder beside the
    // atlas program's own folder.
    QString programPath() const;

    // Hands the map over. Missing program and failed opening are reported to the user in an
    // information box over `parent`; a file that could not be written only in the log. The
    // written file stays in every case.
    Result start(const QString &mapId, int variantCount, bool standalone, QWidget *parent = nullptr);

    // The hand-off file of the last start; empty when it was refused.
    QString handOffFile() const { return m_file; }

private:
    QString m_programFolder;
    QString m_file;
};
