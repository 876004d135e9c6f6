#include "PhonetRedux.h"

#include "NMetaphoneSql.h"

#include <QSqlQuery>
#include <QVariant>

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
    const QString columns = QStringLiteral("anzeigename, registerid, signaturenCode, sucheingabe, id, sucheingabe_phon, polygon ");
    QString filter;
    QVariantList filterValues;
    if (!m_registerIds.isEmpty()) {
        QStringList items;
        for (const QString &id : m_registerIds) {
            items << QStringLiteral("registerid = ?");
            filterValues << id;
        }
        filter = QStringLiteral(" (%1) AND").arg(items.join(QStringLiteral(" OR ")));
    }
    const QString like = QStringLiteral("%") + text + QStringLiteral("%");
    QVariant keyValue;
    if (metaphoneForm)
        keyValue = QString::fromLatin1(QByteArray::fromStdString(NMetaphoneSql::getMetaphoneUTF8(text.toStdString())));
    else
        keyValue = QStringLiteral("%") + key + QStringLiteral("%");
    // The metaphone key only matches a whole name alike; a slip inside a long name
    // ("Frankfurth") is found by the German phonetic key as well, when the caller has one.
    const bool alsoPhonetic = metaphoneForm && !key.isEmpty();
    const QString phonetic = alsoPhonetic ? QStringLiteral(" OR (sucheingabe_phon LIKE ?)") : QString();
    const auto match = [&](const QString &database) {
        if (!metaphoneForm)
            return QStringLiteral(" ((sucheingabe_phon LIKE ?) OR (sucheingabe LIKE ?))");
        if (!m_keyTables)
            return QStringLiteral(" ((metaphone(sucheingabe) = ?)%1 OR (sucheingabe LIKE ?))").arg(phonetic);
        // The rows whose key was computed once; "+" keeps the plain scan in table order.
        return QStringLiteral(" ((+rowid IN (SELECT rid FROM %1 WHERE key = ?))%2 OR (sucheingabe LIKE ?))")
            .arg(keyTable(database), phonetic);
    };
    const QString head = QStringLiteral("SELECT ") + columns;
    const auto body = [&](const QString &table, const QString &database) {
        return QStringLiteral("FROM %1 WHERE%2%3").arg(table, filter, match(database));
    };
    QVariantList bodyValues = filterValues + QVariantList{keyValue};
    if (alsoPhonetic)
        bodyValues << QStringLiteral("%") + key + QStringLiteral("%");
    bodyValues << like;

    RegisterQuery query;
    if (m_baseProduct) {
        query.statement = head + body(partAlias() + QLatin1Char('.') + registerTable(), partAlias())
                          + QStringLiteral(" UNION ALL ");
        query.values = bodyValues;
    }
    query.statement += head + body(registerTable(), QStringLiteral("main"));
    query.values += bodyValues;
    return query;
}
