#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The shared record of one blend group: every variant entry of the group points to the
// same record, and index i of each list belongs to the i-th variant.
class VariantenInfo
{
public:
    VariantenInfo() = default;

    qint32 anzahl = 0;        // number of variants
    QList<qint32> typen;      // view-mode codes
    qint32 position = 0;
    QStringList mapIds;
    QStringList files;        // picture containers
    QStringList layerFiles;
    QStringList legendeFiles;
    QStringList labels;       // each variant's map year
    QList<qint32> dates;
};
