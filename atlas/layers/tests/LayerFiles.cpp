/*
 * Writes test descriptions into the temporary folder; a file that cannot be opened gives an empty
 * path.
 */
#include "LayerFiles.h"

#include <QFile>

LayerFiles::LayerFiles() = default;

QString LayerFiles::write(const QString &name, const QString &xml) const
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(xml.toUtf8());
    // Leaving the function closes and flushes the file, so the caller can read it at once.
    return path;
}

QString LayerFiles::writeLayers(const QString &name, const QString &chapters) const
{
    return write(name, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layers>\n") + chapters
                           + QStringLiteral("\n</layers>\n"));
}
