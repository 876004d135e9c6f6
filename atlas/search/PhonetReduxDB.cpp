#include "PhonetReduxDB.h"

#include "RegisterHits.h"
#include "Sonderzeichen.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Runs one query of the register and hands its rows on; a failing statement gives none.
void collect(const RegisterQuery &statement, RegisterHits *hits)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!query.prepare(statement.statement))
        return;
    for (const QVariant &value : statement.values)
        query.addBindValue(value);
    if (!query.exec())
        return;
    while (query.next()) {
        hits->add(DBEntryExt(query.value(1).toString(), query.value(2).toInt(), query.value(0).toString(),
                             query.value(6).toString(), query.value(3).toString()));
    }
}

} // namespace

void PhonetReduxDB::sucheMitBypass(QString text, const QString &userText)
{
    preMap(&text);
    sucheDirekt(text, userText);
}

void PhonetReduxDB::sucheDirekt(const QString &text, const QString &userText)
{
    if (!m_result)
        return;
    const QString key = Sonderzeichen::phonetik(text);
    RegisterHits hits(text);
    if (indexed()) {
        for (const RegisterQuery &query : indexedQueries(key, text))
            collect(query, &hits);
    } else {
        collect(queryPhonetRedux(key, text, true), &hits);
    }
    hits.store(userText, m_result);
    m_registerIds.clear();
}
