#pragma once

#include <QPixmap>
#include <QString>

// What the scene browser shows of a scene file without loading it; also the title,
// description and preview handed to the writer.
struct SzenenDetails
{
    QString filePath;
    QString titel;
    QString description;
    QString produkt;
    QString version;
    // Null when the file has none or it cannot be decoded.
    QPixmap preview;
    // "scene" elements anywhere in the document.
    int sceneCount = 0;

    void reset()
    {
        *this = SzenenDetails();
    }
};
