/*
 * Turns a node's drag data into bytes and back, and decides whether a drag counts as a node.
 */
#include "NodePayload.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

void NodePayload::write(QDataStream &stream) const
{
    // The stream holds no field names, so this order must match the one in read().
    stream << id << name << position << bezeichnung << hasPicture << label << picture;
}

QByteArray NodePayload::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(stream);
    return bytes;
}

bool NodePayload::read(QDataStream &stream)
{
    stream >> id >> name >> position >> bezeichnung >> hasPicture >> label >> picture;
    // On false some fields may already have been overwritten.
    return stream.status() == QDataStream::Ok;
}

bool NodePayload::fromBytes(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    return read(stream);
}

bool NodePayload::isNodeDrag(const QMimeData *mime, const void *source)
{
    return mime && source && mime->hasFormat(QLatin1String(mimeType()));
}
