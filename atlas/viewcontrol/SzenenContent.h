#pragma once

#include <QString>
#include <QStringList>

// What the atlas and map checks before loading need of a scene file: the atlas it was
// written for and the maps of all its views, in document order.
struct SzenenContent
{
    QString produkt;
    QString version;
    QStringList mapIds;
};
