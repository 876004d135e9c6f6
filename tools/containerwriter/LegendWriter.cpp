/*
 * Gathers a legend's lines and its other entries in memory, then hands them to a ContainerWriter
 * that lives only for one writeFile call. Nothing reaches the disk before that call, and it leaves
 * the gathered data as it was.
 */
#include "LegendWriter.h"

#include "ContainerWriter.h"

#include <QBuffer>

LegendWriter::LegendWriter(const QString &code)
    : m_code(code)
{
}

void LegendWriter::addLine(const QString &line, bool crlf)
{
    m_lines += line.toUtf8();
    m_lines += crlf ? "\r\n" : "\n";
}

QByteArray LegendWriter::encodePng(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "png"))
        return QByteArray();
    return bytes;
}

bool LegendWriter::addPicture(const QString &name, const QImage &picture)
{
    const QByteArray png = encodePng(picture);
    // A failed encoding arrives as an empty array, so the entry list is untouched when this
    // returns false.
    if (png.isEmpty())
        return false;
    addEntry(name + QStringLiteral(".png"), png);
    return true;
}

void LegendWriter::addEntry(const QString &name, const QByteArray &data)
{
    m_entries.append({name.toUtf8(), data});
}

bool LegendWriter::writeFile(const QString &path) const
{
    ContainerWriter container;
    if (!m_withoutLineFile && !container.addEntry(lineFileName().toUtf8(), m_lines))
        return false;
    for (const auto &entry : m_entries)
        if (!container.addEntry(entry.first, entry.second))
            return false;
    return container.writeFile(path);
}
