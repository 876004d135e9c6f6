#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVector>

// A theme's colour table file as the atlas program reads it: one line per colour id with the
// id, a tab, red, green and blue separated by commas (and alpha where the colour is not
// opaque), and, where the entry has one, a tab and a remark.
class ThemeColourTable
{
public:
    struct Entry
    {
        int id;
        QColor colour;
        const char *remark; // null: the line ends after the colour
    };

    enum class LineEnd { Lf, CrLf };

    static QByteArray text(const QVector<Entry> &entries, LineEnd lineEnd);
    static bool write(const QString &path, const QVector<Entry> &entries, LineEnd lineEnd, QString *error);
};
