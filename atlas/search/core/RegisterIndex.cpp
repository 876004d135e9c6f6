#include "RegisterIndex.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

constexpr int kTrigram = 3;

bool run(QSqlQuery &query, const QString &statement, QString *error)
{
    if (query.exec(statement))
        return true;
    if (error)
        *error = QStringLiteral("register index: %1: %2").arg(statement, query.lastError().text());
    return false;
}

} // namespace

RegisterIndex::Tables RegisterIndex::written(const QString &database)
{
    return {database, QStringLiteral("register_names"), QStringLiteral("register_trigrams"),
            QStringLiteral("register_key_trigrams"), QStringLiteral("register_index")};
}

RegisterIndex::Tables RegisterIndex::prepared(const QString &database)
{
    return {QStringLiteral("temp"), QStringLiteral("register_names_") + database,
            QStringLiteral("register_trigrams_") + database, QStringLiteral("register_key_trigrams_") + database,
            QStringLiteral("register_index_") + database};
}

bool RegisterIndex::build(const QSqlDatabase &connection, const Tables &tables, const QString &database, QString *error)
{
    // Every name put into a statement is one of the program's own: the schema and table
    // names come from written() or prepared(), the database from the connection's list.
    QSqlQuery query(connection);
    const QString names = tables.qualified(tables.names);
    const QString source = database + QLatin1Char('.') + registerTable();
    // The trigram tables first: they name the names table as their content.
    for (const QString &table : {tables.trigrams, tables.keyTrigrams, tables.names, tables.info}) {
        if (!run(query, QStringLiteral("DROP TABLE IF EXISTS %1").arg(tables.qualified(table)), error))
            return false;
    }
    // rid is the register row's rowid, which the register's INTEGER PRIMARY KEY keeps
    // across a VACUUM. A NULL search text has the key metaphone() gives it, the empty one.
    // The trigram index keeps no positions and no sizes: a LIKE only asks which rows hold
    // the trigrams, and the search checks each candidate with the LIKE itself.
    const auto trigramIndex = [&](const QString &table, const QString &column) {
        return run(query,
                   QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='rid', "
                                  "tokenize='trigram', detail='none', columnsize=0)")
                       .arg(tables.qualified(table), column, tables.names),
                   error)
               && run(query, QStringLiteral("INSERT INTO %1 (%2) VALUES ('rebuild')").arg(tables.qualified(table), table),
                      error);
    };
    return run(query,
               QStringLiteral("CREATE TABLE %1 (rid INTEGER PRIMARY KEY, sucheingabe TEXT, sucheingabe_phon TEXT, key TEXT)")
                   .arg(names),
               error)
           && run(query,
                  QStringLiteral("INSERT INTO %1 (rid, sucheingabe, sucheingabe_phon, key) SELECT rowid, sucheingabe, "
                                 "sucheingabe_phon, metaphone(sucheingabe) FROM %2 ORDER BY rowid")
                      .arg(names, source),
                  error)
           && run(query,
                  QStringLiteral("CREATE INDEX %1 ON %2 (key)")
                      .arg(tables.qualified(tables.names + QStringLiteral("_key")), tables.names),
                  error)
           && trigramIndex(tables.trigrams, QStringLiteral("sucheingabe"))
           && trigramIndex(tables.keyTrigrams, QStringLiteral("sucheingabe_phon"))
           && run(query, QStringLiteral("CREATE TABLE %1 (version INTEGER, rows INTEGER)").arg(tables.qualified(tables.info)),
                  error)
           && run(query,
                  QStringLiteral("INSERT INTO %1 (version, rows) SELECT %2, count(*) FROM %3")
                      .arg(tables.qualified(tables.info))
                      .arg(version())
                      .arg(names),
                  error);
}

bool RegisterIndex::isWritten(const QSqlDatabase &connection, const QString &database)
{
    const Tables tables = written(database);
    QSqlQuery query(connection);
    // A register changed after its index was written has another number of rows; one whose
    // index is missing or older fails the statement or the version.
    if (!query.exec(QStringLiteral("SELECT version, rows, (SELECT count(*) FROM %1), (SELECT count(*) FROM %2) FROM %3")
                        .arg(database + QLatin1Char('.') + registerTable(), tables.qualified(tables.names),
                             tables.qualified(tables.info)))
        || !query.next())
        return false;
    const qint64 rows = query.value(1).toLongLong();
    return query.value(0).toInt() == version() && rows == query.value(2).toLongLong() && rows == query.value(3).toLongLong()
           && query.exec(QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(tables.qualified(tables.trigrams)))
           && query.exec(QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(tables.qualified(tables.keyTrigrams)));
}

bool RegisterIndex::trigramsApply(const QString &text)
{
    int run = 0;
    for (const QChar c : text) {
        run = (c == QLatin1Char('%') || c == QLatin1Char('_')) ? 0 : run + 1;
        if (run >= kTrigram)
            return true;
    }
    return false;
}
