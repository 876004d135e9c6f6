#pragma once

#include <QByteArray>
#include <QString>

// A file the desktop asks the program to open (a hand-off file of the atlas program). The
// name waits in GlobalArg1 until run mode begins; in run mode it is opened at once.
class CFileOpenRequest
{
public:
    // Keeps the name (replacing a waiting one) and opens it when the main widget runs.
    void Handle(const QString &fileName);

private:
    QByteArray mFileName; // what GlobalArg1 points to, in the file system's encoding
};
