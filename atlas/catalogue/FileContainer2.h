#pragma once

#include "CReadContainer.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

// Qt face of a packed file container: names as QString (local 8-bit on the way in, UTF-8
// on the way out), entries as bytes or decoded pictures. Nothing is delivered while no
// container is open.
class FileContainer2
{
public:
    FileContainer2() = default;

    // False for an empty path (an open container stays open) and when the file cannot be
    // opened or is damaged (a different container open before is closed). Opening the
    // path that is open reads its index again.
    bool openFileContainer(const QString &path);
    void closeFileContainer();

    // As CReadContainer::GetFile; null while closed.
    char *getFile(const QString &name, char *buffer, int *size);
    // The entry decoded as a picture of `format` ("png", "jpg"); a null pixmap while
    // closed, for a missing entry and for bytes that do not decode.
    QPixmap getImageData(const QString &name, const QString &format);

    // Index records, names that occur twice included.
    int count() const;
    // Every record's stored (upper-cased) name in index order, duplicates included.
    QStringList getFileList() const;

private:
    CReadContainer m_container;
    bool m_open = false;
    QString m_fileName;
};
