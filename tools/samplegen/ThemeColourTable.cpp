/*
 * Turns colour entries into tab-separated text lines and saves them, with the caller choosing the
 * line end.
 */
#include "ThemeColourTable.h"

#include <QSaveFile>

// Id 7 with the colour 10, 20, 30 gives "7", a tab and "10,20,30"; an alpha of 128 adds ",128".
// The last line also gets its line end, and an empty list gives an empty text.
QByteArray ThemeColourTable::text(const QVector<Entry> &entries, LineEnd lineEnd)
{
    const QByteArray end = lineEnd == LineEnd::CrLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray text;
    for (const Entry &entry : entries) {
        text += QByteArray::number(entry.id) + '\t' + QByteArray::number(entry.colour.red()) + ','
            + QByteArray::number(entry.colour.green()) + ',' + QByteArray::number(entry.colour.blue());
        if (entry.colour.alpha() != 255)
            text += ',' + QByteArray::number(entry.colour.alpha());
        if (entry.remark)
            text += '\t' + QByteArray(entry.remark);
        text += end;
    }
    return text;
}

bool ThemeColourTable::write(const QString &path, const QVector<Entry> &entries, LineEnd lineEnd, QString *error)
{
    QSaveFile file(path);
    // The file is opened without the Text flag, so the chosen line ends are written unchanged on
    // every platform.
    if (!file.open(QIODevice::WriteOnly) || file.write(text(entries, lineEnd)) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
