#pragma once

#include <QString>

class QWidget;

// Hands a map to the globe program: writes the private hand-off file and then starts the
// globe program of a standalone installation with that file, or lets the desktop open the
// file, whose type the installation associates with the globe program. Where the desktop
// knows no program for the file's type (a build run in place, a desktop without the
// installed association), the globe program installed beside the atlas program gets the
// file instead.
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

    // Where the globe program lies: in the folder beside the atlas program's own folder.
    QString programPath() const;

    // The MIME type of the hand-off file, under which the installation associates it with
    // the globe program.
    static QString handOffMimeType() { return QStringLiteral("application/x-velmora-handoff"); }
    // Whether the desktop names a program for the hand-off file's type.
    static bool desktopKnowsHandOff();

    // Hands the map over. Missing program and failed opening are reported to the user in an
    // information box over `parent`; a file that could not be written only in the log. The
    // written file stays in every case.
    Result start(const QString &mapId, int variantCount, bool standalone, QWidget *parent = nullptr);

    // The hand-off file of the last start; empty when it was refused.
    QString handOffFile() const { return m_file; }

private:
    // Starts the globe program beside the atlas program with the file; false when it is
    // not there or does not start.
    bool startProgram();

    QString m_programFolder;
    QString m_file;
};
