#include "PhonetRedux.h"

#include "NMetaphoneSql.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kColumns = QStringLiteral("anzeigename, registerid, signaturenCode, sucheingabe, id, sucheingabe_phon, polygon ");

QString metaphoneKey(const QString &text)
{
    return QString::fromLatin1(QByteArray::fromStdString(NMetaphoneSql::getMetaphoneUTF8(text.toStdString())));
}

// The register-id filter: " (registerid = ? OR ...) AND" with its values, or nothing.
QString registerIdFilter(const QStringList &ids, QVariantList *values)
{
    if (ids.isEmpty())
        return QString();
    QStringList items;
    for (const QString &id : ids) {
        items << QStringLiteral("registerid = ?");
        *values << id;
    }
    return QStringLiteral(" (%1) AND").arg(items.join(QStringLiteral(" OR ")));
}

} // namespace

void PhonetRedux::preMap(QString *text) const
{
    QSqlQuery query;
    if (!query.exec(QStringLiteral("SELECT pre_map_in, pre_map_out FROM pre_map")))
        return;
    while (query.next()) {
        const QString in = query.value(0).toString();
        // An empty pattern would be found between every two letters.
        if (in.isEmpty() || !text->contains(in, Qt::CaseInsensitive))
            continue;
        text->replace(in, query.value(1).toString(), Qt::CaseInsensitive);
    }
}

RegisterQuery PhonetRedux::queryPhonetRedux(const QString &key, const QString &text, bool metaphoneForm) const
{
    QVariantList filterValues;
    const QString filter = registerIdFilter(m_registerIds, &filterValues);
    const QString like = QStringLiteral("%") + text + QStringLiteral("%");
    QVariant keyValue;
    if (metaphoneForm)
        keyValue = metaphoneKey(text);
    else
        keyValue = QStringLiteral("%") + key + QStringLiteral("%");
    const QString match = metaphoneForm ? QStringLiteral(" ((metaphone(sucheingabe) = ?) OR (sucheingabe LIKE ?))")
                                        : QStringLiteral(" ((sucheingabe_phon LIKE ?) OR (sucheingabe LIKE ?))");
    const QString head = QStringLiteral("SELECT ") + kColumns;
    const auto body = [&](const QString &table) { return QStringLiteral("FROM %1 WHERE%2%3").arg(table, filter, match); };
    const QVariantList bodyValues = filterValues + QVariantList{keyValue, like};

    RegisterQuery query;
    if (m_baseProduct) {
        query.statement = head + body(partAlias() + QLatin1Char('.') + registerTable()) + QStringLiteral(" UNION ALL ");
        query.values = bodyValues;
    }
    query.statement += head + body(registerTable());
    query.values += bodyValues;
    return query;
}

bool PhonetRedux::indexed() const
{
    return m_index.contains(QStringLiteral("main")) && (!m_baseProduct || m_index.contains(partAlias()));
}

QList<RegisterQuery> PhonetRedux::indexedQueries(const QString &text) const
{
    QList<RegisterQuery> queries;
    if (!indexed())
        return queries;
    const QString like = QStringLiteral("%") + text + QStringLiteral("%");
    const bool trigrams = RegisterIndex::trigramsApply(like);
    QStringList databases;
    if (m_baseProduct)
        databases << partAlias();
    databases << QStringLiteral("main");
    for (const QString &database : databases) {
        const RegisterIndex::Tables &index = m_index[database];
        const QString names = index.qualified(index.names);
        RegisterQuery query;
        const QString filter = registerIdFilter(m_registerIds, &query.values);
        // The rows of the key and the rows whose text holds the pattern, which the trigram
        // index narrows down to those that hold its trigrams; the LIKE has the last word, as
        // it has in the row-by-row statement. Table order, as the row-by-row scan returns
        // the rows.
        QString substring = QStringLiteral("sucheingabe LIKE ?");
        if (trigrams) {
            substring = QStringLiteral("rid IN (SELECT rowid FROM %1 WHERE sucheingabe LIKE ?) AND ").arg(index.qualified(index.trigrams))
                        + substring;
        }
        // The columns of the row-by-row statement at their places; the two that no hit
        // takes are left unread.
        query.statement = QStringLiteral("SELECT anzeigename, registerid, signaturenCode, sucheingabe, NULL, NULL, polygon "
                                         "FROM %1 WHERE%2 rowid IN (SELECT rid FROM %3 WHERE key = ? "
                                         "UNION ALL SELECT rid FROM %3 WHERE %4) ORDER BY rowid")
                              .arg(database + QLatin1Char('.') + registerTable(), filter, names, substring);
        query.values << metaphoneKey(text) << like;
        if (trigrams)
            query.values << like;
        queries << query;
    }
    return queries;
}
