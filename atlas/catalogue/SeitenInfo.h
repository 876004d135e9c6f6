#pragma once

#include <QString>
#include <QStringList>

// One atlas page (a double page of the printed atlas): its id (atlas id, left and right
// page part), title, the maps on it in figure order with their titles, and its index
// number (-1 until known).
class SeitenInfo
{
public:
    QString id;
    QString titel;
    QStringList mapIds;
    QStringList kartenTitel;
    int vzId = -1;
};
