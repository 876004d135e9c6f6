/*
 * Passes a colour table to SCol through a temporary file, closed first so that the buffered lines
 * are on disk when SCol reads them.
 */
#include "DemoColours.h"

#include "SCol.h"

#include <QTemporaryFile>

void useDemoColours(const QByteArray &table)
{
    QTemporaryFile file;
    if (!file.open())
        return;
    file.write(table);
    file.close();
    SCol::init(file.fileName(), true);
}
