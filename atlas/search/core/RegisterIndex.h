#pragma once

#include <QString>

class QSqlDatabase;

// The search index of a place register: the search text, German phonetic key and metaphone
// key of every register row in a narrow table (the metaphone keys indexed), a trigram index
// over the search texts and one over the German keys, and, where the generator wrote it, an
// index of the letters and letter pairs of the German keys for keys too short for trigrams.
// A query finds its candidate rows through these and reads each candidate's register row,
// polygon and all, once. The generator writes the index into the register file; for a
// register without one the search builds the same tables, except the letter pairs, in the
// connection's temporary database.
class RegisterIndex
{
public:
    // The tables of one register's index. `schema` is the database that holds them; the
    // names are unqualified, because an external-content trigram table names its content
    // table without one. `keyGrams` is empty where the index has no table of letter pairs.
    struct Tables
    {
        QString schema;
        QString names;
        QString trigrams;
        QString keyTrigrams;
        QString keyGrams;
        QString info;

        QString qualified(const QString &table) const { return schema + QLatin1Char('.') + table; }
    };

    // Raised whenever the key function or the tables change: an index of another version
    // is not used. The letter-pair table is optional, an index without it keeps its version.
    static int version() { return 2; }

    static QString registerTable() { return QStringLiteral("VelmoraDigital1Register"); }

    // The index as it is written into the register file of `database` ("main" or the alias
    // of an attached file).
    static Tables written(const QString &database);
    // The index built at opening, in "temp", for the register of `database`.
    static Tables prepared(const QString &database);

    // Writes the index of `database`'s register into `tables` on `connection`, replacing an
    // older one. metaphone() must be registered on the connection. False with a message when
    // a statement fails (SQLite without FTS5, say).
    static bool build(const QSqlDatabase &connection, const Tables &tables, const QString &database, QString *error);

    // Whether `database` holds a written index of this version that covers every row of its
    // register.
    static bool isWritten(const QSqlDatabase &connection, const QString &database);
    // Whether the letter-pair table of `tables` can be searched; registers written before it
    // existed lack it.
    static bool hasKeyGrams(const QSqlDatabase &connection, const Tables &tables);

    // The full-text query that finds, in a trigram table, every row a LIKE pattern can
    // match: all trigrams of its runs of three or more letters between wildcards. Empty when
    // the pattern has no such run, and only a scan can answer it.
    static QString trigramMatch(const QString &pattern);

    // Whether a German key is looked up in the letter-pair table: one or two letters, no
    // wildcard. The table then gives exactly the rows whose key holds it, as LIKE would.
    static bool keyGramsApply(const QString &key);
    // The full-text query of the letter-pair table for such a key.
    static QString keyGramMatch(const QString &key);
};
