#pragma once

#include "DBEntry.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// The search in the loaded catalogue, second base of the catalogue manager: it writes its
// hits into the search window's result table, which it does not own.
class VLMapSuche
{
public:
    using ResultTable = QMap<int, QList<QPair<QString, DBEntry>>>;

    void setResult(ResultTable *result) { m_result = result; }
    ResultTable *result() const { return m_result; }

protected:
    ResultTable *m_result = nullptr;
};
