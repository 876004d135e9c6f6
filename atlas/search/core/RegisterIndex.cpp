#include "RegisterIndex.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <algorithm>

namespace {

constexpr int kTrigram = 3;
constexpr int kLongestKeyGram = 2;

bool run(QSqlQuery &query, const QString &statement, QString *error)
{
    if (query.exec(statement))
        return true;
    if (error)
        *error = QStringLiteral("register index: %1: %2").arg(statement, query.lastError().text());
    return false;
}

bool isWildcard(uint c)
{
    return c == '%' || c == '_';
}

// A letter or letter pair of a German key as one token of the letter-pair table: its UTF-8
// bytes in hex behind a "k", the letters a-z in upper case first, as LIKE ignores the case
// of those and of no others. In hex every character, blanks and punctuation too, stays
// inside one token of the plain ASCII tokenizer, and no two letter pairs share a token.
QString keyGramToken(const uint *letters, int count)
{
    QByteArray gram = QString::fromUcs4(letters, count).toUtf8();
    for (char &c : gram) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return QLatin1Char('k') + QString::fromLatin1(gram.toHex());
}

// The tokens of every letter and every pair of neighbouring letters of a key.
QString keyGramDocument(const QString &key)
{
    const QVector<uint> letters = key.toUcs4();
    QStringList tokens;
    for (int at = 0; at < letters.size(); ++at) {
        for (int count = 1; count <= kLongestKeyGram && at + count <= letters.size(); ++count)
            tokens << keyGramToken(letters.constData() + at, count);
    }
    tokens.removeDuplicates();
    return tokens.join(QLatin1Char(' '));
}

// The letter-pair table of the German keys in the names table. The table keeps no text, only
// which rows hold each token. The tokens are made here: made in SQL, they took ten times as
// long as the full-text index itself.
bool buildKeyGrams(const QSqlDatabase &connection, const RegisterIndex::Tables &tables, QString *error)
{
    QSqlQuery query(connection);
    if (!run(query,
             QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(grams, content='', detail='none', columnsize=0, "
                            "tokenize='ascii')")
                 .arg(tables.qualified(tables.keyGrams)),
             error)
        // Outside a transaction every row would be written to the disk on its own.
        || !run(query, QStringLiteral("SAVEPOINT register_key_grams"), error))
        return false;
    QSqlQuery keys(connection);
    keys.setForwardOnly(true);
    QSqlQuery insert(connection);
    bool ok = run(keys,
                  QStringLiteral("SELECT rid, sucheingabe_phon FROM %1 WHERE sucheingabe_phon <> ''")
                      .arg(tables.qualified(tables.names)),
                  error)
              && insert.prepare(QStringLiteral("INSERT INTO %1 (rowid, grams) VALUES (?, ?)")
                                    .arg(tables.qualified(tables.keyGrams)));
    while (ok && keys.next()) {
        insert.addBindValue(keys.value(0));
        insert.addBindValue(keyGramDocument(keys.value(1).toString()));
        ok = insert.exec();
    }
    if (!ok && error && error->isEmpty())
        *error = QStringLiteral("register index: %1: %2").arg(tables.keyGrams, insert.lastError().text());
    keys.finish();
    insert.finish();
    if (!ok)
        query.exec(QStringLiteral("ROLLBACK TO register_key_grams"));
    return run(query, QStringLiteral("RELEASE register_key_grams"), ok ? error : nullptr) && ok;
}

} // namespace

RegisterIndex::Tables RegisterIndex::written(const QString &database)
{
    return {database,
            QStringLiteral("register_names"),
            QStringLiteral("register_trigrams"),
            QStringLiteral("register_key_trigrams"),
            QStringLiteral("register_key_grams"),
            QStringLiteral("register_index")};
}

RegisterIndex::Tables RegisterIndex::prepared(const QString &database)
{
    // Without the letter pairs: they would lengthen the opening, which the first search waits for.
    return {QStringLiteral("temp"),
            QStringLiteral("register_names_") + database,
            QStringLiteral("register_trigrams_") + database,
            QStringLiteral("register_key_trigrams_") + database,
            QString(),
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
    for (const QString &table : {tables.trigrams, tables.keyTrigrams, tables.keyGrams, tables.names, tables.info}) {
        if (!table.isEmpty() && !run(query, QStringLiteral("DROP TABLE IF EXISTS %1").arg(tables.qualified(table)), error))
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
           && (tables.keyGrams.isEmpty() || buildKeyGrams(connection, tables, error))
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

bool RegisterIndex::hasKeyGrams(const QSqlDatabase &connection, const Tables &tables)
{
    if (tables.keyGrams.isEmpty())
        return false;
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("SELECT rowid FROM %1 WHERE %2 MATCH 'k' LIMIT 0")
                          .arg(tables.qualified(tables.keyGrams), tables.keyGrams));
}

QString RegisterIndex::trigramMatch(const QString &pattern)
{
    const QVector<uint> letters = pattern.toUcs4();
    QStringList trigrams;
    int run = 0;
    for (int at = 0; at < letters.size(); ++at) {
        run = isWildcard(letters[at]) ? 0 : run + 1;
        if (run < kTrigram)
            continue;
        QString trigram = QString::fromUcs4(letters.constData() + at - (kTrigram - 1), kTrigram);
        trigram.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        trigrams << QLatin1Char('"') + trigram + QLatin1Char('"');
    }
    trigrams.removeDuplicates();
    return trigrams.join(QStringLiteral(" AND "));
}

bool RegisterIndex::keyGramsApply(const QString &key)
{
    const QVector<uint> letters = key.toUcs4();
    return !letters.isEmpty() && letters.size() <= kLongestKeyGram
           && std::none_of(letters.begin(), letters.end(), isWildcard);
}

QString RegisterIndex::keyGramMatch(const QString &key)
{
    const QVector<uint> letters = key.toUcs4();
    return QLatin1Char('"') + keyGramToken(letters.constData(), letters.size()) + QLatin1Char('"');
}
