#pragma once

#include <QColor>
#include <QMap>
#include <QString>

// The process-wide colour table: the interface asks for colours by numeric id, the
// values come from the theme's "colors.txt" files of the installation.
class SCol
{
public:
    // Reads a colour table file. With `replace` false an id already in the table keeps
    // its colour (so within one file the first line of an id wins); with true the file's
    // colour replaces it. A missing or unreadable file changes nothing.
    static void init(const QString &path, bool replace);

    // The colour of an id; an invalid colour when the table has none.
    static QColor c(unsigned int id);

    static void reset();

private:
    static QMap<int, QColor> sColorMap;
};
