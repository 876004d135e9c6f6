#pragma once

#include "PhonetRedux.h"

#include "DBEntry.h"

#include <QList>
#include <QMap>
#include <QPair>

// Runs the register query and sorts its rows into the register hit classes 0-3 of a result
// map it does not own.
class PhonetReduxDB : public PhonetRedux
{
public:
    using ResultTable = QMap<int, QList<QPair<QString, DBEntry>>>;

    void setResult(ResultTable *result) { m_result = result; }
    ResultTable *result() const { return m_result; }

    // Applies pre_map to its own copy of text, then searches with it.
    void sucheMitBypass(QString text, const QString &userText);
    // text: the folded, upper-cased, pre-mapped query; userText: the query as typed. Stores
    // the classes 0-3 (empty lists included) and empties the register-id filter.
    void sucheDirekt(const QString &text, const QString &userText);

private:
    ResultTable *m_result = nullptr;
};
