#pragma once

#include <QPixmap>
#include <QPointF>
#include <QString>

class QDataStream;
class QMimeData;

// The drag data of an exercise node (mime type "item/data"): everything a receiver needs to
// build the node again. The keyword itself travels as the drag's plain text. The fields go
// through QDataStream with its default settings, in this order.
struct NodePayload
{
    qint32 id = 0;
    QString name;
    // Where the node lay before it was dropped onto a target, else its own position.
    QPointF position;
    QString bezeichnung;
    bool hasPicture = false;
    QPixmap label;
    QPixmap picture;

    static const char *mimeType() { return "item/data"; }

    void write(QDataStream &stream) const;
    QByteArray toBytes() const;
    // Reads the seven fields; false, with the stream's status telling why, when they are
    // cut short or damaged.
    bool read(QDataStream &stream);
    bool fromBytes(const QByteArray &bytes);
    // Whether a drag may be taken as a node: it carries the node data and comes from a
    // widget of this program (text dragged in from other programs is no node).
    static bool isNodeDrag(const QMimeData *mime, const void *source);
};
