/*
 * Opens a packed container and hands out its entries as bytes or pictures. The open flag decides
 * whether getFile, and through it getImageData, delivers anything; the count and the name list
 * come straight from the container's index, which is why a failed open also closes the container.
 */
#include "FileContainer2.h"

#include <memory>

bool FileContainer2::openFileContainer(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Only a change of path closes first; the same path goes straight to OpenContainer.
    if (m_open && m_fileName != path)
        closeFileContainer();
    m_fileName = path;
    m_open = m_container.OpenContainer(path.toLocal8Bit().constData());
    // A closed wrapper holds no index, not even one kept from an earlier open.
    if (!m_open)
        m_container.CloseContainer();
    return m_open;
}

void FileContainer2::closeFileContainer()
{
    m_container.CloseContainer();
    m_open = false;
}

char *FileContainer2::getFile(const QString &name, char *buffer, int *size)
{
    if (!m_open)
        return nullptr;
    return m_container.GetFile(name.toLocal8Bit().constData(), buffer, size);
}

QPixmap FileContainer2::getImageData(const QString &name, const QString &format)
{
    QPixmap picture;
    int size = 0;
    // The returned array belongs to this function and is released with delete[] once the picture
    // is decoded.
    const std::unique_ptr<char[]> data(getFile(name, nullptr, &size));
    if (data) {
        const QByteArray formatName = format.toLocal8Bit();
        picture.loadFromData(reinterpret_cast<const uchar *>(data.get()), uint(size),
                             formatName.constData(), Qt::AutoColor);
    }
    return picture;
}

int FileContainer2::count() const
{
    return m_container.GetNumRecords();
}

QStringList FileContainer2::getFileList() const
{
    QStringList names;
    names.reserve(count());
    for (const SFsrcRecord &record : m_container.GetRecords())
        names.append(QString::fromUtf8(record.name.data(), int(record.name.size())));
    return names;
}
