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

RegisterQuery PhonetRedux::queryPhonetRedux(const QString &key, const QString &text, bool metaphoneForm,
                                            const QString &typed) const
{
    QVariantList filterValues;
    const QString filter = registerIdFilter(m_registerIds, &filterValues);
    const QString like = QStringLiteral("%") + text + QStringLiteral("%");
    QVariant keyValue;
    if (metaphoneForm)
        keyValue = metaphoneKey(text);
    else
        keyValue = QStringLiteral("%") + key + QStringLiteral("%");
    // The metaphone key only matches a whole name alike; a slip inside a long name
    // ("Frankfurth") is found by the German phonetic key as well, when the caller has one.
    const bool alsoPhonetic = metaphoneForm && !key.isEmpty();
    const QString phonetic = alsoPhonetic ? QStringLiteral(" OR (sucheingabe_phon LIKE ?)") : QString();
    const bool alsoTyped = readsTyped(text, typed);
    const QString typedMatch = alsoTyped ? QStringLiteral(" OR (sucheingabe LIKE ?)") : QString();
    const QString match = metaphoneForm
                              ? QStringLiteral(" ((metaphone(sucheingabe) = ?)%1 OR (sucheingabe LIKE ?)%2)").arg(phonetic, typedMatch)
                              : QStringLiteral(" ((sucheingabe_phon LIKE ?) OR (sucheingabe LIKE ?)%1)").arg(typedMatch);
    const QString head = QStringLiteral("SELECT ") + kColumns;
    const auto body = [&](const QString &table) { return QStringLiteral("FROM %1 WHERE%2%3").arg(table, filter, match); };
    QVariantList bodyValues = filterValues + QVariantList{keyValue};
    if (alsoPhonetic)
        bodyValues << QStringLiteral("%") + key + QStringLiteral("%");
    bodyValues << like;
    if (alsoTyped)
        bodyValues << QStringLiteral("%") + typed + QStringLiteral("%");

    RegisterQuery query;
    if (m_baseProduct) {
        query.statement = head + body(partAlias() + QLatin1Char('.') + registerTable()) + QStringLiteral(" UNION ALL ");
        query.values = bodyValues;
    }
    query.statement += head + body(registerTable());
    query.values += bodyValues;
    return query;
}

bool PhonetRedux::readsTyped(const QString &text, const QString &typed)
{
    return !typed.isEmpty() && typed != text;
}

bool PhonetRedux::indexed() const
{
    return m_index.contains(QStringLiteral("main")) && (!m_baseProduct || m_index.contains(partAlias()));
}

QList<RegisterQuery> PhonetRedux::indexedQueries(const QString &key, const QString &text, const QString &typed) const
{
    QList<RegisterQuery> queries;
    if (!indexed())
        return queries;
    const QString like = QStringLiteral("%") + text + QStringLiteral("%");
    const QString keyLike = QStringLiteral("%") + key + QStringLiteral("%");
    const QString metaphone = metaphoneKey(text);
    const bool alsoTyped = readsTyped(text, typed);
    const QString typedLike = QStringLiteral("%") + typed + QStringLiteral("%");
    QStringList databases;
    if (m_baseProduct)
        databases << partAlias();
    databases << QStringLiteral("main");
    for (const QString &database : databases) {
        const RegisterIndex::Tables &index = m_index[database];
        const QString names = index.qualified(index.names);
        const QString keyRows = QStringLiteral("SELECT rid FROM %1 WHERE key = ?").arg(names);
        RegisterQuery query;
        const QString filter = registerIdFilter(m_registerIds, &query.values);
        // The candidates: the rows of the metaphone key, then those that the full-text
        // tables give for the German key and the text. A full-text query reads no row, so
        // each candidate's register row is read once, where the hit rule decides on it.
        // A pattern that no full-text table can answer is looked for in every row of the
        // narrow names table.
        QStringList candidates{keyRows};
        query.values << metaphone;
        const auto fullText = [&](const QString &table, const QString &match) {
            candidates << QStringLiteral("SELECT rowid FROM %1 WHERE %2 MATCH ?").arg(index.qualified(table), table);
            query.values << match;
        };
        const auto scan = [&](const QString &column, const QString &pattern) {
            candidates << QStringLiteral("SELECT rid FROM %1 WHERE %2 LIKE ?").arg(names, column);
            query.values << pattern;
        };
        if (!key.isEmpty()) {
            const QString keyTrigrams = RegisterIndex::trigramMatch(keyLike);
            if (!index.keyGrams.isEmpty() && RegisterIndex::keyGramsApply(key))
                fullText(index.keyGrams, RegisterIndex::keyGramMatch(key));
            else if (!keyTrigrams.isEmpty())
                fullText(index.keyTrigrams, keyTrigrams);
            else
                scan(QStringLiteral("sucheingabe_phon"), keyLike);
        }
        const auto textCandidates = [&](const QString &pattern) {
            const QString trigrams = RegisterIndex::trigramMatch(pattern);
            if (!trigrams.isEmpty())
                fullText(index.trigrams, trigrams);
            else
                scan(QStringLiteral("sucheingabe"), pattern);
        };
        textCandidates(like);
        if (alsoTyped)
            textCandidates(typedLike);
        // The hit rule of the row-by-row statement, on the register row; the metaphone key
        // through the names table's index instead of computing it again.
        QString rule = QStringLiteral("rowid IN (%1)").arg(keyRows);
        query.values << metaphone;
        if (!key.isEmpty()) {
            rule += QStringLiteral(" OR sucheingabe_phon LIKE ?");
            query.values << keyLike;
        }
        rule += QStringLiteral(" OR sucheingabe LIKE ?");
        query.values << like;
        if (alsoTyped) {
            rule += QStringLiteral(" OR sucheingabe LIKE ?");
            query.values << typedLike;
        }
        // The columns of the row-by-row statement at their places; the two that no hit
        // takes are left unread. In table order, as the row-by-row scan returns them.
        query.statement = QStringLiteral("SELECT anzeigename, registerid, signaturenCode, sucheingabe, NULL, NULL, polygon "
                                         "FROM %1 WHERE%2 rowid IN (%3) AND (%4) ORDER BY rowid")
                              .arg(database + QLatin1Char('.') + registerTable(), filter,
                                   candidates.join(QStringLiteral(" UNION ALL ")), rule);
        queries << query;
    }
    return queries;
}
